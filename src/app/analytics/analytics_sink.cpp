/*
 * Routes analytics events to the installed sink, or to a memory sink created on first use. Events
 * sent before Analytics is ready are dropped, not kept for later.
 */
#include "app/analytics/analytics_sink.h"

#include "app/analytics/analytics.h"

namespace tolvek {

namespace {

// Not owned: an installed sink must outlive its use here, or be replaced by installing null first.
AnalyticsSink* g_installed = nullptr;

}  // namespace

void MemoryAnalyticsSink::Send(AnalyticsEvent event) {
    // At 1000 events the oldest makes room, so the newest is always recorded.
    if (events_.size() >= kCapacity) events_.pop_front();
    events_.push_back(std::move(event));
}

std::vector<AnalyticsEvent> MemoryAnalyticsSink::Take() {
    std::vector<AnalyticsEvent> out(std::make_move_iterator(events_.begin()),
                                    std::make_move_iterator(events_.end()));
    events_.clear();
    return out;
}

MemoryAnalyticsSink& RecordedAnalytics() {
    static MemoryAnalyticsSink sink;
    return sink;
}

AnalyticsSink& CurrentAnalyticsSink() { return g_installed ? *g_installed : RecordedAnalytics(); }

void InstallAnalyticsSink(AnalyticsSink* sink) { g_installed = sink; }

void SendAnalyticsEvent(std::string name,
                        std::vector<std::pair<std::string, std::string>> parameters) {
    if (!Analytics::AnalyticsReady) return;
    CurrentAnalyticsSink().Send({std::move(name), std::move(parameters)});
}

}  // namespace tolvek
