#pragma once
// Loads "DemoGlobalMap" in the background three seconds after it starts and
// lets it activate once loaded. That scene is not part of the game's build:
// the load is refused with a log line and nothing else happens.

#include <memory>

#include "engine/core/component.h"
#include "engine/core/routine.h"

class LoadController : public engine::Component {
  public:
    static constexpr const char* kSceneName = "DemoGlobalMap";

    void Start() override;
    float progress() const { return progress_; }
    const char* TypeName() const override { return "LoadController"; }

  private:
    engine::Routine LoadScene();
    float progress_ = 0.0f;
};
