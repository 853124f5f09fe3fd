#pragma once
// Keyboard test rig of the car editor: the same W / S driving as the desktop
// rig, and the model's centre of mass applied as the drivetrain would.

#include <vector>

#include "engine/core/component.h"

namespace engine {
class Transform;
class WheelCollider;
}  // namespace engine

class ZK_CarEditorTestController : public engine::Component {
  public:
    float torgue = 100.0f;
    std::vector<engine::WheelCollider*> wheels;
    engine::Transform* COM = nullptr;

    void Awake() override;
    void Update() override;
    const char* TypeName() const override { return "ZK_CarEditorTestController"; }
};
