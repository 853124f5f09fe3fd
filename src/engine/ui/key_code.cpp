/*
 * Translates between keys and their names through one table that holds two spellings per key and
 * is indexed by the key's enum value. Finding a key by name scans the rows in order and ignores
 * case, while naming a key is a direct index. Both directions fall back to None, for a name no row
 * has and for a value outside the table.
 */
#include "engine/ui/key_code.h"

#include <array>
#include <cctype>

namespace engine {
namespace {

struct KeyNames {
    const char* code;
    const char* shortName;
};

// The row number is the key, so rows must stay in the order of KeyCode: row 1 is A, row 27 is
// Alpha0. A row too many fails to compile, but a missing one leaves null names at the end that the
// lookup would read.
constexpr std::array<KeyNames, static_cast<std::size_t>(KeyCode::Count)> kNames = {{
    {"None", "none"},
    {"A", "a"},
    {"B", "b"},
    {"C", "c"},
    {"D", "d"},
    {"E", "e"},
    {"F", "f"},
    {"G", "g"},
    {"H", "h"},
    {"I", "i"},
    {"J", "j"},
    {"K", "k"},
    {"L", "l"},
    {"M", "m"},
    {"N", "n"},
    {"O", "o"},
    {"P", "p"},
    {"Q", "q"},
    {"R", "r"},
    {"S", "s"},
    {"T", "t"},
    {"U", "u"},
    {"V", "v"},
    {"W", "w"},
    {"X", "x"},
    {"Y", "y"},
    {"Z", "z"},
    {"Alpha0", "0"},
    {"Alpha1", "1"},
    {"Alpha2", "2"},
    {"Alpha3", "3"},
    {"Alpha4", "4"},
    {"Alpha5", "5"},
    {"Alpha6", "6"},
    {"Alpha7", "7"},
    {"Alpha8", "8"},
    {"Alpha9", "9"},
    {"Space", "space"},
    {"Return", "return"},
    {"Escape", "escape"},
    {"Backspace", "backspace"},
    {"Tab", "tab"},
    {"Delete", "delete"},
    {"UpArrow", "up"},
    {"DownArrow", "down"},
    {"LeftArrow", "left"},
    {"RightArrow", "right"},
    {"LeftShift", "left shift"},
    {"RightShift", "right shift"},
    {"LeftControl", "left ctrl"},
    {"RightControl", "right ctrl"},
    {"LeftAlt", "left alt"},
    {"RightAlt", "right alt"},
    {"F1", "f1"},
    {"F2", "f2"},
    {"F3", "f3"},
    {"F4", "f4"},
    {"F5", "f5"},
    {"F6", "f6"},
    {"F7", "f7"},
    {"F8", "f8"},
    {"F9", "f9"},
    {"F10", "f10"},
    {"F11", "f11"},
    {"F12", "f12"},
    {"GamepadA", "gamepad-a"},
    {"GamepadB", "gamepad-b"},
    {"GamepadX", "gamepad-x"},
    {"GamepadY", "gamepad-y"},
    {"GamepadStart", "gamepad-start"},
    {"GamepadRightTrigger", "gamepad-right-trigger"},
}};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // std::tolower is undefined for negative values, which a plain char can hold, hence the
        // casts.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace

KeyCode KeyFromName(std::string_view name) {
    // Row 0 is skipped because "none" reaches the same result by falling through.
    for (std::size_t i = 1; i < kNames.size(); ++i) {
        if (SameIgnoringCase(name, kNames[i].code) || SameIgnoringCase(name, kNames[i].shortName)) {
            return static_cast<KeyCode>(i);
        }
    }
    return KeyCode::None;
}

std::string KeyName(KeyCode key) {
    // A negative key wraps to a huge index, so the one bounds check covers both ends.
    const auto i = static_cast<std::size_t>(key);
    return i < kNames.size() ? kNames[i].code : "None";
}

}  // namespace engine
