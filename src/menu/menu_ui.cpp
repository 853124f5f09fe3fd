/*
 * Switches panels by turning all of them off and then at most one on, found by name.
 */
#include "menu/menu_ui.h"

#include "engine/core/game_object.h"

engine::GameObject* MenuUI::MainPanel() const {
    engine::Transform* t = transform();
    return t->ChildCount() > 0 ? t->GetChild(0)->gameObject() : nullptr;
}

void MenuUI::DeactivateAllPanels() {
    for (const engine::Ref<engine::GameObject>* panel :
         {&racePanel, &salonPanel, &workshopPanel, &garagePanel}) {
        if (*panel) (*panel)->SetActive(false);
    }
    if (engine::GameObject* main = MainPanel()) main->SetActive(false);
}

void MenuUI::ChangeDisplayingPanel(std::string_view panelName) {
    // Switching off first means that even the panel already showing goes off and on again.
    DeactivateAllPanels();
    engine::GameObject* shown = nullptr;
    if (panelName == "race") {
        shown = racePanel.Get();
    } else if (panelName == "salon") {
        shown = salonPanel.Get();
    } else if (panelName == "workshop") {
        shown = workshopPanel.Get();
    } else if (panelName == "garage") {
        shown = garagePanel.Get();
    } else {
        shown = MainPanel();
    }
    // A known name whose panel is not set leaves the menu blank; only an unknown name falls back
    // to the main panel.
    if (shown) shown->SetActive(true);
}
