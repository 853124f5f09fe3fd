#pragma once
// The time slip a drag strip prints, worked out from the recorded runs:
// reaction, 60 ft, 330 ft, 1/8 mile with its trap speed, 1000 ft, 1/4 mile
// with its trap speed, and the margin of victory. Every time is from the
// start signal, interpolated between physics steps and kept to the
// thousandth of a second, so the quarter mile reads what the race clock
// reads. A mark the car never reached stays unset.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "strip/run_record.h"
#include "uikit/figures.h"

namespace strip {

inline constexpr float kFoot = 0.3048f;
inline constexpr float kMetresPerSecondToKmh = figures::kMetresPerSecondToKmh;
inline constexpr float kMetresPerSecondToMph = figures::kMetresPerSecondToMph;
// A trap speed is the average over the last 66 ft before its mark.
inline constexpr float kTrapLength = 66.0f * kFoot;
// Travel that counts as the car leaving the line.
inline constexpr float kFirstMovement = 0.01f;

struct LaneSlip {
    bool ran = false;
    std::optional<float> reaction;
    std::optional<float> sixtyFeet;
    std::optional<float> threeThirtyFeet;
    std::optional<float> eighthMile;
    std::optional<float> eighthTrap;  // metres per second
    std::optional<float> thousandFeet;
    std::optional<float> quarterMile;
    std::optional<float> quarterTrap;
};

struct TimeSlip {
    LaneSlip player;
    LaneSlip opponent;
    // The opponent's quarter mile less the player's: above 0 the player won.
    std::optional<float> margin;
    // How far behind the loser was when the winner crossed the line (metres,
    // above 0 the player won): the margin when the loser never arrived.
    std::optional<float> marginMetres;
};

// When the car's travel first reached `distance`, interpolated between the
// two samples around it; unset if it never did.
std::optional<float> TimeAtDistance(const RunRecord& run, float distance);
// How far the car had travelled at `t`; unset before or after its record.
std::optional<float> DistanceAtTime(const RunRecord& run, float t);
LaneSlip SlipOf(const RunRecord& run);
TimeSlip SlipOf(const RunRecord& player, const RunRecord& opponent);

// Rounded to the thousandth, as a slip prints it.
float ToMilliseconds(float seconds);
// "12.345" ("12,345" in German); "--" when unset.
std::string FormatSeconds(const std::optional<float>& seconds);
// "186.4 km/h", or "115.8 mph" when the player chose mph; "--" when unset.
std::string FormatSpeed(const std::optional<float>& metresPerSecond);

// Times in seconds, speeds in both units; unset figures are null.
nlohmann::json ToJson(const LaneSlip& lane);
nlohmann::json ToJson(const TimeSlip& slip);
// Reads what ToJson wrote; a figure that is missing, not a number or out of
// range stays unset.
LaneSlip LaneSlipFromJson(const nlohmann::json& value);

}  // namespace strip
