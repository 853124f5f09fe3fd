#pragma once
// The gate and queue in front of the analytics back-end: work handed to
// Enqueue waits for the main thread, one action per frame, and is dropped
// while the back-end is not ready.
//
// Our back-end is the in-memory sink (analytics_sink.h), which is ready the
// moment it exists, so the component reports it ready before its first
// frame, as a real back-end's ready signal would.

#include <deque>
#include <functional>

#include "engine/core/component.h"

namespace tolvek {

struct AnalyticsSettings {
    static constexpr int maximum_level_to_analyze = 25;
    static constexpr int mission_funnel_step_from = 1;
    static constexpr int mission_funnel_step_to = 25;
};

class Analytics : public engine::Component {
  public:
    static bool AnalyticsReady;
    static std::deque<std::function<void()>> queue;

    void InitializeFirebase();
    static void Enqueue(std::function<void()> action);

    // Back to the state of a fresh run (tests).
    static void Reset();

    void Start() override;
    void Update() override;
    const char* TypeName() const override { return "Analytics"; }
};

}  // namespace tolvek
