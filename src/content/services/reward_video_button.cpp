/*
 * Makes a labelled service button that starts a rewarded video when clicked, and returns its
 * rectangle for the caller to place.
 */
#include "content/services/reward_video_button.h"

#include "app/advertising/reward_video_button.h"
#include "content/services/services_ui.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"

namespace content {

// Wide enough for the German caption on one line.
engine::RectTransform* BuildRewardVideoButton(engine::Transform* parent) {
    using namespace services;
    engine::Button* button = MakeServiceButton("RewardVideoButton", parent, {0.5f, 0.5f}, {440, 80},
                                               {}, "ads.watch_for_ticket", kNitro, 22);
    auto* reward = button->gameObject()->AddComponent<RewardVideoButton>();
    // The handler keeps a raw pointer, which works because the component sits on the button's own
    // object and goes with it.
    button->onClick.Subscribe([reward] { reward->ShowRewardedVideo(); });
    return button->gameObject()->GetComponent<engine::RectTransform>();
}

}  // namespace content
