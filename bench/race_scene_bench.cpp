// The race scene as the game runs it, headless: from the menu's loading of
// "ZK_City_Night" to the player's car on the line ("load_to_line_ms", goal
// at most 300), a whole scripted race through the on-screen controls (load,
// `drive perfect`, result: "scripted_race_ms", goal at most 50; the first
// race of a run, and "scripted_race_again_ms" for a later one), and the
// heap allocations while both cars race, apart per physics step
// ("racing_allocs_per_step", goal 0) and per frame
// ("racing_allocs_per_frame": layout and drawing, once per frame whatever
// the steps). "sound_racing_allocs_per_step" and "..._per_frame" are the same
// with the world's audio engine attached and the mix rendered every frame, as
// the sound device would pull it: the goal is the figures without sound.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <sstream>

#include "bench_support.h"
#include "content/game_content.h"
#include "engine/audio/audio_engine.h"
#include "engine/automation/script_driver.h"
#include "engine/core/engine.h"
#include "engine/core/engine_system.h"
#include "harness/headless_game.h"
#include "launcher/race_commands.h"
#include "race/flow/game_play_controller.h"

namespace {

using bench::Clock;
using bench::Milliseconds;

// A run of the game past its start-up, standing in the menu.
class GameRun : public harness::HeadlessGame {
  public:
    GameRun() : HeadlessGame("shiftpoint-race-scene-bench") { Boot(); }
    ZK_GamePlayController* LoadToLine() { return bench::LoadToLine(world(), "ZK_City_Night"); }
};

void Register() { bench::RegisterGame(launcher::RegisterRaceCommands); }

void BM_LoadToLine(benchmark::State& state) {
    Register();
    double total = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        GameRun run;
        state.ResumeTiming();
        const auto start = Clock::now();
        benchmark::DoNotOptimize(run.LoadToLine());
        total += Milliseconds(Clock::now() - start);
    }
    state.counters["load_to_line_ms"] = total / static_cast<double>(state.iterations());
}

// `again`: the same race a second time in the same run; the sounds and
// dashboard pictures the first race made are kept, so this is what every
// later race costs.
void TimeScriptedRace(benchmark::State& state, bool again, const char* counter) {
    Register();
    double total = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        GameRun run;
        std::ostringstream out;
        engine::ScriptDriver driver(run.world(), out);
        bool ok = !again || (bench::DrivePerfect(driver, "ZK_City_Night") &&
                             driver.RunLine("load-scene ZK_Garage") &&
                             driver.RunLine("wait-scene ZK_Garage"));
        state.ResumeTiming();
        const auto start = Clock::now();
        ok = ok && bench::DrivePerfect(driver, "ZK_City_Night");
        total += Milliseconds(Clock::now() - start);
        if (!ok) state.SkipWithError(("the scripted race failed: " + out.str()).c_str());
    }
    state.counters[counter] = total / static_cast<double>(state.iterations());
}

void BM_ScriptedRace(benchmark::State& state) {
    TimeScriptedRace(state, false, "scripted_race_ms");
}
void BM_ScriptedRaceAgain(benchmark::State& state) {
    TimeScriptedRace(state, true, "scripted_race_again_ms");
}

// Per step and per frame while both cars race (bench_support.h).
void BM_RacingAllocations(benchmark::State& state) {
    Register();
    bench::RacingAllocations count;
    for (auto _ : state) {
        state.PauseTiming();
        GameRun run;
        if (!count.Race(
                state, run.world(), "ZK_City_Night", [] { return true; }, "no car on the line"))
            break;
    }
    state.counters["racing_allocs_per_step"] = count.PerStep();
    state.counters["racing_allocs_per_frame"] = count.PerFrame();
}

// The race heard: every frame hands the scene's sounds to the mixer and a
// frame's worth of the mix is rendered on the game thread, so the mixer's
// allocations, and those of the race's own sound cues, fall in the counts.
class HeardFrames : public engine::EngineSystem {
  public:
    explicit HeardFrames(engine::AudioEngine& audio) : audio_(audio) {}
    void FrameEnd(double seconds) override {
        const int frames = std::min(kMaxFrames, static_cast<int>(seconds * audio_.sampleRate()));
        audio_.Render(buffer_, frames);
    }

  private:
    static constexpr int kMaxFrames = 4800;
    engine::AudioEngine& audio_;
    float buffer_[2 * kMaxFrames] = {};
};

void BM_SoundRacingAllocations(benchmark::State& state) {
    Register();
    bench::RacingAllocations count;
    for (auto _ : state) {
        state.PauseTiming();
        GameRun run;
        engine::AudioEngine audio(run.world());
        auto heard = std::make_unique<HeardFrames>(audio);
        run.world().AddSystem(heard.get());
        const bool raced = count.Race(
            state, run.world(), "ZK_City_Night", [] { return true; }, "no car on the line");
        run.world().RemoveSystem(heard.get());
        if (!raced) break;
    }
    state.counters["sound_racing_allocs_per_step"] = count.PerStep();
    state.counters["sound_racing_allocs_per_frame"] = count.PerFrame();
}

}  // namespace

BENCHMARK(BM_LoadToLine)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScriptedRace)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScriptedRaceAgain)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RacingAllocations)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SoundRacingAllocations)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
