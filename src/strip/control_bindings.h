#pragma once
// The player's choice of keys and controller buttons for the race: two
// keys and one controller button for each race action, no key or button
// serving two bindings. Kept as a preference of our own and handed to the
// race's key table whenever a race scene is built.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/preference_keys.h"
#include "engine/ui/key_code.h"
#include "presentation/race_key_bindings.h"

namespace strip {

class ControlBindings {
  public:
    // Slots 0 and 1 take keys, the last one a controller button.
    static constexpr int kKeySlots = 2;
    static constexpr int kPadSlot = kKeySlots;
    static constexpr int kSlots = kKeySlots + 1;
    static constexpr int kActions = 6;
    static constexpr std::string_view kPrefKey = prefs::kControlBindings.name;
    static constexpr std::array<RaceControl, kActions> kOrder{
        RaceControl::Gas,   RaceControl::GearUp,  RaceControl::GearDown,
        RaceControl::Nitro, RaceControl::Restart, RaceControl::Menu};

    static ControlBindings Defaults();
    // What the current world's preference store holds; the defaults when it
    // holds nothing or something we did not write.
    static ControlBindings Stored();
    // The store holds bindings, but not ones that can be read: the defaults
    // are in force, and the controls page tells the player so.
    static bool StoredUnreadable();
    void Store() const;

    engine::KeyCode Key(RaceControl action, int slot) const;
    // The binding now holding `key`, other than `action`'s `slot`.
    std::optional<std::pair<RaceControl, int>> Holder(engine::KeyCode key, RaceControl action,
                                                      int slot) const;
    // Whether `key` is the kind `slot` takes: a keyboard key for a key
    // slot, a controller button for the pad slot.
    static bool Fits(int slot, engine::KeyCode key);
    // Refused (false) for a key another binding holds, for no key, for a
    // key of the wrong kind for the slot and for a slot out of range.
    bool Bind(RaceControl action, int slot, engine::KeyCode key);
    void Clear(RaceControl action, int slot);

    // The race's table: one row per bound key.
    std::vector<RaceKeyBinding> RaceBindings() const;

    // "Gas=Space,W,GamepadRightTrigger;GearUp=E,UpArrow,GamepadA;..."; an
    // empty slot is an empty name. Also read: the earlier form of two
    // bindings an action ("Gas=Space,GamepadRightTrigger;..."), its keys
    // going to the key slots and its button to the pad slot.
    std::string ToText() const;
    static std::optional<ControlBindings> FromText(std::string_view text);

    bool operator==(const ControlBindings&) const = default;

  private:
    static int Index(RaceControl action);
    // Puts `key` in `slot` when no other binding holds it, of whatever kind.
    bool Place(int action, int slot, engine::KeyCode key);
    std::array<std::array<engine::KeyCode, kSlots>, kActions> keys_{};
};

const char* ActionName(RaceControl action);
// The label a key is shown by, in the player's language: "Space", "E",
// "Pad A", "Pad RT".
std::string KeyLabel(engine::KeyCode key);
// Puts the stored bindings in force for the next race.
void ApplyStoredBindings();

}  // namespace strip
