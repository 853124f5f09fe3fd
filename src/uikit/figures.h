#pragma once
// How every screen writes a figure: speeds with their unit (km/h, or mph
// when the player chose it), times as seconds to the thousandth, decimals
// with the language's own mark ("14.151" in English, "14,151" in German),
// key names in the player's language. Screens format through here and
// nowhere else, so a figure reads the same on the race screen, the result
// screen and the time slip.
//
// The decimal mark, the unit names and the key names are entries of the
// language tables ("figure.decimal", "figure.kmh", "key.Space", ...); a
// table without them falls back to the English forms. The unit is the
// preference "SpeedUnit" ("kmh" or "mph").
//
// Main thread only.

#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "engine/ui/key_code.h"

namespace figures {

enum class SpeedUnit { Kmh, Mph };

inline constexpr std::string_view kSpeedUnitPrefKey = "SpeedUnit";
inline constexpr float kMetresPerSecondToKmh = 3.6f;
inline constexpr float kMetresPerSecondToMph = 2.2369363f;

// The unit the player chose; km/h unless mph was.
SpeedUnit CurrentSpeedUnit();
// Keeps the choice and tells OnSpeedUnitChanged.
void SetSpeedUnit(SpeedUnit unit);
// Raised after the unit has changed, for texts formatted in code.
engine::Event<>& OnSpeedUnitChanged();

float SpeedIn(float metresPerSecond, SpeedUnit unit);
// "km/h" or "mph".
std::string SpeedUnitName(SpeedUnit unit);
std::string SpeedUnitName();

// `value` with `places` decimals, rounded to nearest, with the language's
// decimal mark.
std::string Decimal(double value, int places);
// A speed as a whole number in the chosen unit, truncated as a speedometer
// does: "154".
std::string SpeedNumber(float metresPerSecond);
// A speed with one decimal and its unit: "154.7 km/h"; "--" for an unknown.
std::string Speed(float metresPerSecond, SpeedUnit unit);
std::string Speed(float metresPerSecond);

// Seconds to the thousandth: "14.151" (minutes are not split off; a drag
// race is short). Negative times read as 0.
std::string Seconds(float seconds);
// The same with the seconds unit: "14.151 s".
std::string SecondsWithUnit(float seconds);
// What a time not yet known shows, in the shape of a real one: "--.---".
std::string NoSeconds();

// A key or controller button as the player's language names it: "Space" /
// "Leertaste", "Up" / "Hoch", "Pad A", "E".
std::string KeyLabel(engine::KeyCode key);

}  // namespace figures
