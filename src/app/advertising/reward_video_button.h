#pragma once
// The button that offers a rewarded video for one race ticket, while the
// player has fewer than the maximum. Put it on a Button and bind the
// button's click to ShowRewardedVideo.

#include "engine/core/component.h"

class RewardVideoButton : public engine::Component {
  public:
    void ShowRewardedVideo();
    // What a watched (or not watched) video leads to.
    static void Reward(bool watched);

    void OnEnable() override;
    void OnDestroy() override;
    const char* TypeName() const override { return "RewardVideoButton"; }

  private:
    void SetInteractable(bool interactable);
};
