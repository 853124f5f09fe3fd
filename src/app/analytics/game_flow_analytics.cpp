/*
 * Turns each active-scene change heard while enabled into a scene_loaded event.
 */
#include "app/analytics/game_flow_analytics.h"

#include "app/analytics/analytics_sink.h"

namespace tolvek {

void GameFlowAnalytics::SceneLoaded(const std::string& name) {
    SendAnalyticsEvent("scene_loaded", {{"name", name}});
}

}  // namespace tolvek
