#pragma once
// Sends a scene opened without the start-up back through "Startup", so the
// game always starts through the loading screen.

#include "data/game_scenes.h"
#include "engine/core/component.h"

class StartupSceneLoader : public engine::Component {
  public:
    // The object the start-up scene leaves behind for good.
    static constexpr const char* kStartupMarker = "Scene0";
    static constexpr const char* kStartupScene = kStartupSceneName.data();

    void Awake() override;
    const char* TypeName() const override { return "StartupSceneLoader"; }
};
