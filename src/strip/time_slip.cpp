/*
 * Turns the sampled time and distance of a run into the figures of a slip, and those figures into
 * text and JSON and back. SlipOf takes the moment a mark was passed from TimeAtDistance, rounding
 * times but not trap speeds; the two-lane SlipOf then compares the lanes. An unset optional
 * carries a mark not reached through to "--" or null. Interpolation relies on samples in time
 * order.
 */
#include "strip/time_slip.h"

#include <cmath>
#include <cstdio>

#include "uikit/figures.h"

namespace strip {
namespace {

// Longer than any race lasts: a figure above it was not written by us.
constexpr float kLongestFigure = 600.0f;

std::optional<float> Rounded(std::optional<float> seconds) {
    if (!seconds) return std::nullopt;
    return ToMilliseconds(*seconds);
}

// Works from unrounded times: 20.1168 m in 0.250 s is 80.5 m/s, and one millisecond of rounding
// would shift that by about 0.3 m/s. Equal or reversed times leave the speed unset rather than
// divide by zero.
std::optional<float> TrapAt(const RunRecord& run, float mark) {
    const std::optional<float> end = TimeAtDistance(run, mark);
    const std::optional<float> begin = TimeAtDistance(run, mark - kTrapLength);
    if (!end || !begin || *end <= *begin) return std::nullopt;
    return kTrapLength / (*end - *begin);
}

nlohmann::json Figure(const std::optional<float>& v) {
    return v ? nlohmann::json(*v) : nlohmann::json(nullptr);
}

nlohmann::json Speed(const std::optional<float>& metresPerSecond) {
    if (!metresPerSecond) return nullptr;
    const float v = *metresPerSecond;
    return {{"kmh", std::round(v * kMetresPerSecondToKmh * 10.0f) / 10.0f},
            {"mph", std::round(v * kMetresPerSecondToMph * 10.0f) / 10.0f}};
}

std::optional<float> ReadFigure(const nlohmann::json& object, const char* name, float limit) {
    auto it = object.find(name);
    if (it == object.end() || !it->is_number()) return std::nullopt;
    const double v = it->get<double>();
    // NaN is neither below 0 nor above the limit, so it needs its own test. The checks run on the
    // double, before a value too large for a float is narrowed.
    if (!std::isfinite(v) || v < 0.0 || v > limit) return std::nullopt;
    return static_cast<float>(v);
}

std::optional<float> ReadSpeed(const nlohmann::json& object, const char* name) {
    auto it = object.find(name);
    if (it == object.end() || !it->is_object()) return std::nullopt;
    std::optional<float> kmh = ReadFigure(*it, "kmh", 2000.0f);
    if (!kmh) return std::nullopt;
    // To the tenth it is written with, so a speed read and written again is
    // the same speed, its mph too, whatever the file held.
    return std::round(*kmh * 10.0f) / 10.0f / kMetresPerSecondToKmh;
}

}  // namespace

std::optional<float> TimeAtDistance(const RunRecord& run, float distance) {
    // A mark is placed between a pair of samples, so fewer than two give nothing. With 18.0 m at
    // 2.00 s and 18.5 m at 2.02 s, the 18.288 m mark gives 2.00 + 0.576 * 0.02 = 2.0115 s.
    for (int i = 1; i < run.sampleCount; ++i) {
        const RunSample& b = run.samples[static_cast<std::size_t>(i)];
        if (b.distance < distance) continue;
        const RunSample& a = run.samples[static_cast<std::size_t>(i - 1)];
        const float span = b.distance - a.distance;
        // Guards the division for the first pair, where a may already stand at the mark; in later
        // pairs a is short of it and b is not.
        if (span <= 0.0f) return b.t;
        return a.t + (distance - a.distance) / span * (b.t - a.t);
    }
    return std::nullopt;
}

std::optional<float> DistanceAtTime(const RunRecord& run, float t) {
    for (int i = 1; i < run.sampleCount; ++i) {
        const RunSample& b = run.samples[static_cast<std::size_t>(i)];
        if (b.t < t) continue;
        const RunSample& a = run.samples[static_cast<std::size_t>(i - 1)];
        // Can hold for the first pair alone, as later ones have a.t below t: the moment lies
        // before the record.
        if (t < a.t) return std::nullopt;
        const float span = b.t - a.t;
        return span <= 0.0f ? b.distance
                            : a.distance + (t - a.t) / span * (b.distance - a.distance);
    }
    return std::nullopt;
}

LaneSlip SlipOf(const RunRecord& run) {
    LaneSlip lane;
    lane.ran = run.launched && run.sampleCount > 0;
    if (!lane.ran) return lane;
    lane.reaction = Rounded(TimeAtDistance(run, kFirstMovement));
    lane.sixtyFeet = Rounded(TimeAtDistance(run, 60.0f * kFoot));
    lane.threeThirtyFeet = Rounded(TimeAtDistance(run, 330.0f * kFoot));
    const float eighth = RunRecord::kQuarterMile * 0.5f;
    lane.eighthMile = Rounded(TimeAtDistance(run, eighth));
    lane.eighthTrap = TrapAt(run, eighth);
    lane.thousandFeet = Rounded(TimeAtDistance(run, 1000.0f * kFoot));
    lane.quarterMile = Rounded(TimeAtDistance(run, run.quarterDistance));
    lane.quarterTrap = TrapAt(run, run.quarterDistance);
    return lane;
}

TimeSlip SlipOf(const RunRecord& player, const RunRecord& opponent) {
    TimeSlip slip;
    slip.player = SlipOf(player);
    slip.opponent = SlipOf(opponent);
    if (slip.player.quarterMile && slip.opponent.quarterMile) {
        // Taken from the rounded times, so it agrees with the printed figures: 12.801 less 12.345
        // gives 0.456. Rounding again removes what float subtraction leaves over.
        slip.margin = ToMilliseconds(*slip.opponent.quarterMile - *slip.player.quarterMile);
    }
    // With one finisher the margin is a distance: at a finish of 400 m, a loser 380 m along gives
    // 20 if the player won and -20 if the opponent did. It stays unset when the loser's record
    // ended before the winner's time.
    if (slip.player.quarterMile && !slip.opponent.quarterMile && opponent.sampleCount > 0) {
        if (std::optional<float> d = DistanceAtTime(opponent, *slip.player.quarterMile))
            slip.marginMetres = opponent.quarterDistance - *d;
    } else if (!slip.player.quarterMile && slip.opponent.quarterMile && player.sampleCount > 0) {
        if (std::optional<float> d = DistanceAtTime(player, *slip.opponent.quarterMile))
            slip.marginMetres = *d - player.quarterDistance;
    }
    return slip;
}

float ToMilliseconds(float seconds) { return std::round(seconds * 1000.0f) / 1000.0f; }

// Through the game's one way of writing figures, so the slip reads as the
// race and result screens do, in the player's language.
std::string FormatSeconds(const std::optional<float>& seconds) {
    return seconds ? figures::Seconds(*seconds) : std::string("--");
}

std::string FormatSpeed(const std::optional<float>& v) {
    return v ? figures::Speed(*v) : std::string("--");
}

nlohmann::json ToJson(const LaneSlip& lane) {
    if (!lane.ran) return nullptr;
    return {{"reaction", Figure(lane.reaction)},     {"ft60", Figure(lane.sixtyFeet)},
            {"ft330", Figure(lane.threeThirtyFeet)}, {"eighth", Figure(lane.eighthMile)},
            {"eighthTrap", Speed(lane.eighthTrap)},  {"ft1000", Figure(lane.thousandFeet)},
            {"quarter", Figure(lane.quarterMile)},   {"quarterTrap", Speed(lane.quarterTrap)}};
}

nlohmann::json ToJson(const TimeSlip& slip) {
    return {{"player", ToJson(slip.player)},
            {"opponent", ToJson(slip.opponent)},
            {"margin", Figure(slip.margin)},
            {"marginMetres",
             Figure(slip.marginMetres
                        ? std::optional<float>(std::round(*slip.marginMetres * 10.0f) / 10.0f)
                        : std::nullopt)}};
}

LaneSlip LaneSlipFromJson(const nlohmann::json& value) {
    LaneSlip lane;
    if (!value.is_object()) return lane;
    // An object counts as a lane that ran even if no figure in it can be read; the null written
    // for a lane that did not run leaves this false.
    lane.ran = true;
    lane.reaction = ReadFigure(value, "reaction", kLongestFigure);
    lane.sixtyFeet = ReadFigure(value, "ft60", kLongestFigure);
    lane.threeThirtyFeet = ReadFigure(value, "ft330", kLongestFigure);
    lane.eighthMile = ReadFigure(value, "eighth", kLongestFigure);
    lane.eighthTrap = ReadSpeed(value, "eighthTrap");
    lane.thousandFeet = ReadFigure(value, "ft1000", kLongestFigure);
    lane.quarterMile = ReadFigure(value, "quarter", kLongestFigure);
    lane.quarterTrap = ReadSpeed(value, "quarterTrap");
    return lane;
}

}  // namespace strip
