/*
 * Lets the player step through a car's parts and buy the next level of the chosen one. Awake
 * builds the list of parts from the buttons under partsPanel, and OnEnable takes the menu's car
 * afresh. Every change of choice, language or level ends in UpdatePartInfo, which sets `part` and
 * redraws the panel from it; BuyImprovment then buys for exactly that `part`. Both use
 * upgradeLevel + 1 as the table index of the level on offer.
 */
#include "menu/workshop_manager.h"

#include <string>

#include "data/car_template.h"
#include "data/data_manager.h"
#include "data/game_data.h"
#include "data/player_data.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "menu/shop_words.h"
#include "uikit/x_localization.h"

WorkshopManager::UpgradeBought WorkshopManager::OnUpgradeBought =
    WorkshopManager::UpgradeBought::WithNoOpHandler();

namespace {

// The parts not chosen: a step darker than the chosen one, every colour of
// the glyph still clear on its tile.
constexpr engine::Color kRestingIcon{0.78f, 0.8f, 0.85f, 1.0f};

void SetText(const engine::Ref<engine::Text>& text, std::string value) {
    if (text) text->text = std::move(value);
}

ZK_CarTemplate* MenuCar() {
    if (!DataManager::Instance) return nullptr;
    return ZK_PlayerData::Instance().GetCarTemplate(ZK_GameData::MenuCarId());
}

// The button that holds the price caption; the scene may put it inside the
// buy button or beside it.
engine::Button* PriceButton(const engine::Ref<engine::Text>& priceText) {
    return priceText ? priceText->GetComponentInParent<engine::Button>() : nullptr;
}

// "Level " in the player's language, its space kept whatever the table does.
std::string LevelWord() {
    std::string word = ShopWord("shop.level", WorkshopManager::kLevelPrefix);
    // A table word "Stufe" becomes "Stufe ", so the number added by the caller reads "Stufe 3"; an
    // empty word stays empty.
    if (!word.empty() && word.back() != ' ') word += ' ';
    return word;
}

// The top level is excluded because nothing follows it; within these bounds upgradeLevel + 1 is
// the entry on sale.
bool LevelOnOfferExists(const CarPart* part) {
    return part && part->upgradeLevel >= CarPart::kNoLevel &&
           part->upgradeLevel < CarPart::kMaxLevel;
}

}  // namespace

// Says only that there is a level to sell for an owned car; whether the money reaches is tested
// separately by the callers here.
bool WorkshopManager::HasOffer(const ZK_CarTemplate* car, const CarPart* part) {
    return car && car->CarStatus == ZK_CarTemplate::Status::Bought && LevelOnOfferExists(part);
}

void WorkshopManager::Awake() {
    XLocalization::OnLanguageChanged.Subscribe(this, &WorkshopManager::ShowTextsAgain);
    car = MenuCar();
    currentImprovment = 0;
    improvments.clear();
    if (!partsPanel) return;
    // The order of the children becomes the order in which NextImprovment and PrevImprovment step.
    // A button left out here cannot be chosen through SelectImprovment either.
    for (engine::Transform* child : partsPanel->transform()->Children()) {
        engine::GameObject* button = child->gameObject();
        std::optional<CarPart::PartType> type = CarPart::ParsePartType(button->Name());
        if (!type) {
            engine::Log::Error("WORKSHOP: part button '" + button->Name() +
                               "' is not named after a part type; left out");
            continue;
        }
        Part entry;
        entry.Object = button;
        entry.Image = button->GetComponent<engine::Image>();
        if (entry.Image) entry.Image->color = kRestingIcon;
        entry.Type = *type;
        improvments.push_back(entry);
    }
}

void WorkshopManager::OnDestroy() {
    XLocalization::OnLanguageChanged.Unsubscribe(this, &WorkshopManager::ShowTextsAgain);
}

void WorkshopManager::ShowTextsAgain() {
    if (IsActiveAndEnabled()) UpdatePartInfo();
}

void WorkshopManager::OnEnable() {
    // The menu's car may have changed while the workshop was hidden, so the pointer is fetched
    // again before anything is drawn from it.
    car = MenuCar();
    currentImprovment = 0;
    UpdatePartInfo();
}

void WorkshopManager::ShowNoOffer() {
    SetText(priceText, "");
    SetText(partLevel, "");
    // The caption's button and buyButton may be two different buttons, so both are switched off.
    if (engine::Button* holder = PriceButton(priceText)) holder->SetInteractable(false);
    if (buyButton) buyButton->SetInteractable(false);
}

void WorkshopManager::UpdatePartInfo() {
    if (improvments.empty()) {
        part = nullptr;
        ShowNoOffer();
        return;
    }
    if (currentImprovment < 0 ||
        currentImprovment >= static_cast<std::int32_t>(improvments.size())) {
        currentImprovment = 0;
    }
    const Part& sel = improvments[static_cast<std::size_t>(currentImprovment)];
    if (mainImage) mainImage->sprite = sel.Image ? sel.Image->sprite : nullptr;
    SetText(mainText, PartWord(sel.Type));

    if (engine::EventSystem* events = engine::EventSystem::current()) {
        // Cleared first, so an entry without a button leaves nothing selected rather than the
        // previous part.
        events->SetSelectedGameObject(nullptr);
        if (sel.Object) {
            if (auto* button = sel.Object->GetComponent<engine::Button>()) button->Select();
        }
    }
    for (const Part& entry : improvments) {
        if (entry.Image) entry.Image->color = kRestingIcon;
    }
    if (sel.Image) sel.Image->color = engine::Color::White();

    // Blanked up front, because the code below writes only figures that are not zero and may
    // return before reaching them.
    SetText(engineImprovment, "");
    SetText(gearboxImprovment, "");
    SetText(weightImprovment, "");

    part = car ? car->FindPart(sel.Type) : nullptr;
    if (part && part->upgradeLevel == CarPart::kMaxLevel) {
        SetText(priceText, ShopWord("shop.installed", kInstaled));
        if (engine::Button* holder = PriceButton(priceText)) holder->SetInteractable(false);
        // Levels are stored from 0 but shown from 1, so the installed level reads one higher than
        // its stored number.
        SetText(partLevel, LevelWord() + std::to_string(part->upgradeLevel + 1));
        return;
    }
    // A part the save file lost, or one at a level the tables do not
    // describe, has nothing to sell.
    if (!LevelOnOfferExists(part)) {
        ShowNoOffer();
        return;
    }
    // The entry on sale: a part at upgradeLevel 0 reads entry 1 of each table, and the caption
    // below calls it level 2, hence the + 2 there.
    const auto n = static_cast<std::size_t>(part->upgradeLevel + 1);
    if (part->enginePowerImprovment[n] != 0) {
        SetText(engineImprovment, std::to_string(part->enginePowerImprovment[n]));
    }
    if (part->gearBoxImprovment[n] != 0) {
        SetText(gearboxImprovment, std::to_string(part->gearBoxImprovment[n]));
    }
    if (part->weightImprovment[n] != 0) {
        SetText(weightImprovment, std::to_string(part->weightImprovment[n]));
    }
    SetText(priceText, std::to_string(part->upgradePrices[n]));
    // When the buy button itself holds the caption, this is the same button as buyButton, so the
    // stricter test on money and ownership has to come after it.
    if (engine::Button* holder = PriceButton(priceText)) holder->SetInteractable(true);
    SetText(partLevel, LevelWord() + std::to_string(part->upgradeLevel + 2));
    const bool affordable =
        DataManager::Instance && DataManager::Instance->Money() >= part->upgradePrices[n];
    // Only a car the player owns is upgraded: the catalogue's other cars are
    // on show, not in the garage.
    if (buyButton) buyButton->SetInteractable(affordable && HasOffer(car, part));
}

void WorkshopManager::BuyImprovment() {
    DataManager* data = DataManager::Instance;
    if (!data) return;
    // Tested again here, so a call that does not come from an enabled button cannot buy without an
    // offer or enough money.
    if (HasOffer(car, part) &&
        data->Money() >= part->upgradePrices[static_cast<std::size_t>(part->upgradeLevel + 1)]) {
        // Raised before the stats are worked out and the event is sent, so listeners such as the
        // top strip read the improved car. They run before the price is taken and still see the
        // old balance.
        part->upgradeLevel += 1;
        car->UpdateCarStats();
        OnUpgradeBought.Raise(car);
        // upgradeLevel has already moved, so it now indexes the price tested above: from level 0
        // the test reads entry 1, the level becomes 1 and entry 1 is charged.
        data->AddRemoveMoney(-part->upgradePrices[static_cast<std::size_t>(part->upgradeLevel)]);
        // Runs after the payment, so the next level's button is judged by the money that is left.
        UpdatePartInfo();
    }
    // The level stays installed and paid for whatever the disk says; a
    // failed write is logged and the next save carries it.
    data->SavePurchase();
}

void WorkshopManager::NextImprovment() {
    if (improvments.empty()) return;
    currentImprovment += 1;
    // Wraps round: with four parts, stepping on from index 3 gives 4 and so returns to 0.
    if (currentImprovment >= static_cast<std::int32_t>(improvments.size())) currentImprovment = 0;
    UpdatePartInfo();
}

void WorkshopManager::PrevImprovment() {
    if (improvments.empty()) return;
    currentImprovment -= 1;
    // Stepping back from index 0 gives -1 and lands on the last part, index 3 of four.
    if (currentImprovment < 0)
        currentImprovment = static_cast<std::int32_t>(improvments.size()) - 1;
    UpdatePartInfo();
}

void WorkshopManager::SelectImprovment(engine::GameObject* button) {
    for (std::size_t i = 0; i < improvments.size(); ++i) {
        // Matched by object identity with the buttons gathered in Awake; an unknown button leaves
        // the current choice as it is.
        if (improvments[i].Object == button) {
            currentImprovment = static_cast<std::int32_t>(i);
            UpdatePartInfo();
            return;
        }
    }
}
