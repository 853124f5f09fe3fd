/*
 * Writes a menu car's engine, gearbox and weight figures into three labels each time the menu car
 * changes, and shows or hides the panel object on request.
 */
#include "menu/bot_panel_ui.h"

#include <string>

#include "data/car_template.h"
#include "data/game_data.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"

void BotPanelUI::Awake() {
    ZK_GameData::MenuCarIdChanged.Subscribe(this, &BotPanelUI::HandleMenuCarIdChanged);
}

void BotPanelUI::OnDestroy() {
    ZK_GameData::MenuCarIdChanged.Unsubscribe(this, &BotPanelUI::HandleMenuCarIdChanged);
}

void BotPanelUI::HandleMenuCarIdChanged(ZK_CarTemplate* car) {
    // A null car leaves the last figures standing; below, a label that is not set is skipped.
    if (!car) return;
    if (EngineValue) EngineValue->text = std::to_string(car->EngineValue);
    if (GearValue) GearValue->text = std::to_string(car->GearBoxValue);
    if (GripValue) GripValue->text = std::to_string(car->WeightValue);
}

void BotPanelUI::ShowTopPanel() {
    if (BotPanel) BotPanel->SetActive(true);
}

void BotPanelUI::HideTopPanel() {
    if (BotPanel) BotPanel->SetActive(false);
}
