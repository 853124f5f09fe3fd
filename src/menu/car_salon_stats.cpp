#include "menu/car_salon_stats.h"

#include <string>

#include "data/car_template.h"
#include "data/cars_data.h"
#include "data/data_manager.h"
#include "data/game_data.h"
#include "data/player_data.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "menu/car_salon_controller.h"
#include "menu/shop_words.h"
#include "uikit/x_localization.h"

ZK_CarSalonStats::CarEvent ZK_CarSalonStats::OnCarBought;

namespace {

float Fill(std::int32_t value, std::int32_t max) {
    return static_cast<float>(value) / static_cast<float>(max);
}

void SetText(const engine::Ref<engine::Text>& text, std::string value) {
    if (text) text->text = std::move(value);
}

void SetFill(const engine::Ref<engine::Image>& image, float amount) {
    if (image) image->SetFillAmount(amount);
}

}  // namespace

std::int32_t ZK_CarSalonStats::Mark(std::int32_t engine, std::int32_t gearBox,
                                    std::int32_t weight) {
    // In 64 bits so that absurd save-file figures cannot overflow; the
    // catalogue's own figures give the same result either way.
    const std::int64_t sum = std::int64_t{engine} + gearBox - weight / 1000;
    return static_cast<std::int32_t>(sum / 3);
}

void ZK_CarSalonStats::Awake() {
    ZK_GameData::MenuCarIdChanged.Subscribe(this, &ZK_CarSalonStats::HandleMenuCarIdChanged);
    ZK_CarSalonController::OnCarChanged.Subscribe(this, &ZK_CarSalonStats::HandleMenuCarIdChanged);
    XLocalization::OnLanguageChanged.Subscribe(this, &ZK_CarSalonStats::ShowTextsAgain);
}

void ZK_CarSalonStats::OnDestroy() {
    ZK_GameData::MenuCarIdChanged.Unsubscribe(this, &ZK_CarSalonStats::HandleMenuCarIdChanged);
    ZK_CarSalonController::OnCarChanged.Unsubscribe(this,
                                                    &ZK_CarSalonStats::HandleMenuCarIdChanged);
    XLocalization::OnLanguageChanged.Unsubscribe(this, &ZK_CarSalonStats::ShowTextsAgain);
}

void ZK_CarSalonStats::ShowTextsAgain() {
    // The button's caption is a word of the player's language.
    if (IsActiveAndEnabled() && currentCar) HandleMenuCarIdChanged(currentCar);
}

void ZK_CarSalonStats::OnEnable() {
    if (!DataManager::Instance) return;
    HandleMenuCarIdChanged(ZK_PlayerData::Instance().GetCarTemplate(ZK_GameData::MenuCarId()));
}

void ZK_CarSalonStats::HandleMenuCarIdChanged(ZK_CarTemplate* car) {
    if (!car) return;
    currentCar = car;
    SetText(EngineValue, std::to_string(car->BasicEngineValue));
    SetFill(EngineSliderValue, Fill(car->BasicEngineValue, car->MaxEngineValue));
    SetText(GearValue, std::to_string(car->BasicGearBoxValue));
    SetFill(GearSliderValue, Fill(car->BasicGearBoxValue, car->MaxGearBoxValue));
    SetText(GripValue, std::to_string(car->FakeWeight));
    SetFill(GripSliderValue, Fill(car->FakeWeight, car->MaxWeightValue));
    SetText(MarkValue,
            std::to_string(Mark(car->BasicEngineValue, car->BasicGearBoxValue, car->FakeWeight)));

    bool interactable = false;
    if (car->CarStatus == ZK_CarTemplate::Status::Bought) {
        const bool inUse = ZK_GameData::MenuCarId() == car->Id();
        SetText(CarPrice, inUse ? ShopWord("shop.in_usage", kInUsage)
                                : ShopWord("shop.use_car", kUseThisCar));
        interactable = !inUse;
    } else {
        SetText(CarPrice, std::to_string(car->Price));
        interactable = DataManager::Instance && DataManager::Instance->Money() >= car->Price;
    }
    if (BuyCarButton) BuyCarButton->SetInteractable(interactable);
}

void ZK_CarSalonStats::HandleBuyButton() {
    DataManager* data = DataManager::Instance;
    if (!currentCar || !data) return;
    ZK_CarTemplate* car = currentCar;
    if (car->CarStatus == ZK_CarTemplate::Status::Bought) {
        if (ZK_GameData::MenuCarId() != car->Id()) ZK_GameData::SetMenuCarId(car->Id());
    } else {
        // The button is the usual gate, but a click that reaches the handler
        // another way must not buy on credit.
        if (data->Money() < car->Price) return;
        data->AddRemoveMoney(-car->Price);
        car->CarStatus = ZK_CarTemplate::Status::Bought;
        for (const auto& entry : data->CarsData().cars) {
            if (entry && entry->Id() == car->Id()) {
                entry->CarStatus = ZK_CarTemplate::Status::Bought;
                break;
            }
        }
        ZK_GameData::SetPlayerCarId(car->Id());
        ZK_GameData::SetMenuCarId(car->Id());
        ZK_PlayerData::Instance()._BoughtCars.Add(car->Id(), car);
        if (OnCarBought.HasSubscribers()) OnCarBought.Raise();
    }
    // The purchase is made in memory whatever the disk says: a failed write
    // is logged (and shown by the save notice) and the next save tries again,
    // so the money is never taken twice nor given back.
    data->SavePurchase();
}
