/*
 * Puts a question between a shop button's click and the purchase behind it, and shows how much
 * money is missing when the price is out of reach. A click reads the current offer and hands the
 * dialog two functions, one for the words and one for the purchase, which it holds until the
 * answer. Confirming runs the purchase; cancelling drops it. The words come from patterns in the
 * player's language with their slots filled in.
 */
#include "menu/purchase_question.h"

#include <utility>

#include "data/data_manager.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "menu/shop_words.h"
#include "uikit/x_localization.h"

namespace {

std::string Fill(std::string pattern, std::string_view slot, std::string_view value) {
    // Replaces the first occurrence only; a pattern without the slot comes back unchanged.
    const std::size_t at = pattern.find(slot);
    if (at != std::string::npos) pattern.replace(at, slot.size(), value);
    return pattern;
}

std::string Price(std::int64_t value) {
    return PurchaseQuestion::GroupDigits(value, ShopWord("shop.confirm.thousands", ","));
}

}  // namespace

void PurchaseDialog::Awake() {
    XLocalization::OnLanguageChanged.Subscribe(this, &PurchaseDialog::ShowWords);
}

void PurchaseDialog::OnDestroy() {
    XLocalization::OnLanguageChanged.Unsubscribe(this, &PurchaseDialog::ShowWords);
}

// Asking again replaces a question still open. The words are kept as a function, not as text, so a
// language change can build them anew.
void PurchaseDialog::Ask(std::function<std::string()> words, std::function<void()> purchase) {
    words_ = std::move(words);
    purchase_ = std::move(purchase);
    ShowWords();
    if (panel) panel->SetActive(true);
}

void PurchaseDialog::ShowWords() {
    // The language can change while no question stands; words_ is empty then and the old text is
    // left alone.
    if (question && words_) question->text = words_();
}

bool PurchaseDialog::Asking() const { return static_cast<bool>(purchase_); }

void PurchaseDialog::Confirm() {
    // Taken first: a second click on Buy, or a purchase that asks again,
    // never buys twice.
    std::function<void()> purchase = std::exchange(purchase_, nullptr);
    // Cleared and hidden before the purchase runs, so a purchase that asks again keeps its new
    // question on screen.
    words_ = nullptr;
    if (panel) panel->SetActive(false);
    if (purchase) purchase();
}

void PurchaseDialog::Cancel() {
    purchase_ = nullptr;
    words_ = nullptr;
    if (panel) panel->SetActive(false);
}

void PurchaseQuestion::Click() {
    const std::optional<Offer> now = offer ? offer() : std::nullopt;
    // Without an offer or a dialog there is nothing to ask, so the click goes straight to the
    // purchase.
    if (!now || !dialog) {
        if (purchase) purchase();
        return;
    }
    // A button the money does not reach is off, so this comes only from a
    // click that found its way round it: the shop's own call refuses it.
    const DataManager* data = DataManager::Instance;
    if (!data || data->Money() < now->price) {
        if (purchase) purchase();
        return;
    }
    // The question keeps the offer as it was asked; the purchase call reads
    // the shop as it is, which nothing changes while the question stands.
    dialog->Ask([asked = *now] { return QuestionWords(asked); }, purchase);
}

void PurchaseQuestion::LateUpdate() {
    engine::Text* words = shortfall.Get();
    if (!words) return;
    const std::optional<Offer> now = offer ? offer() : std::nullopt;
    const DataManager* data = DataManager::Instance;
    // Money equal to the price is enough: at a price of 500, 500 shows nothing and 499 shows 1
    // short.
    const bool short_ = now && data && data->Money() < now->price;
    if (words->gameObject()->activeSelf() != short_) words->gameObject()->SetActive(short_);
    if (!short_) return;
    // Built anew on each pass, so it follows both money and language without subscribing to
    // either.
    std::string text = ShortfallWords(now->price - data->Money());
    if (words->text != text) words->text = std::move(text);
}

std::string PurchaseQuestion::GroupDigits(std::int64_t value, std::string_view separator) {
    const bool negative = value < 0;
    // Negated as unsigned, because the lowest 64-bit value has no positive signed counterpart.
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    const std::string digits = std::to_string(magnitude);
    std::string out;
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        // A separator goes in wherever a multiple of three digits remains: 1234567 has seven, so
        // at i = 1 and i = 4, giving 1,234,567.
        if (i > 0 && (n - i) % 3 == 0) out += separator;
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

std::string PurchaseQuestion::QuestionWords(const Offer& offer) {
    std::string words = ShopWord("shop.confirm.question", "Buy {what} for {price}?");
    words = Fill(std::move(words), "{what}", offer.what);
    return Fill(std::move(words), "{price}", Price(offer.price));
}

std::string PurchaseQuestion::ShortfallWords(std::int64_t missing) {
    return Fill(ShopWord("shop.confirm.short", "Not enough money: {price} short"), "{price}",
                Price(missing));
}

std::string PurchaseQuestion::PartLevelWords(std::string_view part, int level) {
    std::string words = ShopWord("shop.confirm.part", "{part} level {level}");
    words = Fill(std::move(words), "{part}", part);
    return Fill(std::move(words), "{level}", std::to_string(level));
}
