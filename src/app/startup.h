#pragma once
// The loading screen of the first scene: fills its bar in about a hundred
// small steps of real time, then opens the menu.

#include "data/game_scenes.h"
#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace engine {
class Image;
}

class Startup : public engine::Component {
  public:
    static constexpr const char* kMenuScene = kMenuSceneName.data();

    engine::Image* loadingBar = nullptr;  // its fill amount 0..1 is the bar

    void Start() override;
    engine::Routine FillLoadingBar();
    const char* TypeName() const override { return "Startup"; }
};
