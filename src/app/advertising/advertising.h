#pragma once
// The single advert front-end, alive for the whole run. It starts the SDK
// before its first frame and counts as initialised from then on: the SDK's
// own readiness is asked at every show, and nothing else in the game would
// ever set the flag, which would leave a watched rewarded video without its
// reward.
//
// The rewarded-video outcome goes to the callback set for that video, once:
// the callback is cleared when it is used, so a stray second result (or one
// after its button has gone) grants nothing.

#include <functional>
#include <memory>
#include <string_view>

#include "app/advertising/advertising_sdk.h"
#include "app/advertising/i_advertising.h"
#include "engine/core/component.h"

class Advertising : public engine::Component, public IAdvertising {
  public:
    static constexpr std::string_view kGameId = "shiftpoint-local";

    static Advertising* instance;
    static bool IsInitialized;

    std::function<void(bool)> OnRewardedVideoAction;

    // The SDK in use; the local provider unless one was set before Start.
    void SetSdk(std::unique_ptr<AdvertisingSdk> sdk);
    AdvertisingSdk* Sdk() const { return sdk_.get(); }

    bool IsRewardedVideoReady() const override;
    bool IsInterstitialReady() const override;
    void ShowRewardedVideo() override;
    void ShowInterstitial() override;
    void SetOnRewardedVideoAction(std::function<void(bool)> callback) override;
    void RequestInterstitial() override {}
    void RequestRewardedVideo() override {}

    // As SetOnRewardedVideoAction, remembering who set it so that only they
    // can take it back (ClearOnRewardedVideoAction).
    void SetOnRewardedVideoAction(std::function<void(bool)> callback, const void* owner);
    void ClearOnRewardedVideoAction(const void* owner);

    void OnHandleShowResult(ShowResult result);

    void HideBanner() {}
    void LoadBanner() {}
    void ShowBanner() {}
    void BannerLoadedEvent() {}
    void InterstitialAdClosedEvent() {}
    void RewardedVideoAdClosedEvent() {}

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    const char* TypeName() const override { return "Advertising"; }

  private:
    bool Ready(std::string_view placement) const;

    std::unique_ptr<AdvertisingSdk> sdk_;
    const void* callbackOwner_ = nullptr;
};
