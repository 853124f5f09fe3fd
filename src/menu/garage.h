#pragma once
// On the menu scene: re-selects the car in use whenever the menu loads, and
// shows the final victory panel once in a career, after the last chapter's
// third boss has fallen.

#include <string_view>

#include "data/preference_keys.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
}

class Garage : public engine::Component {
  public:
    static constexpr std::string_view FINISH_SCREEN_SHOWED = prefs::kFinishScreenShowed.name;

    engine::Ref<engine::GameObject> finishGamePanel;

    void Awake() override;
    const char* TypeName() const override { return "Garage"; }
};
