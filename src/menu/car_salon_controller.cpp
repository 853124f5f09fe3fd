/*
 * Browses tierCars, the cars of CurrentCarTier, and keeps one model on the stand. Choosing a tier
 * or stepping through it moves CurrentCarIndex, asks stand_ for a model through UpdateCar and
 * raises OnCarChanged, which this class also hears to set the name label. The model comes back
 * through the callback given in the constructor, and CurrentCar holds it until the next request or
 * a disable. Browsing leaves the menu car id alone; here only OnEnable sets it.
 */
#include "menu/car_salon_controller.h"

#include "data/car_template.h"
#include "data/data_manager.h"
#include "data/game_data.h"
#include "data/player_data.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

ZK_CarSalonController* ZK_CarSalonController::Instance = nullptr;
ZK_CarSalonController::CarSalonHandler ZK_CarSalonController::OnCarChanged =
    ZK_CarSalonController::CarSalonHandler::WithNoOpHandler();
ZK_CarSalonController::ButtonEvent ZK_CarSalonController::OnBackButton;

ZK_CarSalonController::ZK_CarSalonController()
    : stand_([this](engine::GameObject* car) { ZK_CarFactory_CarLoadedAction(car); }) {}

void ZK_CarSalonController::Awake() {
    Instance = this;
    ZK_GameData::MenuCarIdChanged.Subscribe(this, &ZK_CarSalonController::HandleMenuCarIdChanged);
    OnCarChanged.Subscribe(this, &ZK_CarSalonController::HandleMenuCarIdChanged);
    if (backButton) {
        backToken_ = backButton->onClick.Subscribe([] {
            if (OnBackButton.HasSubscribers()) OnBackButton.Raise();
        });
    }
}

void ZK_CarSalonController::OnDestroy() {
    ZK_GameData::MenuCarIdChanged.Unsubscribe(this, &ZK_CarSalonController::HandleMenuCarIdChanged);
    OnCarChanged.Unsubscribe(this, &ZK_CarSalonController::HandleMenuCarIdChanged);
    if (backButton && backToken_) backButton->onClick.Unsubscribe(backToken_);
    // A newer salon may have taken Instance over in its Awake, and must keep it.
    if (Instance == this) Instance = nullptr;
}

void ZK_CarSalonController::OnEnable() {
    DataManager* data = DataManager::Instance;
    if (!data) return;
    // Comes before the lookup, so that the car in use is the one found and shown.
    if (data->currentlyUsingCar) ZK_GameData::SetMenuCarId(data->currentlyUsingCar->Id());
    const std::string menuCarId = ZK_GameData::MenuCarId();
    if (ZK_CarTemplate* shown = ZK_PlayerData::Instance().GetCarTemplate(menuCarId)) {
        CurrentCarIndex = shown->Index();
        CurrentCarTier = shown->Tier;
        UpdateCar(shown->Id());
    }
    SetTierButtons();
    // Filters by CurrentCarTier, so it must follow the assignment above.
    RefreshCarList();
}

void ZK_CarSalonController::OnDisable() {
    // Without this, a model still on its way would be placed after the panel was disabled.
    stand_.DropPending();
    RemoveCurrentCar();
}

void ZK_CarSalonController::RemoveCurrentCar() {
    if (engine::GameObject* car = CurrentCar.Get()) engine::DestroyImmediate(car);
    CurrentCar.Reset();
}

void ZK_CarSalonController::RefreshCarList() {
    tierCars.clear();
    for (ZK_CarTemplate* car : ZK_PlayerData::Instance().AvaibleCarsList()) {
        if (car && car->Tier == CurrentCarTier) tierCars.push_back(car);
    }
}

void ZK_CarSalonController::SetTierButtons() {
    if (!tiersHolder || !DataManager::Instance) return;
    const std::int32_t open = DataManager::Instance->avaibleChapter;
    const auto& children = tiersHolder->transform()->Children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (auto* button = children[i]->gameObject()->GetComponent<engine::Button>()) {
            // With open at 2, children 0 to 2 respond. The signed comparison lets a negative value
            // close every button.
            button->SetInteractable(static_cast<std::int64_t>(i) <= open);
        }
    }
}

void ZK_CarSalonController::SelectTier(std::int32_t tier) {
    CurrentCarTier = tier;
    RefreshCarList();
    // A tier the catalogue has no car for keeps the car on show.
    if (tierCars.empty()) return;
    CurrentCarIndex = 0;
    OnCarChanged.Raise(tierCars[0]);
    UpdateCar(tierCars[0]->Id());
}

void ZK_CarSalonController::SpawnNextCar() {
    const auto count = static_cast<std::int32_t>(tierCars.size());
    std::int32_t next = CurrentCarIndex + 1;
    // Wraps to the first car. With an empty list next becomes 0, the check below fails and nothing
    // changes.
    if (next > count - 1) next = 0;
    if (next < count) {
        CurrentCarIndex = next;
        UpdateCar(tierCars[next]->Id());
        OnCarChanged.Raise(tierCars[next]);
    }
}

void ZK_CarSalonController::SpawnPrevCar() {
    const auto count = static_cast<std::int32_t>(tierCars.size());
    if (count == 0) return;
    std::int32_t prev = CurrentCarIndex - 1;
    // Also pulls in an index beyond the list: with 3 cars, 0 and 7 both lead to 2.
    if (prev < 0 || prev > count - 1) prev = count - 1;
    CurrentCarIndex = prev;
    UpdateCar(tierCars[prev]->Id());
    OnCarChanged.Raise(tierCars[prev]);
}

void ZK_CarSalonController::UpdateCar(const std::string& CarId) {
    // Clears first, because a model delivered during Request becomes CurrentCar and clearing
    // afterwards would destroy it.
    RemoveCurrentCar();
    stand_.Request(CarId);
}

void ZK_CarSalonController::ZK_CarFactory_CarLoadedAction(engine::GameObject* car) {
    CurrentCar = car;
    PutOnStand(car, SpawnObject.Get());
}

void ZK_CarSalonController::HandleMenuCarIdChanged(ZK_CarTemplate* car) {
    if (CarName && car) CarName->text = car->CarName;
}
