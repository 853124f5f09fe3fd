// The tutorial and the advert and analytics objects while nobody touches the
// game, headless, from the real start-up scene (which makes them all):
// - "menu_hint_allocs_per_frame": heap allocations per frame in the menu with
//   the menu walk's first hint up, next to "menu_allocs_per_frame", the same
//   menu with the tutorial over (the difference is the hint's share, goal 0);
// - "tutorial_line_allocs_per_frame": the same on the tutorial race's start
//   line with its first hint up, next to "race_line_allocs_per_frame", the
//   same line of a race without the tutorial: what the tutorial adds is their
//   difference (goal 0);
// - "*_frame_us": the game thread's time per such frame, with and without.

#include <benchmark/benchmark.h>

#include <chrono>

#include "bench_support.h"
#include "content/game_content.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/io/preference_store.h"
#include "harness/headless_game.h"
#include "tutorial/tutorial_manager.h"

namespace {

using bench::Clock;
using bench::kFrame;
constexpr int kFrames = 600;

enum class Start { TutorialRace, MenuWalk, MenuWithoutTutorial, RaceWithoutTutorial };

// The game from its start-up scene on a fresh data folder, at the point the
// start asks for.
class GameRun : public harness::HeadlessGame {
  public:
    explicit GameRun(Start start) : HeadlessGame("shiftpoint-tutorial-bench") {
        engine::PreferenceStore& prefs = engine::PreferenceStore::Instance();
        if (start != Start::TutorialRace) prefs.SetInt(TutorialManager::kFirstTutorialRun, 0);
        if (start == Start::MenuWalk) prefs.SetInt(TutorialManager::kMenuTutorialEnabled, 1);
        if (start == Start::RaceWithoutTutorial || start == Start::MenuWithoutTutorial) {
            prefs.SetInt(TutorialManager::kMenuTutorialFinished, 1);
        }
        engine::SceneManager::LoadScene("Startup");
        world().RunFor(3.0, kFrame);
        if (start == Start::RaceWithoutTutorial) {
            engine::SceneManager::LoadScene("ZK_City_Night");
        }
        // Models delivered, the car on the line, the tweens past their start.
        world().RunFor(3.0, kFrame);
    }

    const std::string& Scene() const { return engine::SceneManager::ActiveSceneName(); }
    // Allocations per frame and microseconds per frame over kFrames.
    void Idle(double& allocs, double& micros) {
        const long long before = bench::Allocations();
        const auto start = Clock::now();
        for (int i = 0; i < kFrames; ++i) world().Frame(kFrame);
        micros = std::chrono::duration<double, std::micro>(Clock::now() - start).count() / kFrames;
        allocs = static_cast<double>(bench::Allocations() - before) / kFrames;
    }
};

void Register() { bench::RegisterGame(); }

void Measure(benchmark::State& state, Start start, const char* scene, const char* name) {
    Register();
    double allocs = 0.0, micros = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        GameRun run(start);
        if (run.Scene() != scene) {
            state.SkipWithError(("the game stands in " + run.Scene()).c_str());
            return;
        }
        state.ResumeTiming();
        run.Idle(allocs, micros);
    }
    state.counters[std::string(name) + "_allocs_per_frame"] = allocs;
    state.counters[std::string(name) + "_frame_us"] = micros;
}

void BM_MenuWithHint(benchmark::State& state) {
    Measure(state, Start::MenuWalk, "ZK_Garage", "menu_hint");
}
void BM_Menu(benchmark::State& state) {
    Measure(state, Start::MenuWithoutTutorial, "ZK_Garage", "menu");
}
void BM_TutorialLine(benchmark::State& state) {
    Measure(state, Start::TutorialRace, "ZK_City_Night", "tutorial_line");
}
void BM_RaceLine(benchmark::State& state) {
    Measure(state, Start::RaceWithoutTutorial, "ZK_City_Night", "race_line");
}

}  // namespace

BENCHMARK(BM_MenuWithHint)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Menu)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TutorialLine)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RaceLine)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
