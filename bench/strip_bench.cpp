// The time slip, run chart and odds, as the game runs them headless.
//
// BM_ResultFrame: a whole scripted race on "ZK_City_Night" through the
// script driver, with the slip and chart added to the result screen;
// "result_frame_cpu_ms" is the game thread's CPU time of the dearest frame
// from the one the result screen opens in to the chart being drawn (the run
// is booked and its slip filled the frame after, the chart drawn in three
// parts in the three after that; goal at most 2), "screen_frame_cpu_ms" the
// frame the result screen opens in, and "slip_and_chart_cpu_ms" what filling
// the slip and drawing the chart take together in one go.
//
// BM_RacingAllocations: the race scene with the recorder on it, the player
// holding the gas; frames of one and of ten physics steps alternate, so
// "racing_allocs_per_step" (goal 0) is (ten-step frame - one-step frame) / 9,
// as the race scene's own benchmark measures it.
//
// BM_OddsThreeStrategies: the odds of the chosen race for perfect, good and
// average driving, worked in the race panel's slices: "odds_cpu_ms" in all
// (goal at most 10), "odds_slice_max_cpu_ms" the dearest slice (goal at
// most 2) and "odds_frames" the frames the panel takes to show them (at 60
// frames a second, 100 ms is 6).
//
// BM_DynoWorkshopRefresh: what the workshop's dyno does in the frame a part
// is chosen: the car on the stand set up and read, the same with the part's
// next level, and the chart painted; "dyno_refresh_cpu_ms" is its game-thread
// CPU, "dyno_paint_cpu_ms" the painting alone.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <sstream>

#include "bench_support.h"
#include "content/game_content.h"
#include "data/car_template.h"
#include "data/cars_data.h"
#include "engine/automation/script_driver.h"
#include "engine/core/engine.h"
#include "engine/core/engine_system.h"
#include "harness/headless_game.h"
#include "launcher/race_commands.h"
#include "race/flow/game_play_controller.h"
#include "strip/dyno.h"
#include "strip/dyno_chart.h"
#include "strip/odds.h"
#include "strip/race_recorder.h"
#include "strip/run_chart.h"
#include "strip/screens.h"

namespace {

using bench::ThreadCpuMs;

// Game-thread CPU of every frame, and the frame the slip was booked in.
class FrameMeter final : public engine::EngineSystem {
  public:
    void FrameStart() override { start_ = ThreadCpuMs(); }
    void FrameEnd(double) override {
        const double ms = ThreadCpuMs() - start_;
        if (!race_) race_ = ZK_GamePlayController::Instance();
        ZK_GamePlayController* race = race_.Get();
        // The result screen opens; then the run is booked and its slip
        // filled, and the chart drawn in three parts, a frame each.
        if (race && race->State() == ZK_GamePlayController::RaceState::Finished &&
            after_ < kResultFrames) {
            if (after_ == 0) screenFrame = ms;
            resultFrame = std::max(resultFrame, ms);
            ++after_;
        }
    }
    static constexpr int kResultFrames = 7;
    double resultFrame = -1.0;
    double screenFrame = 0.0;

  private:
    double start_ = 0.0;
    int after_ = 0;
    engine::Ref<ZK_GamePlayController> race_;
};

class GameRun : public harness::HeadlessGame {
  public:
    GameRun() : HeadlessGame("shiftpoint-strip-bench") {
        world().AddSystem(&meter);
        Boot();
    }
    ~GameRun() { world().RemoveSystem(&meter); }
    FrameMeter meter;
};

void Register() {
    bench::RegisterGame([] {
        launcher::RegisterRaceCommands();
        strip::Install();
    });
}

void BM_ResultFrame(benchmark::State& state) {
    Register();
    double result = 0.0, slip = 0.0, screen = 0.0;
    for (auto _ : state) {
        GameRun run;
        std::ostringstream out;
        engine::ScriptDriver driver(run.world(), out);
        if (!bench::DrivePerfect(driver, "ZK_City_Night"))
            state.SkipWithError("the scripted race failed");
        driver.RunLine("frames 9");
        if (!engine::FindObjectOfType<strip::SlipPanel>()->ChartDrawn())
            state.SkipWithError("the chart was not drawn");
        result += run.meter.resultFrame;
        screen += run.meter.screenFrame;
        engine::World::Scope scope(run.world());
        if (strip::SlipPanel* panel = engine::FindObjectOfType<strip::SlipPanel>()) {
            const double before = ThreadCpuMs();
            panel->Fill();
            slip += ThreadCpuMs() - before;
        }
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["result_frame_cpu_ms"] = result / n;
    state.counters["screen_frame_cpu_ms"] = screen / n;
    state.counters["slip_and_chart_cpu_ms"] = slip / n;
}
BENCHMARK(BM_ResultFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

// Per step as the race scene's own benchmark measures it (bench_support.h).
void BM_RacingAllocations(benchmark::State& state) {
    Register();
    bench::RacingAllocations count;
    for (auto _ : state) {
        state.PauseTiming();
        GameRun run;
        const auto recorded = [] {
            return engine::FindObjectOfType<strip::RaceRecorder>() != nullptr;
        };
        if (!count.Race(state, run.world(), "ZK_City_Night", recorded,
                        "no car on the line, or no recorder"))
            break;
    }
    state.counters["racing_allocs_per_step"] = count.PerStep();
}
BENCHMARK(BM_RacingAllocations)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_OddsThreeStrategies(benchmark::State& state) {
    Register();
    double total = 0.0, worst = 0.0;
    GameRun run;
    engine::World::Scope scope(run.world());
    {
        // The game has loaded the engine sounds long before a race panel opens.
        strip::OddsSimulation warm;
        warm.Begin("Eclipse", strip::OddsSimulation::ShownStrategies(false));
    }
    long long frames = 0;
    for (auto _ : state) {
        strip::OddsSimulation sim;
        // The first slice starts the work, as the panel's first frame does.
        double sum = 0.0;
        bool first = true;
        while (first || !sim.Done()) {
            const double before = ThreadCpuMs();
            if (first) sim.Begin("Eclipse", strip::OddsSimulation::ShownStrategies(false));
            first = false;
            sim.Work(std::chrono::microseconds(strip::OddsWorker::kSliceMicroseconds));
            const double ms = ThreadCpuMs() - before;
            sum += ms;
            worst = std::max(worst, ms);
            ++frames;
        }
        total += sum;
        if (sim.Outcomes().size() != 3 || !sim.Outcomes()[0].playerFinished)
            state.SkipWithError("the odds did not run");
    }
    state.counters["odds_frames"] =
        static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["odds_cpu_ms"] = total / static_cast<double>(state.iterations());
    state.counters["odds_slice_max_cpu_ms"] = worst;
}
BENCHMARK(BM_OddsThreeStrategies)->Unit(benchmark::kMillisecond);

// The chart alone, for a 14 s run of 700 steps with three shifts.
void BM_DrawChart(benchmark::State& state) {
    strip::RunRecord run;
    run.launched = true;
    run.maxRPM = 7300.0f;
    run.perfectBandLow = 6300.0f;
    run.perfectBandHigh = 6800.0f;
    for (int i = 0; i < 700; ++i) {
        const float t = 0.02f * static_cast<float>(i);
        run.Add({t, 2.0f * t * t, 4.0f * t, 3000.0f + std::fmod(t * 900.0f, 3500.0f), 1});
    }
    for (int i = 0; i < 3; ++i)
        run.AddShift({3.0f * static_cast<float>(i + 1), 6450.0f, 2, strip::Grade::Perfect});
    const strip::ChartScale scale = strip::ScaleFor(run, run);
    for (auto _ : state) benchmark::DoNotOptimize(strip::DrawRunChart(run, run, scale));
}
BENCHMARK(BM_DrawChart)->Unit(benchmark::kMillisecond);

void BM_DynoWorkshopRefresh(benchmark::State& state) {
    content::RegisterGameContent();
    harness::HeadlessGame game("shiftpoint-dyno-bench");
    game.Boot();
    CarsData catalogue;
    const ZK_CarTemplate* car = catalogue.FindById("Eclipse");
    strip::DynoBench dyno;
    // The first reading shares the engine sounds and the model once.
    benchmark::DoNotOptimize(dyno.PlayerCar(*car));
    double total = 0.0, paint = 0.0;
    for (auto _ : state) {
        const double before = ThreadCpuMs();
        std::optional<strip::DynoCurves> now = dyno.PlayerCar(*car);
        std::optional<strip::DynoCurves> next = dyno.Upgraded(*car, CarPart::PartType::Engine);
        const double painting = ThreadCpuMs();
        const strip::DynoScale scale = strip::DynoScaleFor({&*now, &*next}, {320, 150});
        benchmark::DoNotOptimize(strip::DrawDynoChart(
            {{*now, engine::Color::White(), "now"}, {*next, engine::Color::White(), "next"}},
            scale));
        const double after = ThreadCpuMs();
        total += after - before;
        paint += after - painting;
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["dyno_refresh_cpu_ms"] = total / n;
    state.counters["dyno_paint_cpu_ms"] = paint / n;
}
BENCHMARK(BM_DynoWorkshopRefresh)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
