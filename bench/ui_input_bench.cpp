// The pointers' cost per frame in a UI world: with nobody touching, and with
// two fingers resting on controls (one holding a pedal), a frame must not
// allocate ("allocs_per_frame" stays 0); a frame in which a finger taps shows
// what dispatching that tap costs.

#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "engine/core/engine.h"
#include "engine/core/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/image.h"
#include "engine/ui/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace {

using namespace engine;

// The lambdas in the constructor capture this, so a UiWorld must stay where it was built; copying
// or moving it would leave them counting into the old object.
struct UiWorld {
    // Declared before ui, which is constructed from it and so is also destroyed before it.
    World world;
    UiSystem ui{world};
    int presses = 0;
    UiWorld() {
        Screen::SetSize(2340, 1080);
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        for (int i = 0; i < 20; ++i) {
            GameObject* o = GameObject::Create("Control" + std::to_string(i), canvas->transform());
            auto* r = o->AddComponent<RectTransform>();
            r->SetSizeDelta({100, 100});
            // Centres lie 110 apart and controls are 100 wide, which leaves gaps of 10. The last,
            // i = 19, is centred at 1090 and ends at 1140, inside the half width of 1170.
            r->SetAnchoredPosition({-1000.0f + 110.0f * static_cast<float>(i), 0});
            o->AddComponent<Image>();
            // Odd controls are buttons and even ones event triggers, so At(0) touches a trigger
            // and At(5) a button.
            if (i % 2) {
                o->AddComponent<Button>()->onClick.Subscribe([this] { ++presses; });
            } else {
                o->AddComponent<EventTrigger>()->onPointerDown.Subscribe(
                    [this](const PointerEventData&) { ++presses; });
            }
        }
        // Run before a benchmark reads its starting count, so allocations of these first frames
        // stay out of the figure.
        world.Frames(10);
    }
    // Screen point of control i's centre.
    static Vector2 At(int i) { return {1170.0f - 1000.0f + 110.0f * static_cast<float>(i), 540}; }
};

// Call after the loop, with a count read just before it: the division by iterations gives a
// per-frame figure only because each iteration runs one frame.
void Count(benchmark::State& state, long long before) {
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(bench::Allocations() - before) /
                           static_cast<double>(state.iterations()));
}

void BM_FrameWithNobodyTouching(benchmark::State& state) {
    UiWorld w;
    const long long before = bench::Allocations();
    for (auto _ : state) w.world.Frame(1.0 / 60.0);
    Count(state, before);
}
BENCHMARK(BM_FrameWithNobodyTouching)->Unit(benchmark::kMicrosecond);

void BM_FrameWithTwoFingersResting(benchmark::State& state) {
    UiWorld w;
    Input::QueueTouchDown(0, UiWorld::At(0).x, UiWorld::At(0).y);
    Input::QueueTouchDown(1, UiWorld::At(5).x, UiWorld::At(5).y);
    // The touch-downs are queued before these frames, so the measured loop sees fingers already
    // resting.
    w.world.Frames(3);
    const long long before = bench::Allocations();
    for (auto _ : state) w.world.Frame(1.0 / 60.0);
    Count(state, before);
}
BENCHMARK(BM_FrameWithTwoFingersResting)->Unit(benchmark::kMicrosecond);

void BM_FrameWithATap(benchmark::State& state) {
    UiWorld w;
    Input::QueueTouchDown(0, UiWorld::At(0).x, UiWorld::At(0).y);
    w.world.Frames(3);
    const long long before = bench::Allocations();
    for (auto _ : state) {
        // Down and up are both queued ahead of one frame, so each iteration carries a whole tap
        // while finger 0 stays down. The queueing itself falls within the count too.
        Input::QueueTouchDown(1, UiWorld::At(5).x, UiWorld::At(5).y);
        Input::QueueTouchUp(1, UiWorld::At(5).x, UiWorld::At(5).y);
        w.world.Frame(1.0 / 60.0);
    }
    Count(state, before);
    benchmark::DoNotOptimize(w.presses);
}
BENCHMARK(BM_FrameWithATap)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
