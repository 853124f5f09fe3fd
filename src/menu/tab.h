#pragma once
// One tab of a tab group: a header toggle, a caption coloured by the
// toggle, and content shown while the tab is open.

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
class ScrollRect;
class Text;
class Toggle;
}  // namespace engine

class Tab : public engine::Component {
  public:
    enum class State : std::int32_t { Active = 0, Disabled = 1 };

    engine::Ref<engine::Toggle> TabToggle;
    engine::Ref<engine::Text> TabHeader;
    engine::Ref<engine::ScrollRect> ScrollRect;
    engine::Ref<engine::GameObject> Content;
    engine::Color EnabledHeaderColor = engine::Color::White();
    engine::Color DisabledHeaderColor = engine::Color::White();
    engine::Event<Tab*> OnStateChanged = engine::Event<Tab*>::WithNoOpHandler();

    State CurrentState() const { return state_; }

    // Flips the tab whatever the toggle's new value: a toggle group turns
    // the open one off before it turns the clicked one on, so every raise
    // is a change of this tab.
    void OnTabBtnClick(bool enabled);
    void SetState(State state);

    void Start() override;
    void OnDestroy() override;
    const char* TypeName() const override { return "Tab"; }

  private:
    State state_ = State::Disabled;
    engine::EventToken toggleToken_ = 0;
};
