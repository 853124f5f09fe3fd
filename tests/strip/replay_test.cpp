// A run kept as its controls is the run: every run the scripted drivers
// race, over every strategy and many cars and set-ups, replayed from its
// recorded controls gives the same figures at every physics step and so
// the same time and the same slip, bit for bit.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "content/game_content.h"
#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "harness/headless_game.h"
#include "race/drivetrain/drag_car_controller.h"
#include "race/sim/run_simulation.h"
#include "strip/run_proof.h"
#include "strip/run_record.h"
#include "strip/time_slip.h"

namespace strip {
namespace {

using driving::RecordedRun;
using driving::RunCar;
using driving::RunSimulation;
using driving::Strategy;

// Takes the run as it stands in the frame that crosses the line, as the
// game keeps a player's run there.
class KeepAtLine : public engine::Component {
  public:
    const RecordedRun* run = nullptr;
    RecordedRun* kept = nullptr;

    void Awake() override { car_ = GetComponent<ZK_DragCarController>(); }
    void Update() override {
        if (car_ && run && kept && !done_ && car_->FinishTime() != 0.0f) {
            *kept = *run;
            done_ = true;
        }
    }
    const char* TypeName() const override { return "KeepAtLine"; }

  private:
    ZK_DragCarController* car_ = nullptr;
    bool done_ = false;
};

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

// A window's frames: whole ticks, as the window hands them over, around a
// refresh rate with the odd late frame, and a pause for a few frames.
struct Cadence {
    const char* name;
    std::function<double(std::mt19937&, int frame)> next;
};

double Ticks(int ticks) { return driving::TickSeconds(ticks); }

const Cadence kCadences[] = {
    {"60 Hz, steady", [](std::mt19937&, int) { return Ticks(4); }},
    {"60 Hz, jittered with late frames",
     [](std::mt19937& random, int) {
         const int roll = static_cast<int>(random() % 20);
         return Ticks(roll == 0 ? 9 : roll < 4 ? 3 : roll < 7 ? 5 : 4);
     }},
    {"144 Hz", [](std::mt19937&, int frame) { return Ticks(frame % 3 == 2 ? 1 : 2); }},
    {"30 Hz", [](std::mt19937&, int) { return Ticks(8); }},
    {"60 Hz, a pause in the race",
     [](std::mt19937&, int frame) {
         // Five seconds in the car is a second past its launch.
         engine::Time::SetTimeScale(frame >= 300 && frame < 330 ? 0.0f : 1.0f);
         return Ticks(4);
     }},
};

TEST(ReplayTest, RunsRecordedAtAWindowsFramesReplayToTheirStepsAndTime) {
    engine::Log::SetEchoLevel(engine::LogLevel::Error);
    content::RegisterGameContent();
    harness::HeadlessGame game("shiftpoint-cadence-" + std::to_string(std::random_device{}()));
    game.Boot();
    RunSimulation sim;
    for (const Cadence& cadence : kCadences) {
        for (const char* id : {"Eclipse", "Corvette", "Supra"}) {
            for (const Strategy& strategy : {Strategy::Perfect(true), Strategy::Good(false)}) {
                RunCar car;
                car.id = id;
                car.levels = {2, 2, 1, 3, 2, -1, 1};
                SCOPED_TRACE(std::string(cadence.name) + " " + id + " " + strategy.name);
                std::mt19937 random(7);
                int frame = 0;
                RecordedRun run;
                auto recorded = std::make_unique<RunRecord>();
                auto replayed = std::make_unique<RunRecord>();
                RecordedRun atLine;
                const auto watch = [&](ZK_DragCarController& c) {
                    TraceInto (*recorded)(c);
                    auto* keep = c.gameObject()->AddComponent<KeepAtLine>();
                    keep->run = &run;
                    keep->kept = &atLine;
                };
                const auto first = sim.Record(car, strategy, run, watch,
                                              [&] { return cadence.next(random, frame++); });
                ASSERT_TRUE(first.has_value());
                ASSERT_TRUE(run.WellFormed());
                ASSERT_TRUE(run.framesExact);
                ASSERT_TRUE(first->playerFinished);
                // Whole at the line: nothing after it belongs to the run
                // but the outcome the race gives.
                atLine.finished = run.finished;
                atLine.time = run.time;
                EXPECT_EQ(atLine, run);
                const auto second = sim.Replay(run, TraceInto(*replayed));
                ASSERT_TRUE(second.has_value());
                EXPECT_TRUE(second->playerFinished);
                // The two races launch at different moments of their clocks,
                // so times agree to the clock's rounding; every step's state
                // is the same to the bit.
                EXPECT_NEAR(first->playerTime, second->playerTime, 1e-5);
                ASSERT_EQ(recorded->sampleCount, replayed->sampleCount);
                for (int i = 0; i < recorded->sampleCount; ++i) {
                    const RunSample& a = recorded->samples[static_cast<std::size_t>(i)];
                    const RunSample& b = replayed->samples[static_cast<std::size_t>(i)];
                    ASSERT_TRUE(SameBits(a.distance, b.distance) && SameBits(a.speed, b.speed) &&
                                SameBits(a.rpm, b.rpm) && a.gear == b.gear)
                        << "step " << i << ": " << a.distance << " m " << a.speed << " m/s "
                        << a.rpm << " rpm, replayed " << b.distance << " m " << b.speed << " m/s "
                        << b.rpm << " rpm";
                    ASSERT_NEAR(a.t, b.t, 1e-5) << "step " << i;
                }
            }
        }
    }
}

}  // namespace
}  // namespace strip
