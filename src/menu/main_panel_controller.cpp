/*
 * Forwards two button clicks to static events, so listeners need no reference to this panel, and
 * locks all but the store button until a car is owned. Awake subscribes and keeps the tokens,
 * OnDestroy gives them back, and OnEnable works out the lock again, so a car bought meanwhile
 * opens the buttons.
 */
#include "menu/main_panel_controller.h"

#include "data/player_data.h"
#include "engine/ui/button.h"

MainPanelController::ButtonEvent MainPanelController::OnCarSalonClick;
MainPanelController::ButtonEvent MainPanelController::OnRacePanelClick;

void MainPanelController::Awake() {
    if (storeButton) {
        storeToken_ = storeButton->onClick.Subscribe([] {
            if (OnCarSalonClick.HasSubscribers()) OnCarSalonClick.Raise();
        });
    }
    if (raceButton) {
        raceToken_ = raceButton->onClick.Subscribe([] {
            if (OnRacePanelClick.HasSubscribers()) OnRacePanelClick.Raise();
        });
    }
}

void MainPanelController::OnDestroy() {
    // Either button may be gone before this panel, so each is looked up again first.
    if (engine::Button* b = storeButton.Get()) b->onClick.Unsubscribe(storeToken_);
    if (engine::Button* b = raceButton.Get()) b->onClick.Unsubscribe(raceToken_);
}

void MainPanelController::OnEnable() {
    const bool ownsCar = ZK_PlayerData::Instance().Cars().Count() > 0;
    for (const engine::Ref<engine::Button>* button :
         {&raceButton, &workshopButton, &garageButton, &settingsButton, &fuelButton}) {
        if (*button) (*button)->SetInteractable(ownsCar);
    }
}
