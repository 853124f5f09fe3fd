// A run kept as its controls is the run: every run the scripted drivers
// race, over every strategy and many cars and set-ups, replayed from its
// recorded controls gives the same figures at every physics step and so
// the same time and the same slip, bit for bit.

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "content/game_content.h"
#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "harness/headless_game.h"
#include "race/drivetrain/drag_car_controller.h"
#include "race/sim/run_simulation.h"
#include "strip/run_record.h"
#include "strip/time_slip.h"

namespace strip {
namespace {

using driving::RecordedRun;
using driving::RunCar;
using driving::RunSimulation;
using driving::Strategy;

// Every step's state of the car, as the race recorder samples it.
class StepTrace : public engine::Component {
  public:
    RunRecord* record = nullptr;
    float startZ = 0.0f;

    void Awake() override { car_ = GetComponent<ZK_DragCarController>(); }
    void FixedUpdate() override {
        if (!car_ || !record || !car_->IsLaunched()) return;
        const float z = car_->transform()->Position().z;
        if (!record->launched) {
            record->launched = true;
            record->launchRPM = car_->LaunchRMP();
            startZ = z;
        }
        RunSample s;
        s.t = engine::Time::GameTime() - car_->LaunchTime();
        s.distance = z - startZ;
        s.speed = car_->CurrentVelocity();
        s.rpm = car_->CurrnetRPM();
        s.gear = static_cast<std::int8_t>(car_->CurrentGear());
        record->Add(s);
    }
    const char* TypeName() const override { return "StepTrace"; }

  private:
    ZK_DragCarController* car_ = nullptr;
};

RunSimulation::Watch TraceInto(RunRecord& record) {
    return [&record](ZK_DragCarController& car) {
        car.gameObject()->AddComponent<StepTrace>()->record = &record;
    };
}

bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

std::vector<RunCar> SetUps() {
    std::vector<RunCar> cars;
    for (const char* id : {"Eclipse", "Camaro", "Golf", "Corvette", "Supra"}) {
        RunCar stock;
        stock.id = id;
        cars.push_back(stock);
        RunCar full = stock;
        full.levels.fill(4);
        cars.push_back(full);
        RunCar nitro = stock;
        nitro.levels[1] = 2;  // the nitro
        cars.push_back(nitro);
        RunCar mixed{id, {3, 0, 2, 4, 1, -1, 2}};  // by part type
        cars.push_back(mixed);
        RunCar light{id, {4, -1, -1, -1, -1, 4, 4}};
        cars.push_back(light);
    }
    return cars;
}

TEST(ReplayTest, EveryRecordedRunReplaysBitForBit) {
    engine::Log::SetEchoLevel(engine::LogLevel::Error);
    content::RegisterGameContent();
    harness::HeadlessGame game("shiftpoint-replay-" + std::to_string(std::random_device{}()));
    game.Boot();
    const std::vector<Strategy> strategies = {
        Strategy::Perfect(false),     Strategy::Perfect(true),    Strategy::Good(false),
        Strategy::Good(true),         Strategy::Average(false),   Strategy::Average(true),
        Strategy::AverageLate(false), Strategy::AverageLate(true)};
    RunSimulation sim;
    int finished = 0;
    for (const RunCar& car : SetUps()) {
        for (const Strategy& strategy : strategies) {
            SCOPED_TRACE(car.id + " " + strategy.name + " wheels level " +
                         std::to_string(car.levels[0]));
            RecordedRun run;
            auto recorded = std::make_unique<RunRecord>();
            auto replayed = std::make_unique<RunRecord>();
            const auto first = sim.Record(car, strategy, run, TraceInto(*recorded));
            ASSERT_TRUE(first.has_value());
            ASSERT_TRUE(run.WellFormed());
            const auto second = sim.Replay(run, TraceInto(*replayed));
            ASSERT_TRUE(second.has_value());
            EXPECT_EQ(first->playerFinished, second->playerFinished);
            EXPECT_TRUE(SameBits(first->playerTime, second->playerTime))
                << first->playerTime << " replayed as " << second->playerTime;
            ASSERT_EQ(recorded->sampleCount, replayed->sampleCount);
            EXPECT_EQ(
                std::memcmp(recorded->samples.data(), replayed->samples.data(),
                            sizeof(RunSample) * static_cast<std::size_t>(recorded->sampleCount)),
                0);
            EXPECT_TRUE(SameBits(recorded->launchRPM, replayed->launchRPM));
            EXPECT_EQ(ToJson(SlipOf(*recorded)).dump(), ToJson(SlipOf(*replayed)).dump());
            finished += first->playerFinished ? 1 : 0;
        }
    }
    // The runs reach the line, so the slips compared are whole ones.
    EXPECT_GT(finished, 0);
}

}  // namespace
}  // namespace strip
