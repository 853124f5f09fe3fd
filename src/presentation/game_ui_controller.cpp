/*
 * Passes key and button presses to the driven car as control changes, or to listeners as events,
 * and swaps the driving view for the result view. Key bindings are polled each frame and end in
 * the same handlers the on-screen controls use. SetupUI supplies the car; until then the driving
 * handlers have nothing to write to. From there LaunchDashboard clears the start hints and
 * ShowForSingleplayer hands over to the result screen.
 */
#include "presentation/game_ui_controller.h"

#include "app/game_state_manager.h"
#include "engine/core/game_object.h"
#include "engine/ui/input.h"
#include "presentation/dashboard_controller.h"
#include "presentation/game_top_panel_controller.h"
#include "presentation/race_key_bindings.h"
#include "presentation/win_screen.h"
#include "race/drivetrain/drag_car_controller.h"

engine::Event<> ZK_GameUIController::ButtonGasStaticPressedEvent =
    engine::Event<>::WithNoOpHandler();

namespace {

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
            // Counts held gas keys so that overlapping presses act as one. With two bound keys,
            // the first down goes 0 to 1 and presses the gas, the second goes to 2 silently;
            // letting one go returns to 1, and only the last release, 1 to 0, lifts the pedal.
            if (engine::Input::GetKeyDown(b.key) && gasKeysHeld_++ == 0) ButtonGasPressed();
            // Tested after the press, so a key that goes down and up within one frame still gives
            // a press, then a release. The check above zero ignores a release whose press was not
            // counted here.
            if (engine::Input::GetKeyUp(b.key) && gasKeysHeld_ > 0 && --gasKeysHeld_ == 0) {
                ButtonGasReleased();
            }
            continue;
        }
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
            // Not reached, since gas bindings have already continued the loop above.
            case RaceControl::Gas:
                break;
        }
    }
}

bool ZK_GameUIController::ResultShown() const {
    // Asks the object itself rather than a flag, so a hidden parent also counts as not shown.
    return WinnerScreen && WinnerScreen->gameObject()->activeInHierarchy();
}

void ZK_GameUIController::ButtonGasPressed() {
    if (ZK_DragCarController* car = driven_.Get()) car->controls.PressGas();
    // Raised even when no car is attached.
    ButtonGasStaticPressedEvent.Raise();
}

void ZK_GameUIController::ButtonGasReleased() {
    if (ZK_DragCarController* car = driven_.Get()) car->controls.ReleaseGas();
}

void ZK_GameUIController::ButtonGearUpHandler() {
    // A request flag, set here and not cleared by this class; the same holds for shifting down and
    // nitro.
    if (ZK_DragCarController* car = driven_.Get()) car->controls.shiftUp = true;
}

void ZK_GameUIController::ButtonGearDownHandler() {
    if (ZK_DragCarController* car = driven_.Get()) car->controls.shiftDown = true;
}

void ZK_GameUIController::ButtonBoostHandler() {
    if (ZK_DragCarController* car = driven_.Get()) car->controls.nitro = true;
}

void ZK_GameUIController::ButtonRestartHandler() { ButtonRestartEvent.Raise(); }
void ZK_GameUIController::ButtonGoToMainMenuHandler() { ButtonGoToMainMenuEvent.Raise(); }

void ZK_GameUIController::SetupUI(ZK_DragCarController* car) {
    driven_ = car;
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
    // SetupUI does not bring the hint back.
    if (ControlsHint) ControlsHint->SetActive(false);
}

void ZK_GameUIController::ReportLevelResult(bool won) {
    if (won) {
        GameStateManager::OnLevelCompleated.Raise();
    } else {
        GameStateManager::OnLevelFailed.Raise();
    }
}
