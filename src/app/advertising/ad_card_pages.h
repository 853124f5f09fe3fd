#pragma once
// What the interstitial cards say, one after another across runs: the
// content's racing tips in turn, with, every other card, a page of another
// source when one has something to say (the player's own best run, from
// the records). The turn is kept in the preference "ads_card_turn", so a
// player who starts the game again does not see the first tip again.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "data/preference_keys.h"

struct AdCardPage {
    // Texts already in the player's language.
    std::string title;
    std::string body;
};

namespace ad_card_pages {

inline constexpr std::string_view kTurnPrefKey = prefs::kAdsCardTurn.name;

// A page for the card, or none when the source has nothing to say now.
using Source = std::function<std::optional<AdCardPage>()>;

// One source per name; setting a name again replaces its source, an empty
// source removes it.
void SetSource(std::string_view name, Source source);

// What the next card shows: a page of a source, or, when none has one for
// this turn, the tip of this turn's index (the content wraps it round its
// tips). Moves the turn on.
struct Turn {
    std::optional<AdCardPage> page;
    std::int32_t tip = 0;
};
Turn Next();

}  // namespace ad_card_pages
