#pragma once
// Notes each scene the player reaches.

#include "app/analytics/game_events_listener.h"

namespace tolvek {

class GameFlowAnalytics : public GameEventsListener {
  public:
    void SceneLoaded(const std::string& name) override;
    const char* TypeName() const override { return "GameFlowAnalytics"; }
};

}  // namespace tolvek
