/*
 * Builds the text of a card about the best recorded run of the menu's current car, filling the
 * marks in a localized sentence with the car, track, time and speed.
 */
#include "strip/best_run_card.h"

#include <string>
#include <vector>

#include "data/car_template.h"
#include "data/game_data.h"
#include "data/player_data.h"
#include "strip/records.h"
#include "strip/screens.h"
#include "uikit/figures.h"
#include "uikit/x_localization.h"

namespace strip {

namespace {

// The search resumes after the inserted text, so a replacement that itself contains the mark is
// not expanded again and the loop ends.
void ReplaceAll(std::string& text, std::string_view mark, const std::string& with) {
    for (std::size_t at = text.find(mark); at != std::string::npos;
         at = text.find(mark, at + with.size())) {
        text.replace(at, mark.size(), with);
    }
}

}  // namespace

std::optional<AdCardPage> BestRunPage() {
    const std::string id = ZK_GameData::MenuCarId();
    const std::vector<const RunEntry*> bests = RecordsBook::Instance().BestsOf(id);
    // The empty test must come first, as `front()` needs an entry; a best run without a
    // quarter-mile time gives no page either.
    if (bests.empty() || !bests.front()->slip.quarterMile) return std::nullopt;
    const RunEntry& best = *bests.front();
    ZK_CarTemplate* car = ZK_PlayerData::Instance().GetCarTemplate(id);
    std::string body = XLocalization::Get("strip.card.best_body");
    ReplaceAll(body, "{car}", car ? car->CarName : id);
    ReplaceAll(body, "{track}", TrackName(best.track));
    ReplaceAll(body, "{time}", figures::SecondsWithUnit(*best.slip.quarterMile));
    ReplaceAll(body, "{speed}",
               best.slip.quarterTrap ? figures::Speed(*best.slip.quarterTrap) : std::string("--"));
    return AdCardPage{XLocalization::Get("strip.card.best_title"), std::move(body)};
}

void InstallBestRunCard() {
    // Registers a function and not a finished page, so each call reads the car and records as they
    // then stand.
    ad_card_pages::SetSource("best run", [] { return BestRunPage(); });
}

}  // namespace strip
