#pragma once
// Asks once before the shop spends money: "Buy Engine level 2 for 8,625?"
// with Buy and Cancel, and says in words when the money does not reach. It
// stands in front of a shop's own purchase call and changes nothing of it:
// the salon and the workshop buy exactly as they did, after a yes.
//
// One PurchaseDialog (the question on screen) serves every shop; each shop's
// buy button has a PurchaseQuestion that knows what that button would buy.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class PurchaseDialog : public engine::Component {
  public:
    engine::Ref<engine::GameObject> panel;  // hidden while nothing is asked
    engine::Ref<engine::Text> question;

    // Shows the question `words` gives (asked again when the language
    // changes); `purchase` runs once if the player says yes.
    void Ask(std::function<std::string()> words, std::function<void()> purchase);
    void Confirm();
    void Cancel();
    bool Asking() const;

    void Awake() override;
    void OnDestroy() override;
    const char* TypeName() const override { return "PurchaseDialog"; }

  private:
    void ShowWords();
    std::function<std::string()> words_;
    std::function<void()> purchase_;
};

class PurchaseQuestion : public engine::Component {
  public:
    struct Offer {
        std::string what;  // "Engine level 2", a car's name
        std::int64_t price = 0;
    };

    // What the button buys now; nothing when it buys nothing (the car is
    // owned, the part fully installed): a click then goes straight through.
    std::function<std::optional<Offer>()> offer;
    // The shop's own purchase call.
    std::function<void()> purchase;
    engine::Ref<PurchaseDialog> dialog;
    // On the shop's card: the words for money that does not reach.
    engine::Ref<engine::Text> shortfall;

    // The buy button's click: asks first when the click spends money.
    void Click();

    void LateUpdate() override;
    const char* TypeName() const override { return "PurchaseQuestion"; }

    // 8625 -> "8,625" with the separator ",", "8.625" with ".".
    static std::string GroupDigits(std::int64_t value, std::string_view separator);
    // The question and the shortfall in the player's language.
    static std::string QuestionWords(const Offer& offer);
    static std::string ShortfallWords(std::int64_t missing);
    // "Engine level 2".
    static std::string PartLevelWords(std::string_view part, int level);
};
