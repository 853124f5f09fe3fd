// The menu scene "ZK_Garage" as the game runs it, headless, with a bought
// car on the stand:
// - "idle_allocs_per_frame": heap allocations per frame while nobody touches
//   the menu (goal 0);
// - the next car in the salon, the salon opened from the main panel, and the
//   next owned car in the garage, on the stand: "frames_to_stand" and "ms_at_60hz" (frames x 1/60
//   s, what a player waits; goal at most 100) with "compute_ms", the game thread's share of it;
// - 30 cars browsed one a frame, faster than models load: "models_left"
//   (goal 1) and "last_requested_on_stand" (goal 1).

#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "content/game_content.h"
#include "data/car_template.h"
#include "data/data_manager.h"
#include "engine/core/engine.h"
#include "engine/io/preference_store.h"
#include "harness/headless_game.h"
#include "menu/car_salon_controller.h"
#include "menu/car_salon_stats.h"
#include "menu/garage_controller.h"
#include "menu/menu_ui.h"
#include "race/drivetrain/drag_car_controller.h"

namespace {

using bench::Clock;
using bench::kFrame;
using bench::Milliseconds;

// A run of the game in the menu, its tutorial over, the Eclipse bought.
class MenuRun : public harness::HeadlessGame {
  public:
    MenuRun() : HeadlessGame("shiftpoint-menu-scene-bench") {
        engine::PreferenceStore& prefs = engine::PreferenceStore::Instance();
        prefs.SetInt("FirstTutorialRun", 0);
        prefs.SetInt("MenuTutorialFinished", 1);
        Boot();
        engine::SceneManager::LoadScene("ZK_Garage");
        world().RunFor(0.5, kFrame);
        menu_ = engine::FindObjectsOfType<MenuUI>(true).front();
        Show("salon");
        engine::FindObjectsOfType<ZK_CarSalonStats>(true).front()->HandleBuyButton();
        Show("main");
        world().RunFor(2.0, kFrame);
    }

    void Show(const char* panel) { menu_->ChangeDisplayingPanel(panel); }
    ZK_CarSalonController* Salon() {
        return engine::FindObjectsOfType<ZK_CarSalonController>(true).front();
    }
    ZK_GarageController* Garage() {
        return engine::FindObjectsOfType<ZK_GarageController>(true).front();
    }
    // A second car, so that the garage has somewhere to step to.
    void BuySecondCar() {
        DataManager::Instance->AddRemoveMoney(500000);
        Show("salon");
        Salon()->SpawnNextCar();
        engine::FindObjectsOfType<ZK_CarSalonStats>(true).front()->HandleBuyButton();
        Show("main");
        world().RunFor(0.5, kFrame);
    }
    // Frames until the stand of the salon (or the garage) holds a model; -1
    // if none within 2 s.
    int FramesToStand(double& computeMs, bool garage = false) {
        const auto start = Clock::now();
        for (int frames = 1; frames <= 120; ++frames) {
            world().Frame(kFrame);
            if (garage ? static_cast<bool>(Garage()->CurrentCar)
                       : static_cast<bool>(Salon()->CurrentCar)) {
                computeMs = Milliseconds(Clock::now() - start);
                return frames;
            }
        }
        return -1;
    }

  private:
    MenuUI* menu_ = nullptr;
};

void Register() { bench::RegisterGame(); }

void BM_IdleMenuAllocations(benchmark::State& state) {
    Register();
    constexpr int kFrames = 600;
    long long made = 0;
    for (auto _ : state) {
        state.PauseTiming();
        MenuRun run;
        state.ResumeTiming();
        const long long before = bench::Allocations();
        for (int i = 0; i < kFrames; ++i) run.world().Frame(kFrame);
        made += bench::Allocations() - before;
    }
    state.counters["idle_allocs_per_frame"] =
        static_cast<double>(made) / (kFrames * static_cast<double>(state.iterations()));
}

// 0: stepping to the next car in the salon; 1: opening the salon from the
// main panel (the main panel's car goes, the salon's comes); 2: stepping to
// the next owned car in the garage.
void BM_CarOnStand(benchmark::State& state) {
    Register();
    const auto what = state.range(0);
    double frames = 0, compute = 0;
    for (auto _ : state) {
        state.PauseTiming();
        MenuRun run;
        if (what == 0) {
            run.Show("salon");
            run.world().RunFor(0.5, kFrame);
        } else if (what == 2) {
            run.BuySecondCar();
            run.Show("garage");
            run.world().RunFor(0.5, kFrame);
        }
        state.ResumeTiming();
        if (what == 1) {
            run.Show("salon");
        } else if (what == 2) {
            run.Garage()->SpawnNextCar();
        } else {
            run.Salon()->SpawnNextCar();
        }
        double computeMs = 0;
        const int n = run.FramesToStand(computeMs, what == 2);
        if (n < 0) {
            state.SkipWithError("no car came to the stand");
            break;
        }
        frames += n;
        compute += computeMs;
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["frames_to_stand"] = frames / iterations;
    state.counters["ms_at_60hz"] = frames / iterations * kFrame * 1000.0;
    state.counters["compute_ms"] = compute / iterations;
}

void BM_BrowseFasterThanModelsLoad(benchmark::State& state) {
    Register();
    double left = 0, last = 0;
    for (auto _ : state) {
        state.PauseTiming();
        MenuRun run;
        run.Show("salon");
        run.world().RunFor(0.5, kFrame);
        state.ResumeTiming();
        ZK_CarSalonController* salon = run.Salon();
        for (int i = 0; i < 30; ++i) {
            salon->SpawnNextCar();
            run.world().Frame(kFrame);
        }
        run.world().RunFor(1.0, kFrame);
        const auto models = engine::FindObjectsOfType<ZK_DragCarController>(true);
        left += static_cast<double>(models.size());
        const std::string wanted = salon->tierCars[salon->CurrentCarIndex]->Id();
        last += salon->CurrentCar && salon->CurrentCar->Name() == wanted ? 1.0 : 0.0;
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["models_left"] = left / iterations;
    state.counters["last_requested_on_stand"] = last / iterations;
}

}  // namespace

BENCHMARK(BM_IdleMenuAllocations)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CarOnStand)->Arg(0)->Arg(1)->Arg(2)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BrowseFasterThanModelsLoad)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
