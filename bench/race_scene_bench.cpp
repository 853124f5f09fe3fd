// The race scene as the game runs it, headless: from the menu's loading of
// "ZK_City_Night" to the player's car on the line ("load_to_line_ms", goal
// at most 300), a whole scripted race through the on-screen controls (load,
// `drive perfect`, result: "scripted_race_ms", goal at most 50; the first
// race of a run, and "scripted_race_again_ms" for a later one), and the
// heap allocations while both cars race, apart per physics step
// ("racing_allocs_per_step", goal 0) and per frame
// ("racing_allocs_per_frame": layout and drawing, once per frame whatever
// the steps).

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <sstream>

#include "alloc_counter.h"
#include "content/game_content.h"
#include "data/data_manager.h"
#include "data/player_data.h"
#include "engine/automation/script_driver.h"
#include "engine/core/engine.h"
#include "engine/io/data_folder.h"
#include "engine/io/preference_store.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "harness/race_commands.h"
#include "race/flow/game_play_controller.h"
#include "race/flow/ghost_car_manager.h"

namespace {

using Clock = std::chrono::steady_clock;
using State = ZK_GamePlayController::RaceState;
constexpr double kFrame = 1.0 / 60.0;

double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// A run of the game past its start-up, standing in the menu.
class GameRun {
  public:
    GameRun() {
        folder_ = std::filesystem::temp_directory_path() / "shiftpoint-race-scene-bench";
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        engine::DataFolder::SetPath(folder_.string());
        engine::PreferenceStore::Instance().Load((folder_ / "prefs.json").string());
        engine::PreferenceStore::Instance().DeleteAll();
        ZK_PlayerData::ResetInstance();
        engine::Input::Reset();
        world_.emplace();
        ui_.emplace(*world_);
        physics_.emplace(*world_);
        world_->BeginConstruction();
        engine::DontDestroyOnLoad(engine::GameObject::Create("Scene0"));
        engine::GameObject::Create("DataManager")->AddComponent<DataManager>();
        world_->EndConstruction();
        world_->RunFor(0.6, kFrame);
    }
    ~GameRun() {
        physics_.reset();
        ui_.reset();
        world_.reset();
        ZK_PlayerData::ResetInstance();
        std::filesystem::remove_all(folder_);
    }

    engine::World& world() { return *world_; }

    ZK_GamePlayController* LoadToLine() {
        engine::SceneManager::LoadScene("ZK_City_Night");
        for (int i = 0; i < 600; ++i) {
            world_->Frame(kFrame);
            ZK_GamePlayController* race = ZK_GamePlayController::Instance();
            if (race && race->State() == State::Line) return race;
        }
        return nullptr;
    }

  private:
    std::filesystem::path folder_;
    std::optional<engine::World> world_;
    std::optional<engine::UiSystem> ui_;
    std::optional<engine::PhysicsWorld> physics_;
};

void Register() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::Log::SetEchoLevel(engine::LogLevel::Error);
    content::RegisterGameContent();
    harness::RegisterRaceCommands();
}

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

void BM_ScriptedRace(benchmark::State& state) {
    Register();
    double total = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        GameRun run;
        std::ostringstream out;
        engine::ScriptDriver driver(run.world(), out);
        state.ResumeTiming();
        const auto start = Clock::now();
        driver.RunLine("load-scene ZK_City_Night");
        driver.RunLine("wait-scene ZK_City_Night");
        const bool ok = driver.RunLine("drive perfect");
        total += Milliseconds(Clock::now() - start);
        if (!ok) state.SkipWithError("the scripted race failed");
    }
    state.counters["scripted_race_ms"] = total / static_cast<double>(state.iterations());
}

// The same race again in the same run: the sounds and dashboard pictures
// the first race made are kept, so this is what every later race costs.
void BM_ScriptedRaceAgain(benchmark::State& state) {
    Register();
    double total = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        GameRun run;
        std::ostringstream out;
        engine::ScriptDriver driver(run.world(), out);
        bool ok = driver.RunLine("load-scene ZK_City_Night") &&
                  driver.RunLine("wait-scene ZK_City_Night") && driver.RunLine("drive perfect") &&
                  driver.RunLine("load-scene ZK_Garage") && driver.RunLine("wait-scene ZK_Garage");
        state.ResumeTiming();
        const auto start = Clock::now();
        ok = ok && driver.RunLine("load-scene ZK_City_Night") &&
             driver.RunLine("wait-scene ZK_City_Night") && driver.RunLine("drive perfect");
        total += Milliseconds(Clock::now() - start);
        if (!ok) state.SkipWithError(("the scripted race failed: " + out.str()).c_str());
    }
    state.counters["scripted_race_again_ms"] = total / static_cast<double>(state.iterations());
}

// The player holds the gas through the countdown and the race; the
// opponent's rule shifts. Frames of one and of ten physics steps alternate
// while both cars race, so what a frame costs (layout, drawing) and what a
// physics step costs come apart: per step = (ten-step frame - one-step
// frame) / 9.
void BM_RacingAllocations(benchmark::State& state) {
    Register();
    constexpr int kLongFrameSteps = 10;
    long long single = 0, singleFrames = 0, multi = 0, multiFrames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        GameRun run;
        ZK_GamePlayController* race = run.LoadToLine();
        if (!race) {
            state.ResumeTiming();
            state.SkipWithError("no car on the line");
            break;
        }
        engine::GameObject* gas = engine::GameObject::Find("Gas");
        const engine::Vector2 at =
            gas->GetComponent<engine::RectTransform>()->ScreenRect().center();
        engine::Input::QueuePointerDown(at.x, at.y);
        while (race->State() != State::Racing) run.world().Frame(kFrame);
        // Settle the frame of the launch (its routines and cue) first.
        run.world().Frames(3, engine::Time::kFixedDeltaTime);
        state.ResumeTiming();
        for (bool longFrame = false; race->State() == State::Racing; longFrame = !longFrame) {
            const long long before = bench::Allocations();
            run.world().Frame(engine::Time::kFixedDeltaTime * (longFrame ? kLongFrameSteps : 1));
            const long long made = bench::Allocations() - before;
            (longFrame ? multi : single) += made;
            ++(longFrame ? multiFrames : singleFrames);
        }
    }
    const double perShort = singleFrames ? static_cast<double>(single) / singleFrames : 0.0;
    const double perLong = multiFrames ? static_cast<double>(multi) / multiFrames : 0.0;
    state.counters["racing_allocs_per_step"] = (perLong - perShort) / (kLongFrameSteps - 1);
    state.counters["racing_allocs_per_frame"] =
        perShort - (perLong - perShort) / (kLongFrameSteps - 1);
}

}  // namespace

BENCHMARK(BM_LoadToLine)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScriptedRace)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScriptedRaceAgain)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RacingAllocations)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
