/*
 * Keeps the menu's top strip in step with money, tickets and the chosen car by listening to static
 * events. Awake subscribes to the car, upgrade and ticket events, Start adds the money event, and
 * OnDestroy takes all of them back. A change of car and a bought upgrade share one handler, since
 * both can alter the figures shown for the car.
 */
#include "menu/top_panel_ui.h"

#include <cstdio>
#include <string>

#include "data/car_template.h"
#include "data/data_manager.h"
#include "data/game_data.h"
#include "data/player_data.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "menu/bot_panel_ui_new.h"
#include "menu/workshop_manager.h"

engine::Event<> TopPanelUI::ButtonSettingsClicked = engine::Event<>::WithNoOpHandler();

void TopPanelUI::Awake() {
    ZK_GameData::MenuCarIdChanged.Subscribe(this, &TopPanelUI::HandleMenuCarIdChanged);
    WorkshopManager::OnUpgradeBought.Subscribe(this, &TopPanelUI::HandleMenuCarIdChanged);
    ZK_PlayerData::OnTicketsValueChanged.Subscribe(this, &TopPanelUI::UpdateTickets);
    ZK_PlayerData::OnMaxTicketsValueChanged.Subscribe(this, &TopPanelUI::UpdateMaxTickets);
}

void TopPanelUI::OnEnable() {
    // The money event is followed only from Start on, so each showing reads the balance itself.
    UpdateMoney();
    if (DataManager::Instance && DataManager::Instance->currentlyUsingCar) {
        HandleMenuCarIdChanged(DataManager::Instance->currentlyUsingCar);
    } else {
        ShowCarLine(false);
    }
}

void TopPanelUI::Start() {
    ShowTickets(ZK_PlayerData::Instance().MultiplayerTickets(), ZK_PlayerData::MAX_TICKETS());
    DataManager::OnMoneyAdded.Subscribe(this, &TopPanelUI::UpdateMoney);
    moneySubscribed_ = true;
}

void TopPanelUI::OnDestroy() {
    ZK_GameData::MenuCarIdChanged.Unsubscribe(this, &TopPanelUI::HandleMenuCarIdChanged);
    WorkshopManager::OnUpgradeBought.Unsubscribe(this, &TopPanelUI::HandleMenuCarIdChanged);
    ZK_PlayerData::OnTicketsValueChanged.Unsubscribe(this, &TopPanelUI::UpdateTickets);
    ZK_PlayerData::OnMaxTicketsValueChanged.Unsubscribe(this, &TopPanelUI::UpdateMaxTickets);
    // Start makes this subscription, so it is removed only if Start has run; those made in Awake
    // need no flag.
    if (moneySubscribed_) DataManager::OnMoneyAdded.Unsubscribe(this, &TopPanelUI::UpdateMoney);
}

void TopPanelUI::ButtonSettingsHandler() { ButtonSettingsClicked.Raise(); }

void TopPanelUI::UpdateMoney() {
    if (!Money || !DataManager::Instance) return;
    Money->text = std::to_string(DataManager::Instance->Money());
}

void TopPanelUI::UpdateTickets(std::int32_t tickets) {
    ShowTickets(tickets, ZK_PlayerData::MAX_TICKETS());
}

void TopPanelUI::UpdateMaxTickets(std::int32_t /*max*/) {
    // The argument is ignored: both numbers are read again, so the pair shown belongs together.
    ShowTickets(ZK_PlayerData::Instance().MultiplayerTickets(), ZK_PlayerData::MAX_TICKETS());
}

void TopPanelUI::ShowTickets(std::int32_t tickets, std::int32_t max) {
    if (!Tickets) return;
    // Rewritten only on a change: the countdown reads the tickets, and so
    // raises this, every frame.
    char buffer[32];
    // Two 32-bit numbers take at most 11 characters each, 23 with the slash, so the text fits the
    // buffer and n is its full length.
    const int n = std::snprintf(buffer, sizeof buffer, "%d/%d", tickets, max);
    if (Tickets->text.compare(0, std::string::npos, buffer, static_cast<std::size_t>(n)) != 0) {
        Tickets->text.assign(buffer, static_cast<std::size_t>(n));
    }
}

void TopPanelUI::ShowCarLine(bool owned) {
    auto show = [](engine::GameObject* o, bool shown) {
        // Objects already in the wanted state are left alone, so a repeated event does not switch
        // them again.
        if (o && o->activeSelf() != shown) o->SetActive(shown);
    };
    show(NoCarLine.Get(), !owned);
    show(TierCaption.Get(), owned);
    show(RatingCaption.Get(), owned);
}

void TopPanelUI::HandleMenuCarIdChanged(ZK_CarTemplate* car) {
    // A null car leaves the strip as it was.
    if (!car) return;
    ShowCarLine(car->CarStatus == ZK_CarTemplate::Status::Bought);
    if (car->CarStatus == ZK_CarTemplate::Status::Bought) {
        if (CarName) CarName->text = car->CarName;
        if (GarageCarName) GarageCarName->text = car->CarName;
        if (CarTier) CarTier->text = std::to_string(car->Tier);
        // The same figure as the stats panel beside it, from the weight the
        // menu shows: one car, one rating.
        if (CarRating) {
            CarRating->text =
                std::to_string(CarMark(car->EngineValue, car->GearBoxValue, car->FakeWeight));
        }
    } else {
        if (CarName) CarName->text.clear();
        if (CarTier) CarTier->text.clear();
        if (CarRating) CarRating->text.clear();
        // The garage caption names a car on show even when it is not owned, unlike the strip's own
        // name, tier and rating, which are blanked.
        if (GarageCarName) GarageCarName->text = car->CarName;
    }
}
