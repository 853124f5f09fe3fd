#pragma once
// The strip across the top of the menu: money, tickets as count/max, the
// chosen car's name, tier and rating, and the settings button. It owns no
// data; it follows the events of whatever changes those values, also while
// it is hidden.

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class ZK_CarTemplate;

class TopPanelUI : public engine::Component {
  public:
    // Starts with one do-nothing handler, so raising it is always safe.
    static engine::Event<> ButtonSettingsClicked;

    engine::Ref<engine::Text> Tickets;
    engine::Ref<engine::Text> Money;
    engine::Ref<engine::Text> CarRating;
    engine::Ref<engine::Text> CarName;
    engine::Ref<engine::Text> CarTier;
    engine::Ref<engine::Text> GarageCarName;
    // Shown instead of the car's name, tier and rating while the player owns
    // no car: words that say where to get one, not blank figures.
    engine::Ref<engine::GameObject> NoCarLine;
    engine::Ref<engine::GameObject> TierCaption;
    engine::Ref<engine::GameObject> RatingCaption;
    // Kept as the scene gives them.
    engine::Ref<engine::Text> Wins;
    engine::Ref<engine::Text> PlayerName;
    engine::Ref<engine::Image> PlayerAvatar;

    void ButtonSettingsHandler();
    void UpdateMoney();
    void UpdateWins() {}
    void UpdateTickets(std::int32_t tickets);
    void UpdateMaxTickets(std::int32_t max);
    void HandleMenuCarIdChanged(ZK_CarTemplate* car);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;
    const char* TypeName() const override { return "TopPanelUI"; }

  private:
    void ShowCarLine(bool owned);
    void ShowTickets(std::int32_t tickets, std::int32_t max);
    bool moneySubscribed_ = false;
};
