#include "strip/control_bindings.h"

#include "engine/core/log.h"
#include "engine/io/preference_store.h"

namespace strip {

using engine::KeyCode;

int ControlBindings::Index(RaceControl action) {
    for (int i = 0; i < kActions; ++i) {
        if (kOrder[static_cast<std::size_t>(i)] == action) return i;
    }
    return -1;
}

ControlBindings ControlBindings::Defaults() {
    // A key for the keyboard and a button for the controller each.
    ControlBindings b;
    b.keys_ = {{{KeyCode::Space, KeyCode::GamepadRightTrigger},
                {KeyCode::E, KeyCode::GamepadA},
                {KeyCode::Q, KeyCode::GamepadB},
                {KeyCode::N, KeyCode::GamepadX},
                {KeyCode::R, KeyCode::GamepadY},
                {KeyCode::Escape, KeyCode::GamepadStart}}};
    return b;
}

ControlBindings ControlBindings::Stored() {
    engine::PreferenceStore& store = engine::PreferenceStore::Instance();
    if (!store.HasKey(kPrefKey)) return Defaults();
    const std::string text = store.GetString(kPrefKey);
    if (std::optional<ControlBindings> b = FromText(text)) return *b;
    engine::Log::Warning("CONTROLS: the stored key bindings are not readable; using the defaults");
    return Defaults();
}

void ControlBindings::Store() const {
    engine::PreferenceStore::Instance().SetString(kPrefKey, ToText());
}

KeyCode ControlBindings::Key(RaceControl action, int slot) const {
    const int i = Index(action);
    if (i < 0 || slot < 0 || slot >= kSlots) return KeyCode::None;
    return keys_[static_cast<std::size_t>(i)][static_cast<std::size_t>(slot)];
}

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

bool ControlBindings::Bind(RaceControl action, int slot, KeyCode key) {
    const int i = Index(action);
    if (i < 0 || slot < 0 || slot >= kSlots) return false;
    if (key == KeyCode::None || key == KeyCode::Count) return false;
    if (Holder(key, action, slot)) return false;
    keys_[static_cast<std::size_t>(i)][static_cast<std::size_t>(slot)] = key;
    return true;
}

void ControlBindings::Clear(RaceControl action, int slot) {
    const int i = Index(action);
    if (i < 0 || slot < 0 || slot >= kSlots) return;
    keys_[static_cast<std::size_t>(i)][static_cast<std::size_t>(slot)] = KeyCode::None;
}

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
            if (s > 0) text += ',';
            const KeyCode key = keys_[static_cast<std::size_t>(i)][static_cast<std::size_t>(s)];
            if (key != KeyCode::None) text += engine::KeyName(key);
        }
    }
    return text;
}

std::optional<ControlBindings> ControlBindings::FromText(std::string_view text) {
    ControlBindings b;
    std::array<bool, kActions> seen{};
    while (!text.empty()) {
        const std::size_t end = text.find(';');
        std::string_view entry = text.substr(0, end);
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
        const std::string_view keys = entry.substr(eq + 1);
        const std::size_t comma = keys.find(',');
        if (comma == std::string_view::npos || keys.find(',', comma + 1) != std::string_view::npos)
            return std::nullopt;
        const std::array<std::string_view, kSlots> parts{keys.substr(0, comma),
                                                         keys.substr(comma + 1)};
        for (int s = 0; s < kSlots; ++s) {
            const std::string_view key = parts[static_cast<std::size_t>(s)];
            if (key.empty()) continue;
            const KeyCode code = engine::KeyFromName(key);
            if (code == KeyCode::None || !b.Bind(kOrder[static_cast<std::size_t>(action)], s, code))
                return std::nullopt;
        }
    }
    for (bool s : seen) {
        if (!s) return std::nullopt;
    }
    return b;
}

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

std::string KeyLabel(KeyCode key) {
    switch (key) {
        case KeyCode::None:
            return "-";
        case KeyCode::GamepadA:
            return "Pad A";
        case KeyCode::GamepadB:
            return "Pad B";
        case KeyCode::GamepadX:
            return "Pad X";
        case KeyCode::GamepadY:
            return "Pad Y";
        case KeyCode::GamepadStart:
            return "Pad Start";
        case KeyCode::GamepadRightTrigger:
            return "Pad RT";
        case KeyCode::UpArrow:
            return "Up";
        case KeyCode::DownArrow:
            return "Down";
        case KeyCode::LeftArrow:
            return "Left";
        case KeyCode::RightArrow:
            return "Right";
        default:
            break;
    }
    std::string name = engine::KeyName(key);
    if (name.rfind("Alpha", 0) == 0) return name.substr(5);
    return name;
}

void ApplyStoredBindings() {
    RaceKeyBindings::Current() = ControlBindings::Stored().RaceBindings();
}

}  // namespace strip
