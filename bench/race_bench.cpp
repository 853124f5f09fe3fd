// A whole headless race: two cars on the 402 m strip, from the start signal
// until both are past the line, each driven by the opponent's rule. The
// "x_realtime" counter is race time simulated per second of wall time (the
// goal is at least 15,000 on one core); "steady_allocs_per_step" counts heap
// allocations in physics steps in which no driver command started a routine
// and must stay 0.

#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"
#include "engine/core/resources.h"
#include "engine/physics/physics_world.h"
#include "race/assembly/car_rig.h"
#include "race/flow/bot.h"
#include "race/flow/race_timer.h"
#include "race/rigs/test_strip.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

struct RaceFigures {
    double raceSeconds = 0.0;
    long long steps = 0;
    long long allocations = 0;        // from the signal to both past the line
    long long steadyAllocations = 0;  // in frames without a new routine
    long long eventFrames = 0;        // frames in which a routine was started
};

class HeadlessRace {
  public:
    HeadlessRace() : physics_(world_) {
        engine::Log::SetEchoLevel(engine::LogLevel::Error);
        // The player's car asks for its engine and turbo loops; silent
        // stand-ins keep the sound out of the figures and the log quiet.
        for (const char* path : {"Audio/Engine", "Audio/Turbo"}) {
            engine::Resources::Register(path, [path] {
                return engine::AudioClip::Generate(path, 0.1f, 48000, [](float) { return 0.0f; });
            });
        }
        strip_ = BuildTestStrip();
        CarRigSpec player;
        player.withBot = true;  // the opponent's rule drives the player's car too
        player_ = SpawnCarRig(player, strip_.PlayerStart(), "Player");
        CarRigSpec opponent;
        opponent.carType = ZK_DragCarController::CarType::Bot;
        opponent.layer = engine::Layers::kGhost;
        opponent.withBot = true;
        opponent.peak = 270.0f;
        opponent_ = SpawnCarRig(opponent, strip_.BotStart(), "Opponent");
        // On the line: the drivers hold the revs in the launch window.
        world_.RunFor(2.0, kFrame);
    }

    RaceFigures Run() {
        RaceFigures figures;
        const long long start = bench::Allocations();
        const double startTime = world_.time().time;
        strip_.timer->StartTimer();
        player_.bot->Launch();
        opponent_.bot->Launch();
        std::size_t routines = world_.RunningRoutineCount();
        while (player_.car->FinishTime() == 0.0f || opponent_.bot->FinishTime == 0.0f) {
            const long long before = bench::Allocations();
            const double fixedBefore = world_.time().fixedTime;
            world_.Frame(kFrame);
            figures.steps += static_cast<long long>(
                (world_.time().fixedTime - fixedBefore) / engine::Time::kFixedDeltaTime + 0.5);
            const std::size_t now = world_.RunningRoutineCount();
            if (now > routines) {
                ++figures.eventFrames;
            } else {
                figures.steadyAllocations += bench::Allocations() - before;
            }
            routines = now;
            if (world_.time().time - startTime > 60.0) break;  // a car that never arrives
        }
        figures.raceSeconds = world_.time().time - startTime;
        figures.allocations = bench::Allocations() - start;
        return figures;
    }

    float PlayerTime() const { return player_.car->FinishTime() - player_.car->LaunchTime(); }
    float OpponentTime() const { return opponent_.bot->raceTime(); }

  private:
    engine::World world_;
    engine::PhysicsWorld physics_;
    TestStrip strip_;
    CarRig player_;
    CarRig opponent_;
};

void BM_HeadlessRaceOf402Metres(benchmark::State& state) {
    double simulated = 0.0;
    RaceFigures last;
    float playerTime = 0.0f, opponentTime = 0.0f;
    for (auto _ : state) {
        state.PauseTiming();
        auto race = std::make_unique<HeadlessRace>();
        state.ResumeTiming();
        last = race->Run();
        state.PauseTiming();
        simulated += last.raceSeconds;
        playerTime = race->PlayerTime();
        opponentTime = race->OpponentTime();
        race.reset();
        state.ResumeTiming();
    }
    state.counters["x_realtime"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.counters["race_s"] = last.raceSeconds;
    state.counters["player_s"] = playerTime;
    state.counters["opponent_s"] = opponentTime;
    state.counters["steps"] = static_cast<double>(last.steps);
    state.counters["allocs_per_race"] = static_cast<double>(last.allocations);
    state.counters["routine_start_frames"] = static_cast<double>(last.eventFrames);
    state.counters["steady_allocs_per_step"] =
        static_cast<double>(last.steadyAllocations) / static_cast<double>(last.steps);
}
BENCHMARK(BM_HeadlessRaceOf402Metres)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
