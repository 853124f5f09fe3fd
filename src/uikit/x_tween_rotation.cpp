/*
 * Feeds interpolated Euler angles to the transform, keeping them in `value` as the point a restart
 * or reversal takes over from.
 */
#include "uikit/x_tween_rotation.h"

#include "engine/core/transform.h"

void XTweenRotation::SetValue() {
    value = transform()->EulerAngles();
    startRotation = from;
    endRotation = to;
}

void XTweenRotation::ChangeValue(float factor) {
    // Blending angle by angle takes no shorter way round: 350 to 10 passes through 180 and turns
    // back 340 degrees.
    value = engine::Vector3::Lerp(startRotation, endRotation, factor);
    ObjectType();
}

void XTweenRotation::ObjectType() { transform()->SetEulerAngles(value); }

void XTweenRotation::SetStartValue() {
    startRotation = value;
    endRotation = to;
}

void XTweenRotation::SetEndValue() {
    startRotation = from;
    endRotation = value;
}
