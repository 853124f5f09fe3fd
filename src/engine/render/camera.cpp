/*
 * Picks the main camera and carries world points through the view and projection matrices to the
 * viewport, then to pixels. The screen's current size sets both the aspect ratio and the pixel
 * scale.
 */
#include "engine/render/camera.h"

#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/core/world.h"

namespace engine {

Camera* Camera::main() {
    if (!World::HasCurrent()) return nullptr;
    Camera* first = nullptr;
    for (Camera* c : World::Current().FindObjectsOfType<Camera>()) {
        if (!c->enabled()) continue;
        if (c->gameObject()->tag == kMainCameraTag) return c;
        if (!first) first = c;
    }
    return first;
}

float Camera::aspect() const { return Screen::aspect(); }

Matrix4x4 Camera::ProjectionMatrix(float aspectRatio) const {
    return Matrix4x4::Perspective(fieldOfView, aspectRatio, nearClipPlane, farClipPlane);
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    // Scale plays no part in a camera's view, as in other engines.
    const Matrix4x4 inverseRigid =
        Matrix4x4::Rotate(t->Rotation().Inverse()) * Matrix4x4::Translate(-t->Position());
    // The flip comes after the rigid inverse, so the camera looks down -Z in view space: a point 5
    // m ahead gets a view z of -5.
    return Matrix4x4::Scale({1.0f, 1.0f, -1.0f}) * inverseRigid;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(world);
    const Vector3 ndc = projectionMatrix().MultiplyPoint(view);
    // Projected x and y run from -1 to 1 across the screen, so 0 maps to 0.5, the middle. Depth is
    // taken from the view point, before projection, to stay a distance in world units.
    return {(ndc.x + 1.0f) * 0.5f, (ndc.y + 1.0f) * 0.5f, -view.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 v = WorldToViewportPoint(world);
    return {v.x * static_cast<float>(Screen::width()), v.y * static_cast<float>(Screen::height()),
            v.z};
}

}  // namespace engine
