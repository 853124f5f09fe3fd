/*
 * Turns mouse drags into a yaw and pitch around the target: Start takes both from the current
 * pose, Update tracks the button, and LateUpdate moves the camera.
 */
#include "menu/club_camera.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/ui/input.h"

float ZK_ClubCamera::ClampAngle(float angle, float min, float max) {
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    return std::clamp(angle, min, max);
}

void ZK_ClubCamera::Start() {
    const engine::Vector3 euler = transform()->EulerAngles();
    x = euler.y;
    y = euler.x;
}

void ZK_ClubCamera::Update() {
    if (engine::Input::GetMouseButtonDown(0)) IsInRotationMode = true;
    if (engine::Input::GetMouseButtonUp(0)) IsInRotationMode = false;
}

void ZK_ClubCamera::LateUpdate() {
    engine::Transform* t = target.Get();
    if (!t) return;
    if (IsInRotationMode) {
        // The sideways step also grows with distance: with the defaults, an axis value of 1 turns
        // 1 * 120 * 8 * 0.02 = 19.2 degrees of yaw, against 2.4 degrees of pitch.
        x += engine::Input::GetAxis("Mouse X") * xSpeed * distance * kDragFactor;
        y -= engine::Input::GetAxis("Mouse Y") * ySpeed * kDragFactor;
    }
    y = ClampAngle(y, yMinLimit, yMaxLimit);
    const engine::Quaternion rotation = engine::Quaternion::Euler(y, x, 0.0f);
    const engine::Vector3 position =
        rotation * engine::Vector3{0.0f, 0.0f, -distance} + t->Position();
    transform()->SetRotation(rotation);
    transform()->SetPosition(position);
}
