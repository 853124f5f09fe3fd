/*
 * One handler redraws the whole panel from the car it is given. Two events feed it between Awake
 * and OnDestroy, and OnEnable calls it directly with the current menu car, so a panel just shown
 * need not wait for an event. The grip row and the mark both read FakeWeight.
 */
#include "menu/bot_panel_ui_new.h"

#include <string>

#include "data/car_template.h"
#include "data/game_data.h"
#include "data/player_data.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "menu/workshop_manager.h"

// With 300, 200 and 1500 the weight counts as 1, so the mark is 499 / 3 = 166.
int CarMark(int engineValue, int gearBoxValue, int weight) {
    return (engineValue + gearBoxValue - weight / 1000) / 3;
}

namespace {

// Cast before dividing: 150 of 200 gives 0.75, where integer division would give 0.
float Share(std::int32_t value, std::int32_t max) {
    return static_cast<float>(value) / static_cast<float>(max);
}

void Show(const engine::Ref<engine::Text>& text, std::int32_t value) {
    if (text) text->text = std::to_string(value);
}

void Fill(const engine::Ref<engine::Image>& image, float amount) {
    if (image) image->SetFillAmount(amount);
}

}  // namespace

void BotPanelUI_new::Awake() {
    ZK_GameData::MenuCarIdChanged.Subscribe(this, &BotPanelUI_new::HandleMenuCarIdChanged);
    WorkshopManager::OnUpgradeBought.Subscribe(this, &BotPanelUI_new::HandleMenuCarIdChanged);
}

void BotPanelUI_new::OnDestroy() {
    ZK_GameData::MenuCarIdChanged.Unsubscribe(this, &BotPanelUI_new::HandleMenuCarIdChanged);
    WorkshopManager::OnUpgradeBought.Unsubscribe(this, &BotPanelUI_new::HandleMenuCarIdChanged);
}

void BotPanelUI_new::OnEnable() {
    HandleMenuCarIdChanged(ZK_PlayerData::Instance().GetCarTemplate(ZK_GameData::MenuCarId()));
}

void BotPanelUI_new::HandleMenuCarIdChanged(ZK_CarTemplate* car) {
    // OnEnable passes its lookup result on unchecked, so a null ends here and the panel keeps what
    // it showed.
    if (!car) return;
    Show(EngineValue, car->EngineValue);
    Fill(EngineSliderValue, Share(car->EngineValue, car->MaxEngineValue));
    Show(GearValue, car->GearBoxValue);
    Fill(GearSliderValue, Share(car->GearBoxValue, car->MaxGearBoxValue));
    Show(GripValue, car->FakeWeight);
    Fill(GripSliderValue, Share(car->FakeWeight, car->MaxWeightValue));
    Show(MarkValue, CarMark(car->EngineValue, car->GearBoxValue, car->FakeWeight));
}

void BotPanelUI_new::ShowTopPanel() {
    if (BotPanel) BotPanel->SetActive(true);
}

void BotPanelUI_new::HideTopPanel() {
    if (BotPanel) BotPanel->SetActive(false);
}
