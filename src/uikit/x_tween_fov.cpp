/*
 * Eases a camera's field of view between two endpoints, looking the camera up afresh for each
 * write.
 */
#include "uikit/x_tween_fov.h"

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/render/camera.h"

void XTweenFOV::SetValue() {
    auto* camera = GetComponent<engine::Camera>();
    // Without a camera the endpoints and `value` stay as they were, and ObjectType later finds
    // nothing to write to.
    if (!camera) return;
    hasCamera = true;
    value = camera->fieldOfView;
    startFOV = from;
    endFOV = to;
}

void XTweenFOV::ChangeValue(float factor) {
    value = engine::Lerp(startFOV, endFOV, factor);
    ObjectType();
}

void XTweenFOV::ObjectType() {
    if (auto* camera = GetComponent<engine::Camera>()) camera->fieldOfView = value;
}

void XTweenFOV::SetStartValue() {
    startFOV = value;
    endFOV = to;
}

void XTweenFOV::SetEndValue() {
    startFOV = from;
    endFOV = value;
}
