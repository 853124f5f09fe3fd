/*
 * Runs in Awake: it copies the id of the car in use to the menu's choice, then checks the last
 * chapter's bosses against a stored flag.
 */
#include "menu/garage.h"

#include "data/car_template.h"
#include "data/data_manager.h"
#include "data/game_data.h"
#include "engine/core/game_object.h"
#include "engine/io/preference_store.h"

void Garage::Awake() {
    DataManager* data = DataManager::Instance;
    if (!data) return;
    // Without a car of status Bought the menu car id keeps its earlier value.
    if (data->currentlyUsingCar &&
        data->currentlyUsingCar->CarStatus == ZK_CarTemplate::Status::Bought) {
        ZK_GameData::SetMenuCarId(data->currentlyUsingCar->Id());
    }
    engine::PreferenceStore& prefs = engine::PreferenceStore::Instance();
    if (prefs.GetInt(FINISH_SCREEN_SHOWED, 0) != 0) return;
    if (!data->ProgressData || data->ProgressData->chapterBosses.empty()) return;
    const auto& bosses = data->ProgressData->chapterBosses.back();
    // A save that lost bosses of the last chapter has not finished the game.
    if (bosses.size() < 3 || !bosses[2].Defeated) return;
    if (finishGamePanel) finishGamePanel->SetActive(true);
    // Written only after the boss check has passed, so an unfinished career is checked again on
    // the next load.
    prefs.SetInt(FINISH_SCREEN_SHOWED, 1);
}
