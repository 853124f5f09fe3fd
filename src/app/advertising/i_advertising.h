#pragma once
// The advert front-end as the rest of the game sees it.

#include <functional>

class IAdvertising {
  public:
    virtual ~IAdvertising() = default;
    virtual bool IsRewardedVideoReady() const = 0;
    virtual bool IsInterstitialReady() const = 0;
    virtual void ShowRewardedVideo() = 0;
    virtual void ShowInterstitial() = 0;
    virtual void SetOnRewardedVideoAction(std::function<void(bool)> callback) = 0;
    virtual void RequestInterstitial() = 0;
    virtual void RequestRewardedVideo() = 0;
};
