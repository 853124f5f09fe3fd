#pragma once
// Local calendar date and time with whole seconds, in the time zone of the
// process (TZ), with "now" taken from the game's WallClock so scripted runs
// can move it.
//
// Text form, one fixed culture whatever the device's language:
// "MM/dd/yyyy HH:mm:ss", two-digit month, day, hour (24-hour clock), minute
// and second and a four-digit year, e.g. "12/23/2026 04:18:11". Parsing
// accepts exactly that form and nothing more, so a stored time written on one
// device reads back the same on any other.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct DateTime {
    int year = 1;    // 1 to 9999
    int month = 1;   // 1 to 12
    int day = 1;     // 1 to the length of the month
    int hour = 0;    // 0 to 23
    int minute = 0;  // 0 to 59
    int second = 0;  // 0 to 59

    // The wall clock now, in local time; the fraction of the second is dropped.
    static DateTime Now();
    // Local time of an instant; instants outside years 1 to 9999 are clamped
    // to the nearest end of that range.
    static DateTime FromEpochSeconds(std::int64_t seconds);
    // The earliest and latest values the text form can hold.
    static constexpr DateTime MinValue() { return DateTime{}; }
    static constexpr DateTime MaxValue() { return DateTime{9999, 12, 31, 23, 59, 59}; }

    // The instant this local time names. A time that occurs twice (when the
    // clocks go back) or not at all (when they go forward) is resolved as the
    // C library's mktime() resolves it.
    std::int64_t ToEpochSeconds() const;
    DateTime AddSeconds(std::int64_t seconds) const;
    // A real calendar date and time within the ranges above.
    bool IsValid() const;

    // Field by field from the year down, which is calendar order.
    friend constexpr auto operator<=>(const DateTime&, const DateTime&) = default;
};

// Seconds from `from` to `to`; negative when `to` is earlier. Measured between
// instants, so a change to or from summer time between them does not add or
// remove an hour.
double SecondsBetween(const DateTime& from, const DateTime& to);

std::string FormatDateTime(const DateTime& time);
// std::nullopt for anything that is not exactly the text form of a valid
// date and time.
std::optional<DateTime> ParseDateTime(std::string_view text);

}  // namespace engine
