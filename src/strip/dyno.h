#pragma once
// The dyno: a car's torque and power against engine speed, read off its own
// drivetrain. The car is the game's model set up by the car factory, the
// player's car from its catalogue entry and part levels or the chosen race's
// opponent as the opponent's manager finds it, in a world of its own beside
// the game's; its curves are then rebuilt as the launch rebuilds them and
// read at every plotted engine speed. So the chart shows what the race
// drives with, through the same code, not a second copy of the formulas.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/car_part.h"

namespace engine {
class Asset;
}  // namespace engine

class ZK_CarTemplate;
class ZK_DragCarController;

namespace strip {

struct DynoPoint {
    float rpm = 0.0f;
    float torque = 0.0f;  // the torque curve's value, before any gear or boost
    float power = 0.0f;   // the power curve's value
};

struct DynoCurves {
    // Where the plot begins: a launched engine never turns slower.
    static constexpr float kFromRPM = 1000.0f;
    static constexpr float kStepRPM = 100.0f;

    std::string car;  // the model's id
    float maxRPM = 0.0f;
    std::vector<DynoPoint> points;  // kFromRPM to maxRPM, every kStepRPM

    float PeakTorque() const;
    float PeakPower() const;
    bool SameAs(const DynoCurves& other) const;
};

// The engine speeds a car of rev limit `maxRPM` is plotted at.
std::vector<float> DynoRevs(float maxRPM);

// The curves of `car` as they stand.
DynoCurves ReadCurves(const ZK_DragCarController& car, std::string id);

// Sets cars up and reads their curves. What the worlds load is taken from
// the current world once and shared (the engine sounds take tens of
// milliseconds to make afresh).
class DynoBench {
  public:
    DynoBench();
    ~DynoBench();
    DynoBench(const DynoBench&) = delete;
    DynoBench& operator=(const DynoBench&) = delete;

    // The car of `carTemplate` with its part levels; the template is not changed.
    std::optional<DynoCurves> PlayerCar(const ZK_CarTemplate& carTemplate);
    // The same with the part of `type` one level up: the level the workshop
    // sells next. Unset when there is no such level.
    std::optional<DynoCurves> Upgraded(const ZK_CarTemplate& carTemplate, CarPart::PartType type);
    // The chosen career race's opponent, enemy or boss; unset when no
    // career race is chosen.
    std::optional<DynoCurves> Opponent();

  private:
    void Share(const std::string& path);

    std::vector<std::pair<std::string, std::shared_ptr<engine::Asset>>> shared_;
};

}  // namespace strip
