#pragma once
// The advertising SDK the game ships: no network, no third party. Both
// placements are always ready once initialised; showing one puts up the
// game's own card (the prefabs "Adverts/Interstitial" and
// "Adverts/Rewarded", built by the content), which survives scene loads and
// reports its result when it closes. One card at a time: a show asked for
// while one is up fails at once.

#include <string_view>

#include "app/advertising/advertising_sdk.h"
#include "engine/core/object.h"

class AdCard;

class LocalAdProvider final : public AdvertisingSdk {
  public:
    static constexpr std::string_view kInterstitialPrefab = "Adverts/Interstitial";
    static constexpr std::string_view kRewardedPrefab = "Adverts/Rewarded";

    void Initialize(std::string_view gameId) override;
    bool IsInitialized() const override { return initialized_; }
    bool IsSupported() const override { return true; }
    bool IsReady(std::string_view placement) const override;
    void Show(std::string_view placement, ResultCallback onResult = nullptr) override;

    // The card on screen, if any.
    AdCard* ShownCard() const { return shown_.Get(); }

  private:
    bool initialized_ = false;
    engine::Ref<AdCard> shown_;
};
