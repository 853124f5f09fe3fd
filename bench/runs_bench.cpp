// Recorded runs and challenge files.
//
// BM_RecordingAllocations: a launched car on the strip whose controls change
// every step and whose frames change length every frame (the worst case:
// every step and every frame is a change), its recorder reading each step
// and frame; "recording_allocs_per_step" (goal 0) counts the heap
// allocations of the recorder's steps and frames alone.
//
// BM_QuarterMileFile: runs of every strategy over several cars, fully
// upgraded and stock, at the stepper's steady frames and at a window's
// jittered ones; "file_bytes_max" is the largest run file (goal under
// 4096), "file_bytes_mean" the mean, "window_file_bytes_max" the largest
// of the window's.
//
// BM_VerifyImport: importing a quarter-mile run file as the run import
// command does (a fresh simulation, the checks, the replay), beside a game
// that has its sounds loaded; "verify_cpu_ms" is the thread's CPU per
// import (goal under 20).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench_support.h"
#include "content/game_content.h"
#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"
#include "harness/headless_game.h"
#include "race/drivetrain/drag_car_controller.h"
#include "race/sim/recorded_run.h"
#include "race/sim/run_simulation.h"
#include "strip/challenge_file.h"

namespace {

using bench::ThreadCpuMs;

harness::HeadlessGame& Game() {
    static harness::HeadlessGame* game = [] {
        engine::Log::SetEchoLevel(engine::LogLevel::Error);
        content::RegisterGameContent();
        auto* g = new harness::HeadlessGame("shiftpoint-runs-bench-" +
                                            std::to_string(std::random_device{}()));
        g->Boot();
        return g;
    }();
    return *game;
}

void BM_RecordingAllocations(benchmark::State& state) {
    Game();
    engine::World world;
    engine::PhysicsWorld physics(world);
    auto prefab = engine::Resources::Load<engine::Prefab>("Prefabs/Cars/Eclipse");
    engine::GameObject* object =
        engine::Instantiate(*prefab, engine::Vector3{}, engine::Quaternion::Identity());
    auto* car = object->GetComponent<ZK_DragCarController>();
    long long allocations = 0;
    long long steps = 0;
    engine::TimeState& clock = engine::World::Current().time();
    for (auto _ : state) {
        driving::RecordedRun run;
        auto* recorder = object->AddComponent<driving::ControlsRecorder>();
        recorder->Record(run);
        car->Launch();
        for (int i = 0; i < 4000; ++i) {
            car->controls.gas = (i & 1) != 0;
            car->controls.shiftUp = (i % 3) == 0;
            car->TakeControls();
            clock.frameCount += 1;
            clock.deltaTime = static_cast<float>(driving::TickSeconds(3 + i % 3));
            const long long before = bench::Allocations();
            recorder->FixedUpdate();
            recorder->Update();
            allocations += bench::Allocations() - before;
            ++steps;
        }
        benchmark::DoNotOptimize(run.changes.data());
        engine::DestroyImmediate(recorder);
    }
    state.counters["recording_allocs_per_step"] =
        static_cast<double>(allocations) / static_cast<double>(steps);
}
BENCHMARK(BM_RecordingAllocations)->Iterations(3)->Unit(benchmark::kMillisecond);

// A window near 60 Hz: most frames four ticks, a quarter of them three or
// five, one in twenty a late one.
driving::RaceStepper::Frames WindowFrames(std::mt19937& random) {
    return [&random] {
        const int roll = static_cast<int>(random() % 20);
        return driving::TickSeconds(roll == 0 ? 9 : roll < 3 ? 3 : roll < 5 ? 5 : 4);
    };
}

std::vector<driving::RecordedRun> QuarterMileRuns(bool window = false) {
    Game();
    std::mt19937 random(5);
    driving::RunSimulation sim;
    std::vector<driving::RecordedRun> runs;
    for (const char* id : {"Eclipse", "Camaro", "Corvette", "Supra"}) {
        for (int level : {-1, 4}) {
            for (const driving::Strategy& strategy :
                 {driving::Strategy::Perfect(true), driving::Strategy::Good(true),
                  driving::Strategy::Average(false), driving::Strategy::AverageLate(true)}) {
                driving::RunCar car;
                car.id = id;
                car.levels.fill(level);
                driving::RecordedRun run;
                if (!sim.Record(car, strategy, run, {},
                                window ? WindowFrames(random) : driving::RaceStepper::Frames{}))
                    continue;
                run.track = "ZK_City_Night";
                run.build = strip::BuildId();
                runs.push_back(std::move(run));
            }
        }
    }
    return runs;
}

void BM_QuarterMileFile(benchmark::State& state) {
    const std::vector<driving::RecordedRun> runs = QuarterMileRuns();
    const std::vector<driving::RecordedRun> windowRuns = QuarterMileRuns(true);
    std::size_t largest = 0;
    std::size_t total = 0;
    std::size_t windowLargest = 0;
    for (auto _ : state) {
        largest = total = windowLargest = 0;
        for (const driving::RecordedRun& run : runs) {
            const std::size_t bytes = strip::RunFileText(run).size();
            largest = std::max(largest, bytes);
            total += bytes;
        }
        for (const driving::RecordedRun& run : windowRuns)
            windowLargest = std::max(windowLargest, strip::RunFileText(run).size());
    }
    state.counters["window_file_bytes_max"] = static_cast<double>(windowLargest);
    state.counters["file_bytes_max"] = static_cast<double>(largest);
    state.counters["file_bytes_mean"] =
        static_cast<double>(total) / static_cast<double>(std::max<std::size_t>(runs.size(), 1));
    state.counters["runs"] = static_cast<double>(runs.size());
}
BENCHMARK(BM_QuarterMileFile)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_VerifyImport(benchmark::State& state) {
    // A window's frames: the replay runs every one of them.
    const std::vector<driving::RecordedRun> runs = QuarterMileRuns(true);
    // The slowest car's run is the longest replay.
    const auto slowest = std::max_element(
        runs.begin(), runs.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    const std::string text = strip::RunFileText(*slowest);
    double cpu = 0.0;
    bool verified = true;
    for (auto _ : state) {
        const double start = ThreadCpuMs();
        driving::RunSimulation sim;
        const strip::ImportVerdict v = strip::ReadRunText(text, sim);
        cpu += ThreadCpuMs() - start;
        verified = verified && v.status == strip::ImportVerdict::Status::Verified;
    }
    state.counters["verify_cpu_ms"] = cpu / static_cast<double>(state.iterations());
    state.counters["run_seconds"] = slowest->time;
    state.counters["verified"] = verified ? 1.0 : 0.0;
}
BENCHMARK(BM_VerifyImport)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
