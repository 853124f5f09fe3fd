#pragma once
// The game's own advert cards, registered as the prefabs the local advert
// provider shows: "Adverts/Interstitial", a racing tip the player closes
// after a few seconds, and "Adverts/Rewarded", a short animated card with a
// progress bar and a skip button.

#include <string_view>

namespace content {

// How many racing tips the cards take turns with.
inline constexpr int kRacingTipCount = 7;

void RegisterAdvertCards();

// The language key of tip `index` (taken modulo the tip count).
std::string_view RacingTipKey(int index);

}  // namespace content
