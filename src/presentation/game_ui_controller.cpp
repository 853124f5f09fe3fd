/*
 * Keys are read every frame and sent through the same handlers the on-screen controls use, and
 * those handlers only raise events. The view methods switch between two states: SetupUI shows the
 * dashboard and top bar and attaches the car, and ShowForSingleplayer hides both and hands the
 * outcome to the result screen. Awake hides everything first, so nothing is visible until one of
 * them is called.
 */
#include "presentation/game_ui_controller.h"

#include "app/game_state_manager.h"
#include "engine/core/game_object.h"
#include "engine/ui/input.h"
#include "presentation/dashboard_controller.h"
#include "presentation/game_top_panel_controller.h"
#include "presentation/race_key_bindings.h"
#include "presentation/win_screen.h"

engine::Event<> ZK_GameUIController::ButtonGasStaticPressedEvent =
    engine::Event<>::WithNoOpHandler();
engine::Event<> ZK_GameUIController::GearUp = engine::Event<>::WithNoOpHandler();

namespace {

// Scene references may be unset, so a missing part is skipped.
void Show(engine::Component* c, bool shown) {
    if (c) c->gameObject()->SetActive(shown);
}

}  // namespace

void ZK_GameUIController::Awake() {
    // The screen stays empty while the player's car loads.
    Show(Dashboard, false);
    Show(WinnerScreen, false);
    Show(TopPanel, false);
}

void ZK_GameUIController::Update() { ReadKeys(); }

void ZK_GameUIController::ReadKeys() {
    for (const RaceKeyBinding& b : RaceKeyBindings::Current()) {
        if (b.control == RaceControl::Gas) {
            // Several keys can hold the gas, so they are counted. With Space down, W down, Space
            // up, W up, the count goes 1, 2, 1, 0: the press is raised on the first step and the
            // release on the last.
            if (engine::Input::GetKeyDown(b.key) && gasKeysHeld_++ == 0) ButtonGasPressed();
            // The test for a count above zero ignores a key that comes up without its press having
            // been counted here, which keeps the count from going negative.
            if (engine::Input::GetKeyUp(b.key) && gasKeysHeld_ > 0 && --gasKeysHeld_ == 0) {
                ButtonGasReleased();
            }
            continue;
        }
        // Other controls act once, on the frame the key goes down; holding or releasing it does
        // nothing.
        if (!engine::Input::GetKeyDown(b.key)) continue;
        switch (b.control) {
            case RaceControl::GearUp:
                ButtonGearUpHandler();
                break;
            case RaceControl::GearDown:
                ButtonGearDownHandler();
                break;
            case RaceControl::Nitro:
                ButtonBoostHandler();
                break;
            case RaceControl::Restart:
                ButtonRestartHandler();
                break;
            case RaceControl::Menu:
                // The menu button is only on the result screen.
                if (ResultShown()) ButtonGoToMainMenuHandler();
                break;
            // Gas never gets here, as it is dealt with above; the case only completes the switch.
            case RaceControl::Gas:
                break;
        }
    }
}

bool ZK_GameUIController::ResultShown() const {
    return WinnerScreen && WinnerScreen->gameObject()->activeInHierarchy();
}

// Listeners on this screen's own event run before those on the static one, which can be reached
// without a pointer to the screen.
void ZK_GameUIController::ButtonGasPressed() {
    ButtonGasPressedEvent.Raise();
    ButtonGasStaticPressedEvent.Raise();
}

void ZK_GameUIController::ButtonGasReleased() { ButtonGasReleasedEvent.Raise(); }

void ZK_GameUIController::ButtonGearUpHandler() {
    ButtonGearUpEvent.Raise();
    GearUp.Raise();
}

void ZK_GameUIController::ButtonGearDownHandler() { ButtonGearDownEvent.Raise(); }
void ZK_GameUIController::ButtonBoostHandler() { ButtonBoostEvent.Raise(); }
void ZK_GameUIController::ButtonRestartHandler() { ButtonRestartEvent.Raise(); }
void ZK_GameUIController::ButtonGoToMainMenuHandler() { ButtonGoToMainMenuEvent.Raise(); }

void ZK_GameUIController::SetupUI(ZK_DragCarController* car) {
    Show(Dashboard, true);
    Show(TopPanel, true);
    if (Dashboard) Dashboard->AttachCar(car);
}

void ZK_GameUIController::ShowForSingleplayer(bool Won) {
    Show(Dashboard, false);
    Show(TopPanel, false);
    if (WinnerScreen) WinnerScreen->SetSingleplayer(Won);
}

void ZK_GameUIController::LaunchDashboard() {
    if (Dashboard) Dashboard->Launch();
    if (ControlsHint) ControlsHint->SetActive(false);
}

// Only announces the outcome to the rest of the game; the result view is switched separately by
// ShowForSingleplayer.
void ZK_GameUIController::ReportLevelResult(bool won) {
    if (won) {
        GameStateManager::OnLevelCompleated.Raise();
    } else {
        GameStateManager::OnLevelFailed.Raise();
    }
}
