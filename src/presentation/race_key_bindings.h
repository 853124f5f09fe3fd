#pragma once
// The race's keys and game-controller buttons, in one table so a controls
// page can rebind them. Each binding names the on-screen control it stands
// for; a key works through that control's handler, so the race cannot tell
// a key from a finger.

#include <vector>

#include "engine/ui/key_code.h"

enum class RaceControl { Gas, GearUp, GearDown, Nitro, Restart, Menu };

struct RaceKeyBinding {
    engine::KeyCode key;
    RaceControl control;
};

// A game controller's button (the trigger included), not a keyboard key.
constexpr bool IsPadButton(engine::KeyCode key) {
    return key >= engine::KeyCode::GamepadA && key < engine::KeyCode::Count;
}

class RaceKeyBindings {
  public:
    // The bindings in force; a controls page may replace them.
    static std::vector<RaceKeyBinding>& Current();
    // Per control at most two keys, in the order a controls page shows
    // them, and one controller button.
    static const std::vector<RaceKeyBinding>& Defaults();
    static void ResetToDefaults() { Current() = Defaults(); }
};
