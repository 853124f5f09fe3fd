/*
 * Sets the body's centre of mass once on waking, then applies the shared keyboard rule every
 * frame.
 */
#include "race/rigs/car_editor_test_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "race/rigs/keyboard_rig.h"

void ZK_CarEditorTestController::Awake() {
    auto* body = GetComponent<engine::Rigidbody>();
    // The local position is relative to COM's parent, so COM should sit directly under the body's
    // object.
    if (body && COM) body->centerOfMass = COM->LocalPosition();
}

void ZK_CarEditorTestController::Update() { race_rigs::ApplyKeyboardTorque(wheels, torgue); }
