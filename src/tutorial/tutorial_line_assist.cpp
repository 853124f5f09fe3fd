/*
 * Caps the waiting car's revs at each physics step of a tutorial race and switches off two other
 * gas hints, fetching race, car and dashboard again each time so that no state is kept between
 * steps.
 */
#include "tutorial/tutorial_line_assist.h"

#include "data/data_manager.h"
#include "engine/core/game_object.h"
#include "presentation/dashboard_controller.h"
#include "presentation/game_ui_controller.h"
#include "race/drivetrain/drag_car_controller.h"
#include "race/flow/game_play_controller.h"

namespace {

void Hide(engine::GameObject* o) {
    if (o && o->activeSelf()) o->SetActive(false);
}

}  // namespace

float TutorialLineAssist::HeldRpm(const ZK_DragCarController& car) {
    return car.MaxRPM - kHeldBelowMax;
}

void TutorialLineAssist::FixedUpdate() {
    if (!DataManager::Instance ||
        DataManager::Instance->raceType != DataManager::RaceType::Tutorial) {
        return;
    }
    ZK_GamePlayController* race = ZK_GamePlayController::Instance();
    ZK_DragCarController* car = race ? race->Player() : nullptr;
    if (!car || car->IsLaunched()) return;
    // The revs are only ever lowered: with MaxRPM 8000 a reading of 6200 becomes 5700, while 3000
    // is left alone.
    if (car->CurrnetRPM() > HeldRpm(*car)) car->SetCurrnetRPM(HeldRpm(*car));
    if (DashboardController* dash = DashboardController::Instance) Hide(dash->gasPedal);
    if (auto* ui = dynamic_cast<ZK_GameUIController*>(race->UIController())) Hide(ui->ControlsHint);
}
