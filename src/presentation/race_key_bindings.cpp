/*
 * Holds two tables, both built on first use: a constant list of defaults and a changeable copy of
 * it that is in force.
 */
#include "presentation/race_key_bindings.h"

const std::vector<RaceKeyBinding>& RaceKeyBindings::Defaults() {
    using engine::KeyCode;
    // Order matters within a control: keyboard keys come in display order, followed by the
    // controller button.
    static const std::vector<RaceKeyBinding> defaults = {
        {KeyCode::Space, RaceControl::Gas},
        {KeyCode::W, RaceControl::Gas},
        {KeyCode::GamepadRightTrigger, RaceControl::Gas},
        {KeyCode::E, RaceControl::GearUp},
        {KeyCode::UpArrow, RaceControl::GearUp},
        {KeyCode::GamepadA, RaceControl::GearUp},
        {KeyCode::Q, RaceControl::GearDown},
        {KeyCode::DownArrow, RaceControl::GearDown},
        {KeyCode::GamepadB, RaceControl::GearDown},
        {KeyCode::N, RaceControl::Nitro},
        {KeyCode::LeftShift, RaceControl::Nitro},
        {KeyCode::GamepadX, RaceControl::Nitro},
        {KeyCode::R, RaceControl::Restart},
        {KeyCode::GamepadY, RaceControl::Restart},
        {KeyCode::Escape, RaceControl::Menu},
        {KeyCode::Return, RaceControl::Menu},
        {KeyCode::GamepadStart, RaceControl::Menu},
    };
    return defaults;
}

// Returns the live table by reference, so edits take effect at the next read. Since it is a copy,
// edits leave the defaults intact for ResetToDefaults.
std::vector<RaceKeyBinding>& RaceKeyBindings::Current() {
    static std::vector<RaceKeyBinding> current = Defaults();
    return current;
}
