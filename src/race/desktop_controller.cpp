/*
 * Passes its wheels and Torque to the keyboard helper every frame.
 */
#include "race/desktop_controller.h"

#include "race/keyboard_rig.h"

void ZK_DesktopController::Update() { race_rigs::ApplyKeyboardTorque(wheels, Torque); }
