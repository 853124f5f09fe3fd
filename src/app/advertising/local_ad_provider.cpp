/*
 * Show checks IsReady, instantiates the placement's card prefab and hands the callback to the
 * card's Begin; a refused show reports Failed before it returns. The shown_ reference ties the
 * calls together: while it holds a card, further shows fail, and ShownCard and PendingCard tell by
 * Presented() which stage that card is in.
 */
#include "app/advertising/local_ad_provider.h"

#include <string>

#include "app/advertising/ad_card.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"

void LocalAdProvider::Initialize(std::string_view /*gameId*/) { initialized_ = true; }

bool LocalAdProvider::InterstitialFilled() const {
    if (!racesCounted) return false;
    const std::int32_t races = racesCounted();
    // Counts 3 and 6 pass, 0, 4 and 5 do not; after a show at 3, the next chance is 6.
    if (races <= 0 || races % kRacesPerInterstitial != 0 || races == lastInterstitialAt_) {
        return false;
    }
    return !(tutorialRace && tutorialRace());
}

bool LocalAdProvider::IsReady(std::string_view placement) const {
    if (!initialized_) return false;
    if (placement == kRewardedVideoPlacement) return true;
    return placement == kInterstitialPlacement && InterstitialFilled();
}

AdCard* LocalAdProvider::ShownCard() const {
    AdCard* card = shown_.Get();
    return card && card->Presented() ? card : nullptr;
}

AdCard* LocalAdProvider::PendingCard() const {
    AdCard* card = shown_.Get();
    return card && !card->Presented() ? card : nullptr;
}

void LocalAdProvider::Show(std::string_view placement, ResultCallback onResult) {
    // Holds onResult by reference, so it must run before the callback is moved into Begin.
    auto fail = [&onResult] {
        if (onResult) onResult(ShowResult::Failed);
    };
    if (!IsReady(placement) || shown_) return fail();
    const bool rewarded = placement == kRewardedVideoPlacement;
    const std::string_view path = rewarded ? kRewardedPrefab : kInterstitialPrefab;
    auto prefab =
        engine::Resources::Exists(path) ? engine::Resources::Load<engine::Prefab>(path) : nullptr;
    if (!prefab) {
        engine::Log::Warning("[ADS] no advert card at \"" + std::string(path) + "\"");
        return fail();
    }
    engine::GameObject* object = engine::Instantiate(*prefab);
    AdCard* card = object->GetComponentInChildren<AdCard>(true);
    if (!card) {
        engine::Log::Warning("[ADS] advert card \"" + std::string(path) + "\" has no AdCard");
        // Without this the useless instance would stay in the world, as shown_ does not refer to
        // it yet.
        engine::Destroy(object);
        return fail();
    }
    card->kind = rewarded ? AdCard::Kind::Rewarded : AdCard::Kind::Interstitial;
    shown_ = card;
    // Noted only once a card exists, so a missing prefab does not use up this count.
    if (!rewarded && racesCounted) lastInterstitialAt_ = racesCounted();
    card->Begin(std::move(onResult), rewarded ? 0.0f : kInterstitialDelay);
}
