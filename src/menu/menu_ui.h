#pragma once
// Shows exactly one panel of the menu at a time, chosen by name. The active
// panel is the only state, so nothing here needs saving or resetting.

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
}

class MenuUI : public engine::Component {
  public:
    // The main panel is this object's first child.
    engine::Ref<engine::GameObject> racePanel;
    engine::Ref<engine::GameObject> salonPanel;
    engine::Ref<engine::GameObject> workshopPanel;
    engine::Ref<engine::GameObject> garagePanel;

    // "race", "salon", "workshop" or "garage", compared exactly; any other
    // name shows the main panel.
    void ChangeDisplayingPanel(std::string_view panelName);
    void DeactivateAllPanels();

    const char* TypeName() const override { return "MenuUI"; }

  private:
    engine::GameObject* MainPanel() const;
};
