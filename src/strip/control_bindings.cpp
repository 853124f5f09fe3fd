#include "strip/control_bindings.h"

#include <vector>

#include "engine/core/log.h"
#include "engine/io/preference_store.h"
#include "uikit/figures.h"

namespace strip {

using engine::KeyCode;

// The row of a control is its position in kOrder; -1 means it is not listed there, and the callers
// check for that.
int ControlBindings::Index(RaceControl action) {
    for (int i = 0; i < kActions; ++i) {
        if (kOrder[static_cast<std::size_t>(i)] == action) return i;
    }
    return -1;
}

ControlBindings ControlBindings::Defaults() {
    // The race's own table: its keys in order to the key slots, its button
    // to the pad slot.
    ControlBindings b;
    for (const RaceKeyBinding& d : RaceKeyBindings::Defaults()) {
        const int i = Index(d.control);
        if (i < 0) continue;
        if (IsPadButton(d.key)) {
            b.Place(i, kPadSlot, d.key);
            continue;
        }
        // Takes the first empty key slot: of two keys listed for one control the first goes to
        // slot 0 and the second to slot 1. A key that finds both taken is left out.
        for (int s = 0; s < kKeySlots; ++s) {
            if (b.Key(d.control, s) == KeyCode::None) {
                b.Place(i, s, d.key);
                break;
            }
        }
    }
    return b;
}

ControlBindings ControlBindings::Stored() {
    engine::PreferenceStore& store = engine::PreferenceStore::Instance();
    // Nothing stored yet is the normal first run and gives no warning. Neither fallback writes to
    // the store, so unreadable text stays there until the next Store().
    if (!store.HasKey(kPrefKey)) return Defaults();
    const std::string text = store.GetString(kPrefKey);
    if (std::optional<ControlBindings> b = FromText(text)) return *b;
    engine::Log::Warning("CONTROLS: the stored key bindings are not readable; using the defaults");
    return Defaults();
}

bool ControlBindings::StoredUnreadable() {
    engine::PreferenceStore& store = engine::PreferenceStore::Instance();
    return store.HasKey(kPrefKey) && !FromText(store.GetString(kPrefKey));
}

void ControlBindings::Store() const {
    engine::PreferenceStore& store = engine::PreferenceStore::Instance();
    store.SetString(kPrefKey, ToText());
    // Written at once, not behind: the page has shown the key as bound, and
    // a game ended by force a moment later must not take it back.
    store.Flush();
}

KeyCode ControlBindings::Key(RaceControl action, int slot) const {
    const int i = Index(action);
    // A slot out of range reads the same as an empty one.
    if (i < 0 || slot < 0 || slot >= kSlots) return KeyCode::None;
    return keys_[static_cast<std::size_t>(i)][static_cast<std::size_t>(slot)];
}

// Finds another cell that already has the key. The cell asked about is skipped, so binding a key
// again where it already is causes no conflict, while the same control's other slots do count.
std::optional<std::pair<RaceControl, int>> ControlBindings::Holder(KeyCode key, RaceControl action,
                                                                   int slot) const {
    if (key == KeyCode::None) return std::nullopt;
    for (int i = 0; i < kActions; ++i) {
        for (int s = 0; s < kSlots; ++s) {
            const RaceControl a = kOrder[static_cast<std::size_t>(i)];
            if (a == action && s == slot) continue;
            if (keys_[static_cast<std::size_t>(i)][static_cast<std::size_t>(s)] == key) {
                return std::make_pair(a, s);
            }
        }
    }
    return std::nullopt;
}

bool ControlBindings::Fits(int slot, KeyCode key) {
    if (key == KeyCode::None || key == KeyCode::Count || slot < 0 || slot >= kSlots) return false;
    // Both sides must agree: a pad button fits only the pad slot, any other key only a key slot. A
    // pad button offered to slot 0 gives false == true and is refused.
    return (slot == kPadSlot) == IsPadButton(key);
}

// A refusal leaves the table as it was. An unlisted control gives the row -1, which Place turns
// down.
bool ControlBindings::Bind(RaceControl action, int slot, KeyCode key) {
    return Fits(slot, key) && Place(Index(action), slot, key);
}

// Leaves out the test of Fits, because FromText must be able to put a pad button in a key slot. A
// key already in the cell is replaced, but one held elsewhere is never taken away from there.
bool ControlBindings::Place(int action, int slot, KeyCode key) {
    if (action < 0 || action >= kActions || slot < 0 || slot >= kSlots) return false;
    if (key == KeyCode::None || key == KeyCode::Count) return false;
    if (Holder(key, kOrder[static_cast<std::size_t>(action)], slot)) return false;
    keys_[static_cast<std::size_t>(action)][static_cast<std::size_t>(slot)] = key;
    return true;
}

void ControlBindings::Clear(RaceControl action, int slot) {
    const int i = Index(action);
    if (i < 0 || slot < 0 || slot >= kSlots) return;
    keys_[static_cast<std::size_t>(i)][static_cast<std::size_t>(slot)] = KeyCode::None;
}

// Ordered by control, then by slot; empty cells are dropped, so a control without keys does not
// appear in the list.
std::vector<RaceKeyBinding> ControlBindings::RaceBindings() const {
    std::vector<RaceKeyBinding> out;
    for (int i = 0; i < kActions; ++i) {
        for (KeyCode key : keys_[static_cast<std::size_t>(i)]) {
            if (key != KeyCode::None) out.push_back({key, kOrder[static_cast<std::size_t>(i)]});
        }
    }
    return out;
}

std::string ControlBindings::ToText() const {
    std::string text;
    for (int i = 0; i < kActions; ++i) {
        if (i > 0) text += ';';
        text += ActionName(kOrder[static_cast<std::size_t>(i)]);
        text += '=';
        for (int s = 0; s < kSlots; ++s) {
            // The comma is written for empty slots too, since FromText tells the slots apart by
            // position: a control with only its first key bound reads "Gas=key,,".
            if (s > 0) text += ',';
            const KeyCode key = keys_[static_cast<std::size_t>(i)][static_cast<std::size_t>(s)];
            if (key != KeyCode::None) text += engine::KeyName(key);
        }
    }
    return text;
}

// Accepts a text as a whole or not at all: an unknown control or key name, a repeated or absent
// control, a key bound twice or a mix of forms gives nullopt. The order of the entries does not
// matter.
std::optional<ControlBindings> ControlBindings::FromText(std::string_view text) {
    ControlBindings b;
    std::array<bool, kActions> seen{};
    // Three names an action now; two in the form written before the pad had
    // a slot of its own. One text is all of one form.
    std::size_t form = 0;
    while (!text.empty()) {
        const std::size_t end = text.find(';');
        std::string_view entry = text.substr(0, end);
        // Without a further semicolon this was the last entry; a semicolon at the very end leaves
        // nothing over and is accepted.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        const std::size_t eq = entry.find('=');
        if (eq == std::string_view::npos) return std::nullopt;
        const std::string_view name = entry.substr(0, eq);
        int action = -1;
        for (int i = 0; i < kActions; ++i) {
            if (name == ActionName(kOrder[static_cast<std::size_t>(i)])) action = i;
        }
        if (action < 0 || seen[static_cast<std::size_t>(action)]) return std::nullopt;
        seen[static_cast<std::size_t>(action)] = true;
        std::vector<KeyCode> parts;
        std::string_view keys = entry.substr(eq + 1);
        while (true) {
            const std::size_t comma = keys.find(',');
            const std::string_view key = keys.substr(0, comma);
            KeyCode code = KeyCode::None;
            // An empty name is an empty slot, whereas a name that the engine does not know makes
            // the whole text unreadable.
            if (!key.empty() && (code = engine::KeyFromName(key)) == KeyCode::None)
                return std::nullopt;
            parts.push_back(code);
            // Tested after the push, so the part behind the last comma counts even when it is
            // empty: "key,," gives three parts.
            if (comma == std::string_view::npos) break;
            keys = keys.substr(comma + 1);
        }
        // The first entry sets the form for the rest. Zero can stand for "not known yet" because
        // an entry has at least one part.
        if (form == 0) form = parts.size();
        if (parts.size() != form || (form != 2 && form != kSlots)) return std::nullopt;
        if (form == kSlots) {
            // The pad slot holds only a button; a key slot may hold a button
            // the earlier form had no pad slot for.
            if (parts[kPadSlot] != KeyCode::None && !Fits(kPadSlot, parts[kPadSlot]))
                return std::nullopt;
            for (int s = 0; s < kSlots; ++s) {
                const KeyCode code = parts[static_cast<std::size_t>(s)];
                if (code != KeyCode::None && !b.Place(action, s, code)) return std::nullopt;
            }
            continue;
        }
        // The earlier form: keys in order to the key slots, the first button
        // to the pad slot; a second button keeps the key slot its keys left
        // free, so nothing the player bound is lost.
        int nextKey = 0;
        for (KeyCode code : parts) {
            if (code == KeyCode::None) continue;
            // For a pad button followed by a key, the button goes to the pad slot and the key to
            // slot 0. For two buttons, the first goes to the pad slot and the second to slot 0.
            int slot = nextKey;
            if (IsPadButton(code) &&
                b.keys_[static_cast<std::size_t>(action)][kPadSlot] == KeyCode::None)
                slot = kPadSlot;
            if (slot == nextKey) ++nextKey;
            if (!b.Place(action, slot, code)) return std::nullopt;
        }
    }
    // A control without an entry makes the text unreadable; a control left without keys on purpose
    // still has its entry, with empty names.
    for (bool s : seen) {
        if (!s) return std::nullopt;
    }
    if (form == 2) {
        // The earlier form had room for one key an action, so the second
        // default key was never the player's to keep or drop: it comes back
        // wherever the player has not used it.
        const ControlBindings defaults = Defaults();
        for (int i = 0; i < kActions; ++i) {
            const RaceControl action = kOrder[static_cast<std::size_t>(i)];
            const KeyCode second = defaults.Key(action, 1);
            // Runs after the player's own keys are placed, so these win: a default key used for
            // another control, or in this control's first slot, is not added. The result is not
            // stored here, so the earlier form is converted at each load until Store() writes the
            // new one.
            if (second != KeyCode::None && b.Key(action, 1) == KeyCode::None &&
                !b.Holder(second, action, 1))
                b.Place(i, 1, second);
        }
    }
    return b;
}

// These names are part of the stored text. Changing one makes bindings saved under the old name
// unreadable, and the player gets the defaults. A new control needs its own case, as the fallback
// would give it the name of Gas.
const char* ActionName(RaceControl action) {
    switch (action) {
        case RaceControl::Gas:
            return "Gas";
        case RaceControl::GearUp:
            return "GearUp";
        case RaceControl::GearDown:
            return "GearDown";
        case RaceControl::Nitro:
            return "Nitro";
        case RaceControl::Restart:
            return "Restart";
        case RaceControl::Menu:
            return "Menu";
    }
    return "Gas";
}

// In the player's language, as every screen names keys.
std::string KeyLabel(KeyCode key) { return figures::KeyLabel(key); }

void ApplyStoredBindings() {
    // Replaces the race's whole list, so a key the player has cleared is gone from it as well.
    RaceKeyBindings::Current() = ControlBindings::Stored().RaceBindings();
}

}  // namespace strip
