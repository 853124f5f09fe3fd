#include "presentation/gear_shift_animation.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/rect_transform.h"

float GearShiftAnimation::Ease(float t, float overshoot) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float u = t - 1.0f;
    // Back easing: the cubic term alone is a plain ease-out; the square
    // term carries the curve past 1 and back.
    return 1.0f + (overshoot + 1.0f) * u * u * u + overshoot * u * u;
}

void GearShiftAnimation::Awake() {
    startPos = {1000.0f, 0.0f};
    rect_ = GetComponent<engine::RectTransform>();
}

void GearShiftAnimation::OnEnable() {
    Place(startPos);
    slideTime_ = 0.0f;
    sliding_ = true;
    StartRoutine(HideLater());
}

void GearShiftAnimation::OnDisable() {
    // Back at the start, so the next show plays the slide from its beginning.
    sliding_ = false;
    slideTime_ = 0.0f;
    Place(startPos);
}

void GearShiftAnimation::Update() {
    if (!sliding_) return;
    // Real time, as the UI tweens run: the slide finishes even in a freeze.
    slideTime_ += engine::Time::UnscaledDeltaTime();
    const float t = slideDuration > 0.0f ? slideTime_ / slideDuration : 1.0f;
    const float k = Ease(t, overshoot);
    Place(startPos + (slideTo - startPos) * k);
    if (t >= 1.0f) sliding_ = false;
}

engine::Routine GearShiftAnimation::HideLater() {
    co_await engine::WaitForSeconds(kShowSeconds);
    gameObject()->SetActive(false);
}

void GearShiftAnimation::Place(engine::Vector2 position) {
    if (rect_) rect_->SetAnchoredPosition(position);
}
