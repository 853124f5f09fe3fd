/*
 * Turns a press of W or S into motor and brake torque written straight to the wheel colliders.
 */
#include "race/rigs/keyboard_rig.h"

#include "engine/physics/wheel_collider.h"
#include "engine/ui/input.h"

namespace race_rigs {

void ApplyKeyboardTorque(const std::vector<engine::WheelCollider*>& wheels, float torque) {
    if (engine::Input::GetKeyDown(engine::KeyCode::W)) {
        for (engine::WheelCollider* wheel : wheels) {
            // Both torques are written each time, because the values stay on the wheel after the
            // press and a leftover brake would work against the motor.
            wheel->motorTorque = torque;
            wheel->brakeTorque = 0.0f;
        }
    }
    if (engine::Input::GetKeyDown(engine::KeyCode::S)) {
        for (engine::WheelCollider* wheel : wheels) {
            wheel->motorTorque = 0.0f;
            wheel->brakeTorque = torque;
        }
    }
}

}  // namespace race_rigs
