#pragma once
// The menu camera: it orbits the car stand while the pointer is held and
// dragged, and keeps looking at it otherwise.

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Transform;
}

class ZK_ClubCamera : public engine::Component {
  public:
    // The drag moves the camera by the pointer's movement times this, not
    // by the frame's length, so the orbit follows the hand at any frame rate.
    static constexpr float kDragFactor = 0.02f;

    engine::Ref<engine::Transform> target;
    float xSpeed = 120.0f;
    float ySpeed = 120.0f;
    float yMinLimit = -20.0f;  // degrees
    float yMaxLimit = 80.0f;   // degrees
    float distance = 8.0f;
    float x = 0.0f;  // yaw, degrees
    float y = 0.0f;  // pitch, degrees
    bool IsInRotationMode = false;

    // Folds one turn below -360 or above 360, then clamps to [min, max].
    static float ClampAngle(float angle, float min, float max);

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    const char* TypeName() const override { return "ZK_ClubCamera"; }
};
