#include "presentation/gear_shift_animation.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "uikit/x_tween_position.h"

void GearShiftAnimation::Awake() {
    startPos = {1000.0f, 0.0f};
    xTweenPositions = gameObject()->GetComponents<XTweenPosition>();
}

void GearShiftAnimation::OnEnable() {
    PlaceAtStart();
    StartRoutine(HideLater());
}

void GearShiftAnimation::OnDisable() {
    // The tweens switched themselves off when they finished; back on and
    // back at the start, the next show plays the slide from its beginning.
    for (XTweenPosition* tween : xTweenPositions) tween->SetEnabled(true);
    PlaceAtStart();
}

engine::Routine GearShiftAnimation::HideLater() {
    co_await engine::WaitForSeconds(kShowSeconds);
    gameObject()->SetActive(false);
}

void GearShiftAnimation::PlaceAtStart() {
    if (auto* rect = GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(startPos);
}
