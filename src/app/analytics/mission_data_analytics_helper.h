#pragma once
// The mission-event vocabulary: event names, unique keys, funnel steps and
// the rules that say whether an event may be sent. A "boss race" is any race
// that is not against a ranked enemy (the tutorial included).

#include <cstdint>
#include <string>
#include <string_view>

namespace tolvek {

enum class MissionStep : std::int32_t {
    loadingEnemy = 0,
    loadingBoss = 1,
    completeEnemy = 2,
    completeBoss = 3,
    failedEnemy = 4,
    failedBoss = 5,
};

std::string_view MissionStepName(MissionStep step);

class MissionDataAnalyticsHelper {
  public:
    bool CanSendEvent(int MissionID) const;
    std::string GetEventName(int id) const;
    std::string GetUniqueKey(int id, MissionStep step) const;
    bool IsEventUnique(int id, MissionStep step) const;
    int GetFunnelStepId(int MissionID) const;
    bool CanSendFunnelEvent(int MissionID) const;
    std::string GetEventNameForFunnel(int MissionID, MissionStep step) const;

    // Whether the race in the data manager's context is a boss race.
    static bool IsBossRace();
};

}  // namespace tolvek
