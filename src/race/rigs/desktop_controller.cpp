/*
 * Hands its wheels and Torque to the shared keyboard rule every frame.
 */
#include "race/rigs/desktop_controller.h"

#include "race/rigs/keyboard_rig.h"

void ZK_DesktopController::Update() { race_rigs::ApplyKeyboardTorque(wheels, Torque); }
