/*
 * Drives the transform's local scale from `value`, which each step recomputes and a restart or
 * reversal reuses as an endpoint.
 */
#include "uikit/x_tween_scale.h"

#include "engine/core/transform.h"

void XTweenScale::SetValue() {
    value = transform()->LocalScale();
    startScale = from;
    endScale = to;
}

void XTweenScale::ChangeValue(float factor) {
    value = engine::Vector3::Lerp(startScale, endScale, factor);
    ObjectType();
}

void XTweenScale::ObjectType() { transform()->SetLocalScale(value); }

void XTweenScale::SetStartValue() {
    startScale = value;
    endScale = to;
}

// In reverse play the factor falls towards 0, so the current scale is where the motion begins and
// `from` is its goal.
void XTweenScale::SetEndValue() {
    startScale = from;
    endScale = value;
}
