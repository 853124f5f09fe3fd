#pragma once
// A full-screen advert card of the game's own, standing in for a video: the
// interstitial can be closed once kInterstitialCloseDelay seconds have
// passed; the rewarded card runs kRewardedDuration seconds with a progress
// bar, and can be skipped. Times are real time, so a card shown over a
// frozen result screen still counts down.
//
// A card may be asked to wait before it comes up (Begin's delay): until
// then it shows nothing, takes no clicks and belongs to the scene it was
// asked in, so leaving that scene drops it. Once up it survives scene
// loads.
//
// The card reports one result, once: Finished when watched (or closed), Skipped when
// skipped, Failed when it goes away before either.

#include <functional>

#include "app/advertising/advertising_sdk.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

class AdCard : public engine::Component {
  public:
    enum class Kind { Interstitial, Rewarded };

    static constexpr float kInterstitialCloseDelay = 3.0f;  // seconds of real time
    static constexpr float kRewardedDuration = 5.0f;        // seconds of real time

    Kind kind = Kind::Interstitial;
    engine::Ref<engine::Button> closeButton;  // interstitial
    engine::Ref<engine::Button> skipButton;   // rewarded
    engine::Ref<engine::Image> progressBar;   // rewarded: filled image
    engine::Ref<engine::Text> countdownText;  // seconds left before closing or the reward

    // Comes up after `delay` seconds of real time (at once for 0).
    void Begin(AdvertisingSdk::ResultCallback onResult, float delay = 0.0f);
    void Close();
    void Skip();
    // Seconds since the card came up.
    float Elapsed() const { return elapsed_; }
    bool Presented() const { return waiting_ <= 0.0f; }
    bool Done() const { return done_; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    const char* TypeName() const override { return "AdCard"; }

  private:
    void Finish(ShowResult result);
    void Refresh();
    void Present();
    void ShowContent(bool shown);

    AdvertisingSdk::ResultCallback onResult_;
    float elapsed_ = 0.0f;
    float waiting_ = 0.0f;
    int shownSeconds_ = -1;
    bool done_ = false;
};
