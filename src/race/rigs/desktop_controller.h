#pragma once
// Keyboard test rig: W drives the listed wheels with a fixed torque, S brakes
// them. It bypasses the drivetrain, so a model's wheels and grip can be tried
// without a race. A setting lasts until the next key press.

#include <vector>

#include "engine/core/component.h"

namespace engine {
class WheelCollider;
}

class ZK_DesktopController : public engine::Component {
  public:
    std::vector<engine::WheelCollider*> wheels;
    float Torque = 100.0f;

    void Update() override;
    const char* TypeName() const override { return "ZK_DesktopController"; }
};
