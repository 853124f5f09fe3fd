// Frame overhead of the core and the cost of raising an event.

#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "engine/core/engine.h"

namespace {

struct Spinner : engine::Component {
    float angle = 0;
    void Update() override { angle += engine::Time::DeltaTime(); }
};

// One frame of 1,000 objects with one updating component each. The
// "per_component_ns" counter is the figure to hold against the frame budget;
// "allocs_per_frame" must stay 0.
void BM_FrameOf1000Components(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < 1000; ++i) {
        engine::GameObject::Create("Object" + std::to_string(i))->AddComponent<Spinner>();
    }
    world.Frames(10);  // settle: Starts, first steps
    long long before = bench::Allocations();
    for (auto _ : state) world.Frame(1.0 / 60.0);
    long long allocs = bench::Allocations() - before;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocs) / static_cast<double>(state.iterations()));
    state.counters["per_component_ns"] =
        benchmark::Counter(1000.0 * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameOf1000Components)->Unit(benchmark::kMicrosecond);

struct Listener {
    int sum = 0;
    void Handle(int v) { sum += v; }
};

void BM_RaiseEventWith4Subscribers(benchmark::State& state) {
    engine::Event<int> event;
    Listener listeners[4];
    for (Listener& l : listeners) event.Subscribe(&l, &Listener::Handle);
    long long before = bench::Allocations();
    for (auto _ : state) {
        event.Raise(1);
        benchmark::DoNotOptimize(listeners[0].sum);
    }
    state.counters["allocs"] = static_cast<double>(bench::Allocations() - before);
}
BENCHMARK(BM_RaiseEventWith4Subscribers);

}  // namespace

BENCHMARK_MAIN();
