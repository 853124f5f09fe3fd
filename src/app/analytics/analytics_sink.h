#pragma once
// Where analytics events go. The game has no analytics back-end and nothing
// may leave the machine, so the one sink records events in memory, where
// the script driver's `analytics` command and the tests read them. A real
// back-end would be another sink; the hooks would not change.

#include <cstddef>
#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace tolvek {

struct AnalyticsEvent {
    std::string name;
    std::vector<std::pair<std::string, std::string>> parameters;
};

class AnalyticsSink {
  public:
    virtual ~AnalyticsSink() = default;
    virtual void Send(AnalyticsEvent event) = 0;
};

class MemoryAnalyticsSink final : public AnalyticsSink {
  public:
    // Older events are dropped beyond this, so a long session cannot grow
    // the record without bound.
    static constexpr std::size_t kCapacity = 1000;

    void Send(AnalyticsEvent event) override;
    // Every event recorded since the previous call, oldest first.
    std::vector<AnalyticsEvent> Take();
    std::size_t Size() const { return events_.size(); }

  private:
    std::deque<AnalyticsEvent> events_;
};

// The sink the hooks send to: the process's memory sink unless another was
// installed. Installing null puts the memory sink back.
AnalyticsSink& CurrentAnalyticsSink();
void InstallAnalyticsSink(AnalyticsSink* sink);
MemoryAnalyticsSink& RecordedAnalytics();

// Sends through the current sink when the back-end is ready
// (Analytics::AnalyticsReady); before that every event is dropped.
void SendAnalyticsEvent(std::string name,
                        std::vector<std::pair<std::string, std::string>> parameters = {});

}  // namespace tolvek
