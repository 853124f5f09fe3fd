/*
 * Turns speeds, times and keys into the text a player reads. Numbers are printed by Printed, then
 * Decimal tidies the sign and puts in the language's mark; unit and key names go through Entry,
 * which supplies the English form where the table has none. The chosen unit is read from the
 * preferences at each call, so a change shows in the next text formatted.
 */
#include "uikit/figures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/io/preference_store.h"
#include "uikit/x_localization.h"

namespace figures {

namespace {

constexpr std::string_view kKmhValue = "kmh";
constexpr std::string_view kMphValue = "mph";

// A table entry, or `fallback` where the table has none (it answers with
// the key itself then).
std::string Entry(std::string_view key, std::string_view fallback) {
    std::string text = XLocalization::Get(key);
    if (text.empty() || text == key) return std::string(fallback);
    return text;
}

std::string Printed(double value, int places) {
    char buffer[48];
    // snprintf cuts a longer text to 47 characters and its end mark, so a huge double loses digits
    // but does not overrun the buffer.
    std::snprintf(buffer, sizeof buffer, "%.*f", places, value);
    return buffer;
}

// The English name of a key that is a word rather than a letter or digit;
// empty for the others.
std::string_view WordName(engine::KeyCode key) {
    using engine::KeyCode;
    switch (key) {
        case KeyCode::None:
            return "-";
        case KeyCode::Space:
            return "Space";
        case KeyCode::Return:
            return "Enter";
        case KeyCode::Escape:
            return "Escape";
        case KeyCode::Backspace:
            return "Backspace";
        case KeyCode::Tab:
            return "Tab";
        case KeyCode::Delete:
            return "Delete";
        case KeyCode::UpArrow:
            return "Up";
        case KeyCode::DownArrow:
            return "Down";
        case KeyCode::LeftArrow:
            return "Left";
        case KeyCode::RightArrow:
            return "Right";
        case KeyCode::LeftShift:
            return "Left Shift";
        case KeyCode::RightShift:
            return "Right Shift";
        case KeyCode::LeftControl:
            return "Left Ctrl";
        case KeyCode::RightControl:
            return "Right Ctrl";
        case KeyCode::LeftAlt:
            return "Left Alt";
        case KeyCode::RightAlt:
            return "Right Alt";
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
        default:
            // The empty view tells KeyLabel to build the label from the engine's own key name.
            return {};
    }
}

}  // namespace

SpeedUnit CurrentSpeedUnit() {
    const std::string stored =
        engine::PreferenceStore::Instance().GetString(kSpeedUnitPrefKey, kKmhValue);
    return stored == kMphValue ? SpeedUnit::Mph : SpeedUnit::Kmh;
}

void SetSpeedUnit(SpeedUnit unit) {
    engine::PreferenceStore::Instance().SetString(kSpeedUnitPrefKey,
                                                  unit == SpeedUnit::Mph ? kMphValue : kKmhValue);
    // Raised after the store, so a listener that formats a speed at once already gets the new
    // unit. Setting the same unit again raises it too.
    OnSpeedUnitChanged().Raise();
}

engine::Event<>& OnSpeedUnitChanged() {
    // Built at the first call, so a subscriber in another file's static setup does not depend on
    // initialisation order.
    static engine::Event<> event;
    return event;
}

float SpeedIn(float metresPerSecond, SpeedUnit unit) {
    return metresPerSecond *
           (unit == SpeedUnit::Mph ? kMetresPerSecondToMph : kMetresPerSecondToKmh);
}

std::string SpeedUnitName(SpeedUnit unit) {
    return unit == SpeedUnit::Mph ? Entry("figure.mph", "mph") : Entry("figure.kmh", "km/h");
}

std::string SpeedUnitName() { return SpeedUnitName(CurrentSpeedUnit()); }

std::string Decimal(double value, int places) {
    std::string text = Printed(value, places);
    // "-0.000" is no figure a player should read.
    if (text.find_first_not_of("-0.") == std::string::npos && text.front() == '-') text.erase(0, 1);
    const std::size_t point = text.find('.');
    if (point != std::string::npos) text.replace(point, 1, Entry("figure.decimal", "."));
    return text;
}

std::string SpeedNumber(float metresPerSecond) {
    // Truncated before printing because "%.0f" would round: 43 m/s is 154.8 km/h and shows 154,
    // not 155. Negative speeds read 0, and so does NaN, since max keeps its first argument when
    // the comparison fails.
    const float shown = std::trunc(std::max(0.0f, SpeedIn(metresPerSecond, CurrentSpeedUnit())));
    return Printed(static_cast<double>(shown), 0);
}

std::string Speed(float metresPerSecond, SpeedUnit unit) {
    // Only NaN and the infinities are unknown; a negative speed keeps its sign here, unlike in
    // SpeedNumber.
    if (!std::isfinite(metresPerSecond)) return "--";
    return Decimal(static_cast<double>(SpeedIn(metresPerSecond, unit)), 1) + " " +
           SpeedUnitName(unit);
}

std::string Speed(float metresPerSecond) { return Speed(metresPerSecond, CurrentSpeedUnit()); }

std::string Seconds(float seconds) {
    if (!std::isfinite(seconds) || seconds < 0.0f) seconds = 0.0f;
    return Decimal(static_cast<double>(seconds), 3);
}

std::string SecondsWithUnit(float seconds) { return Seconds(seconds) + " s"; }

std::string NoSeconds() { return "--" + Entry("figure.decimal", ".") + "---"; }

std::string KeyLabel(engine::KeyCode key) {
    const std::string_view word = WordName(key);
    if (!word.empty()) {
        // The dash for no key is the same in every language, so the table is not asked.
        if (key == engine::KeyCode::None) return std::string(word);
        return Entry("key." + engine::KeyName(key), word);
    }
    std::string name = engine::KeyName(key);
    // rfind from position 0 tests the prefix only, so "Alpha1" becomes "1".
    if (name.rfind("Alpha", 0) == 0) return name.substr(5);
    return name;
}

}  // namespace figures
