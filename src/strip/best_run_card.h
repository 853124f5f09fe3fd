#pragma once
// A page for the interstitial cards: the player's own best quarter mile in
// the car in use, from the records, so some cards speak of the player's
// driving rather than of the game.

#include <optional>

#include "app/advertising/ad_card_pages.h"

namespace strip {

// The page, or none while the car in use has no run on record.
std::optional<AdCardPage> BestRunPage();
// Hands the page to the advert cards.
void InstallBestRunCard();

}  // namespace strip
