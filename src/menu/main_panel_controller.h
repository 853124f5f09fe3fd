#pragma once
// The main panel's buttons. Everything but the salon needs an owned car, so
// a new player can only go shopping. The click events are what the menu
// tutorial follows; the panel switch itself is the scene's binding.

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace engine {
class Button;
}

class MainPanelController : public engine::Component {
  public:
    using ButtonEvent = engine::Event<>;

    static ButtonEvent OnCarSalonClick;
    static ButtonEvent OnRacePanelClick;

    engine::Ref<engine::Button> storeButton;
    engine::Ref<engine::Button> raceButton;
    engine::Ref<engine::Button> workshopButton;
    engine::Ref<engine::Button> garageButton;
    engine::Ref<engine::Button> settingsButton;
    engine::Ref<engine::Button> fuelButton;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    const char* TypeName() const override { return "MainPanelController"; }

  private:
    engine::EventToken storeToken_ = 0;
    engine::EventToken raceToken_ = 0;
};
