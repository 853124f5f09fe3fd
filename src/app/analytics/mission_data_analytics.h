#pragma once
// Follows the race's level events and turns each into a mission event named
// after the opponent ("Enemy_07", "Boss_02") with its step, and a funnel
// event for the ladder's first places.

#include "app/analytics/game_events_listener.h"
#include "app/analytics/mission_data_analytics_helper.h"

namespace tolvek {

class MissionDataAnalytics : public GameEventsListener {
  public:
    static MissionDataAnalyticsHelper helper;

    // The opponent of the race in the data manager's context: its Id times
    // (chapter + 1), or -1 when there is none.
    static int OpponentID();

    static void Analyze(int id, MissionStep step);
    static void AnalyzeForFunnel(int id, MissionStep step);

    void OnLevelLoading() override;
    void OnLevelCompleated() override;
    void OnLevelFailed() override;

    const char* TypeName() const override { return "MissionDataAnalytics"; }

  private:
    static MissionStep StepFor(MissionStep enemyStep, MissionStep bossStep);
};

}  // namespace tolvek
