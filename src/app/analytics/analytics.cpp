#include "app/analytics/analytics.h"

namespace tolvek {

bool Analytics::AnalyticsReady = false;
std::deque<std::function<void()>> Analytics::queue;

void Analytics::InitializeFirebase() { AnalyticsReady = true; }

void Analytics::Enqueue(std::function<void()> action) {
    if (!AnalyticsReady || !action) return;
    queue.push_back(std::move(action));
}

void Analytics::Reset() {
    AnalyticsReady = false;
    queue.clear();
}

void Analytics::Start() { InitializeFirebase(); }

void Analytics::Update() {
    if (queue.empty()) return;
    // Taken off before it runs, so an action that queues another is safe.
    std::function<void()> action = std::move(queue.front());
    queue.pop_front();
    action();
}

}  // namespace tolvek
