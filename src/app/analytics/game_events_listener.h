#pragma once
// Base of every component that follows the race's level events and the
// active scene: subscribed while enabled, so a disabled listener hears
// nothing.

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace tolvek {

class GameEventsListener : public engine::Component {
  public:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    virtual void OnLevelLoading() {}
    virtual void OnLevelCompleated() {}
    virtual void OnLevelFailed() {}
    virtual void SceneLoaded(const std::string& /*name*/) {}

  private:
    void Unsubscribe();

    bool subscribed_ = false;
    engine::ScopedSubscription<> loading_;
    engine::ScopedSubscription<> completed_;
    engine::ScopedSubscription<> failed_;
    engine::ScopedSubscription<std::string> scene_;
};

}  // namespace tolvek
