#pragma once
// One car alone on the simulated strip, in a background world of its own,
// either driven by a scripted strategy with its controls recorded, or
// driven by a recorded run. Both go through the same set-up, frames and
// stepper, which is what lets a replay give the recorded run's figures bit
// for bit. The car is the catalogue's entry with the run's part levels, so
// nothing the player owns is read or changed.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "race/sim/race_stepper.h"
#include "race/sim/recorded_run.h"
#include "race/sim/scripted_driver.h"

namespace engine {
class Asset;
class World;
}  // namespace engine

class ZK_DragCarController;

namespace driving {

class RunSimulation {
  public:
    // Called with the car once it is set up and driven, before its first
    // step: a watcher of the run's figures goes on it here.
    using Watch = std::function<void(ZK_DragCarController&)>;

    // What the worlds load is taken from the current world when there is
    // one (the engine sounds take tens of milliseconds to make afresh).
    RunSimulation();
    ~RunSimulation();
    RunSimulation(const RunSimulation&) = delete;
    RunSimulation& operator=(const RunSimulation&) = delete;

    // False when the catalogue has no such car or no model of it.
    static bool KnownCar(const std::string& id);

    // Races `car` with `strategy` and records its controls into `run` (car,
    // steps, changes, launch, frames, outcome; track and build are the
    // caller's). `frames` gives every frame's length, as a window would;
    // without it they are the stepper's.
    std::optional<RaceStepper::Outcome> Record(const RunCar& car, const Strategy& strategy,
                                               RecordedRun& run, const Watch& watch = {},
                                               RaceStepper::Frames frames = {});
    // Races the run's car driven by the run's controls, from the launch on
    // in the run's frames from the run's phase. The time counts from the
    // launch as the recorded race counted it: the recorded lead to the
    // first launched step stands in for this race's own where the two
    // differ by the clocks' rounding alone.
    std::optional<RaceStepper::Outcome> Replay(const RecordedRun& run, const Watch& watch = {});

  private:
    using Attach = std::function<void(ZK_DragCarController&)>;
    // `done` runs once the race is over, while its world still stands;
    // `atLaunch` just before the car launches.
    std::optional<RaceStepper::Outcome> Run(
        const RunCar& car, const Attach& attach, const std::function<void()>& done = {},
        const std::function<void(engine::World&)>& atLaunch = {}, RaceStepper::Frames frames = {});
    std::int32_t LaunchStep();
    void Share(const std::string& carId);

    std::vector<std::pair<std::string, std::shared_ptr<engine::Asset>>> shared_;
    std::optional<std::int32_t> launchStep_;
};

}  // namespace driving
