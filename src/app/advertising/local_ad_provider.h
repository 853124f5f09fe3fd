#pragma once
// The advertising SDK the game ships: no network, no third party. Showing a
// placement puts up the game's own card (the prefabs "Adverts/Interstitial"
// and "Adverts/Rewarded", built by the content), which reports its result
// when it closes. One card at a time: a show asked for while one is up, or
// on its way, fails at once.
//
// The rewarded video is always ready once initialised. The interstitial
// behaves as a network's fill would, with the player in mind: it is ready
// after every third race the game has counted (racesCounted), never right
// after the tutorial race (tutorialRace), and never twice for one count.
// Asked for at the finish, its card comes up kInterstitialDelay seconds of
// real time later, so the result screen is seen first; a player who leaves
// the race before then is not shown it.

#include <cstdint>
#include <functional>
#include <string_view>

#include "app/advertising/advertising_sdk.h"
#include "engine/core/object.h"

class AdCard;

class LocalAdProvider final : public AdvertisingSdk {
  public:
    static constexpr std::string_view kInterstitialPrefab = "Adverts/Interstitial";
    static constexpr std::string_view kRewardedPrefab = "Adverts/Rewarded";
    static constexpr float kInterstitialDelay = 2.0f;  // seconds of real time
    static constexpr std::int32_t kRacesPerInterstitial = 3;

    // The races counted for adverts so far; with none set the interstitial
    // is never ready.
    std::function<std::int32_t()> racesCounted;
    // Whether the race that just ended was the tutorial race.
    std::function<bool()> tutorialRace;

    void Initialize(std::string_view gameId) override;
    bool IsInitialized() const override { return initialized_; }
    bool IsSupported() const override { return true; }
    bool IsReady(std::string_view placement) const override;
    void Show(std::string_view placement, ResultCallback onResult = nullptr) override;

    // The card on screen, if any; one still waiting to come up is not.
    AdCard* ShownCard() const;
    // The card asked for and not yet up, if any.
    AdCard* PendingCard() const;

  private:
    bool InterstitialFilled() const;

    bool initialized_ = false;
    engine::Ref<AdCard> shown_;
    // The count the last interstitial was shown at.
    std::int32_t lastInterstitialAt_ = 0;
};
