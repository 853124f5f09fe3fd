#pragma once
// A camera: lens, clip planes, clearing, and which layers it shows how far.
// The window draws every enabled camera in `depth` order with the matrices
// below (conventions in matrix4x4.h) and asks culling.h what to skip.

#include <array>

#include "engine/core/component.h"
#include "engine/core/layers.h"
#include "engine/core/math.h"
#include "engine/render/matrix4x4.h"

namespace engine {

enum class CameraClearFlags {
    Skybox,      // RenderSettings::skyboxColor
    SolidColor,  // backgroundColor
    Depth,       // keep the colour of the cameras drawn before, clear depth only
    Nothing,
};

class Camera final : public Component {
  public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    float depth = 0.0f;    // cameras with a lower depth are drawn first
    int cullingMask = ~0;  // bit n shows layer n
    // Per layer, the distance beyond which its objects are not drawn; 0 uses
    // the far plane.
    std::array<float, Layers::kCount> layerCullDistances{};
    // Measure layer distances from the camera's position to the object's
    // bounds centre instead of along the view axis.
    bool layerCullSpherical = false;

    // The first enabled camera tagged "MainCamera", else the first enabled
    // camera, else null.
    static Camera* main();

    float aspect() const;  // the screen's
    Matrix4x4 projectionMatrix() const { return ProjectionMatrix(aspect()); }
    Matrix4x4 ProjectionMatrix(float aspectRatio) const;
    Matrix4x4 worldToCameraMatrix() const;

    // Screen pixels from the bottom-left corner, z = distance in front of the
    // camera along its view axis (negative behind it).
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // The same in 0..1 of the screen.
    Vector3 WorldToViewportPoint(Vector3 world) const;

    const char* TypeName() const override { return "Camera"; }
};

}  // namespace engine
