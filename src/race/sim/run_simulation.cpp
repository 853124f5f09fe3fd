#include "race/sim/run_simulation.h"

#include <cmath>

#include "data/car_part.h"
#include "data/car_template.h"
#include "data/cars_data.h"
#include "data/game_config.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/physics/physics_world.h"
#include "race/assembly/car_factory.h"
#include "race/drivetrain/drag_car_controller.h"
#include "race/flow/race_timer.h"
#include "race/rigs/test_strip.h"

namespace driving {
namespace {

// Clocks at a few minutes of game time round to a few millionths.
constexpr float kLeadRounding = 0.0001f;

std::string ModelPath(const std::string& id) {
    return std::string(ZK_GameConfig::RESOURCES_CARS_PATH) + id;
}

// Counts the physics steps of the world it lives in.
class StepCounter : public engine::Component {
  public:
    std::int32_t steps = 0;
    void FixedUpdate() override { ++steps; }
    const char* TypeName() const override { return "StepCounter"; }
};

// A fresh world with its physics, the shared assets registered in it.
struct SimWorld {
    std::unique_ptr<engine::World> world =
        std::make_unique<engine::World>(engine::World::kBackground);
    std::unique_ptr<engine::PhysicsWorld> physics;

    explicit SimWorld(
        const std::vector<std::pair<std::string, std::shared_ptr<engine::Asset>>>& shared) {
        engine::World::Scope scope(*world);
        for (const auto& [path, asset] : shared) {
            engine::Resources::Register(path, [a = asset] { return a; });
        }
        physics = std::make_unique<engine::PhysicsWorld>(*world);
    }
    ~SimWorld() {
        physics.reset();
        world.reset();
    }
};

}  // namespace

RunSimulation::RunSimulation() = default;
RunSimulation::~RunSimulation() = default;

bool RunSimulation::KnownCar(const std::string& id) {
    CarsData catalogue;
    return catalogue.FindById(id) != nullptr && engine::Resources::Exists(ModelPath(id));
}

void RunSimulation::Share(const std::string& carId) {
    if (!engine::World::HasCurrent()) return;
    for (const std::string& path :
         {std::string("Audio/Engine"), std::string("Audio/Turbo"), ModelPath(carId)}) {
        bool have = false;
        for (const auto& entry : shared_) have = have || entry.first == path;
        if (have || !engine::Resources::Exists(path)) continue;
        if (std::shared_ptr<engine::Asset> asset = engine::Resources::Load(path))
            shared_.emplace_back(path, std::move(asset));
    }
}

std::int32_t RunSimulation::LaunchStep() {
    // The steps a car placed at the set-up takes before the launch: the same
    // in every simulated race, so worked out once.
    if (launchStep_) return *launchStep_;
    SimWorld sim(shared_);
    StepCounter* counter = nullptr;
    std::int32_t atLaunch = 0;
    RaceStepper race(
        *sim.world,
        [&](RaceStepper&) {
            counter = engine::GameObject::Create("Steps")->AddComponent<StepCounter>();
        },
        [&] { atLaunch = counter ? counter->steps : 0; });
    race.Finish();
    launchStep_ = atLaunch;
    return atLaunch;
}

std::optional<RaceStepper::Outcome> RunSimulation::Run(
    const RunCar& runCar, const Attach& attach, const std::function<void()>& done,
    const std::function<void(engine::World&)>& atLaunch, RaceStepper::Frames frames) {
    Share(runCar.id);
    CarsData catalogue;
    ZK_CarTemplate* entry = catalogue.FindById(runCar.id);
    if (!entry) return std::nullopt;
    for (CarPart& part : entry->parts) {
        const int index = static_cast<int>(part.partType);
        if (index >= 0 && index < RunCar::kPartCount)
            part.upgradeLevel = runCar.levels[static_cast<std::size_t>(index)];
    }
    SimWorld sim(shared_);
    TestStrip strip;
    bool placed = false;
    RaceStepper race(
        *sim.world,
        [&](RaceStepper& stepper) {
            strip = BuildTestStrip();
            auto prefab = engine::Resources::Load<engine::Prefab>(ModelPath(runCar.id));
            if (!prefab) return;
            engine::GameObject* object =
                engine::Instantiate(*prefab, strip.PlayerStart(), engine::Quaternion::Identity());
            auto* car = object ? object->GetComponent<ZK_DragCarController>() : nullptr;
            if (!car) return;
            ZK_CarFactory::SetupPlayerCar(*car, *entry);
            attach(*car);
            stepper.SetPlayer(car);
            placed = true;
        },
        // The end of the countdown starts the race clock.
        [&] {
            if (strip.timer) strip.timer->StartTimer();
            if (atLaunch) atLaunch(*sim.world);
        });
    race.SetFrames(std::move(frames));
    race.Finish();
    if (!placed) return std::nullopt;
    if (done) done();
    return race.outcome();
}

std::optional<RaceStepper::Outcome> RunSimulation::Record(const RunCar& car,
                                                          const Strategy& strategy,
                                                          RecordedRun& run, const Watch& watch,
                                                          RaceStepper::Frames frames) {
    run.car = car;
    std::optional<RaceStepper::Outcome> outcome = Run(
        car,
        [&](ZK_DragCarController& c) {
            c.gameObject()->AddComponent<ScriptedDriver>()->strategy = strategy;
            c.gameObject()->AddComponent<ControlsRecorder>()->Record(run);
            if (watch) watch(c);
        },
        {}, {}, std::move(frames));
    if (outcome) {
        run.finished = outcome->playerFinished;
        run.time = outcome->playerTime;
    }
    return outcome;
}

std::optional<RaceStepper::Outcome> RunSimulation::Replay(const RecordedRun& run,
                                                          const Watch& watch) {
    const std::int32_t launchAt = LaunchStep();
    ReplayDriver* driver = nullptr;
    float lead = run.launchLead;
    // Up to the launch the frames are the stepper's own: before it only the
    // steps count, and the driver lines those up. From the launch on they
    // are the recorded frames, then the stepper's again past the finish.
    bool launched = false;
    std::size_t next = 0;
    FrameRun current;
    auto frames = [&]() -> double {
        if (!launched) return RaceStepper::kFrame;
        if (current.count == 0 && next < run.frames.size()) current = run.frames[next++];
        const bool paused = current.count > 0 && current.ticks == FrameRun::kPausedTicks;
        engine::Time::SetTimeScale(paused ? 0.0f : 1.0f);
        if (current.count == 0) return RaceStepper::kFrame;
        --current.count;
        return paused ? RaceStepper::kFrame : TickSeconds(current.ticks);
    };
    std::optional<RaceStepper::Outcome> outcome = Run(
        run.car,
        [&](ZK_DragCarController& c) {
            driver = c.gameObject()->AddComponent<ReplayDriver>();
            driver->Play(run, launchAt);
            if (watch) watch(c);
        },
        // The driver goes with its world.
        [&] { lead = driver ? driver->LaunchLead() : run.launchLead; },
        [&](engine::World& world) {
            world.time().fixedAccumulator = run.phase;
            // The race's times count from the launch to the steps: the
            // steps' clock stands behind the game's as the recorded one did.
            world.time().fixedTime = world.time().time - run.unstepped;
            world.time().deltaTime = run.launchDelta;
            launched = true;
        },
        frames);
    // Launched on the recorded clock, the replay's lead is the recorded one
    // but for the rounding of clocks at other times, which is all that is
    // made up for: a lead the replay did not give changes nothing.
    if (outcome && lead != run.launchLead && std::fabs(lead - run.launchLead) <= kLeadRounding)
        outcome->playerTime += run.launchLead - lead;
    return outcome;
}

}  // namespace driving
