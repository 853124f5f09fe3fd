/*
 * Keeps three things in step: the index into the owned cars, the menu car id in ZK_GameData and
 * the model on the stand. OnEnable finds the index from the id, while the two step methods set the
 * id from the index. When there is a car to show, each then calls UpdateCar, which clears the
 * stand and requests the model; it arrives later through the callback given to stand_.
 */
#include "menu/garage_controller.h"

#include <vector>

#include "data/car_template.h"
#include "data/data_manager.h"
#include "data/game_data.h"
#include "data/player_data.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"

ZK_GarageController::ZK_GarageController()
    : stand_([this](engine::GameObject* car) { ZK_CarFactory_CarLoadedAction(car); }) {}

void ZK_GarageController::OnEnable() {
    if (!DataManager::Instance) return;
    ZK_PlayerData& player = ZK_PlayerData::Instance();
    const std::vector<ZK_CarTemplate*> owned = player.BoughtCarsList();
    if (owned.empty()) {
        if (NoCarAvaiblePanel) NoCarAvaiblePanel->SetActive(true);
        if (CarSelectPanel) CarSelectPanel->SetActive(false);
    } else {
        if (NoCarAvaiblePanel) NoCarAvaiblePanel->SetActive(false);
        if (CarSelectPanel) CarSelectPanel->SetActive(true);
        if (ZK_CarTemplate* used = DataManager::Instance->currentlyUsingCar) {
            ZK_GameData::SetMenuCarId(used->Id());
        }
        const std::string menuCarId = ZK_GameData::MenuCarId();
        // -1 stands for a menu car that is not in the owned list: the next step then goes to 0,
        // and a step back wraps to the last car.
        CurrentCarIndex = -1;
        for (std::size_t i = 0; i < owned.size(); ++i) {
            if (owned[i] && owned[i]->Id() == menuCarId) {
                CurrentCarIndex = static_cast<std::int32_t>(i);
                break;
            }
        }
        UpdateCar();
    }
    // With one car a step would wrap to the same car and only reload its model.
    const bool several = player._BoughtCars.Count() > 1;
    if (NextButton) NextButton->SetInteractable(several);
    if (PrevButton) PrevButton->SetInteractable(several);
}

void ZK_GarageController::OnDisable() {
    // Without this, a model still loading would be placed after the panel is hidden.
    stand_.DropPending();
    RemoveCurrentCar();
}

void ZK_GarageController::RemoveCurrentCar() {
    if (engine::GameObject* car = CurrentCar.Get()) engine::DestroyImmediate(car);
    CurrentCar.Reset();
}

void ZK_GarageController::SpawnNextCar() {
    if (!DataManager::Instance) return;
    const std::vector<ZK_CarTemplate*> owned = ZK_PlayerData::Instance().BoughtCarsList();
    const auto count = static_cast<std::int32_t>(owned.size());
    std::int32_t next = CurrentCarIndex + 1;
    // With three cars, index 2 steps to 3 and wraps to 0. With none, next becomes 0 and fails the
    // check below, so nothing changes.
    if (next > count - 1) next = 0;
    if (next < count) {
        ZK_GameData::SetMenuCarId(owned[next]->Id());
        CurrentCarIndex = next;
        UpdateCar();
    }
}

void ZK_GarageController::SpawnPrevCar() {
    if (!DataManager::Instance) return;
    const std::vector<ZK_CarTemplate*> owned = ZK_PlayerData::Instance().BoughtCarsList();
    const auto count = static_cast<std::int32_t>(owned.size());
    // With no owned car there is nothing to step back to.
    if (count == 0) return;
    std::int32_t prev = CurrentCarIndex - 1;
    // Index 0 of three gives -1 and wraps to 2; an index beyond the list also lands on the last
    // car.
    if (prev < 0 || prev > count - 1) prev = count - 1;
    ZK_GameData::SetMenuCarId(owned[prev]->Id());
    CurrentCarIndex = prev;
    UpdateCar();
}

void ZK_GarageController::UpdateCar() {
    RemoveCurrentCar();
    stand_.Request(ZK_GameData::MenuCarId());
}

void ZK_GarageController::ZK_CarFactory_CarLoadedAction(engine::GameObject* car) {
    CurrentCar = car;
    PutOnStand(car, SpawnObject.Get());
}
