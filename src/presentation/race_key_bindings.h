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

class RaceKeyBindings {
  public:
    // The bindings in force; a controls page may replace them.
    static std::vector<RaceKeyBinding>& Current();
    static const std::vector<RaceKeyBinding>& Defaults();
    static void ResetToDefaults() { Current() = Defaults(); }
};
