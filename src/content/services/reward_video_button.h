#pragma once
// The rewarded-video button, for the menu's tickets panel and the
// out-of-tickets panel of race selection: "watch a video, get a ticket".
// The caller places the returned rectangle (its anchor, pivot and position);
// it comes centred in its parent, 340 x 64.

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

namespace content {

engine::RectTransform* BuildRewardVideoButton(engine::Transform* parent);

}  // namespace content
