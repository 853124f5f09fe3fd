#pragma once
// The W / S rule both keyboard test rigs share.

#include <vector>

namespace engine {
class WheelCollider;
}

namespace race_rigs {
// W drives with `torque`, S brakes with it; a press of both in one frame
// leaves the wheels braked.
void ApplyKeyboardTorque(const std::vector<engine::WheelCollider*>& wheels, float torque);
}  // namespace race_rigs
