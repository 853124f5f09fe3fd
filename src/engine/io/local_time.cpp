/*
 * Converts between calendar fields and epoch seconds through the C library's local time functions,
 * and between the fields and a fixed text form. Arithmetic goes by way of instants: AddSeconds and
 * SecondsBetween turn the fields into epoch seconds first, and FromEpochSeconds clamps an instant
 * and turns it back. Parsing checks the layout, then the digits, then the calendar, so 02/30/2025
 * is refused only at the last step.
 */
#include "engine/io/local_time.h"

#include <cmath>
#include <ctime>

#include "engine/core/wall_clock.h"

namespace engine {
namespace {

// Century years count only when divisible by 400: 2000 is a leap year, 1900 is not.
bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// `month` must be 1 to 12, since it indexes the table directly.
int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

std::tm ToTm(const DateTime& time) {
    std::tm tm{};
    // std::tm counts years from 1900 and months from 0; FromEpochSeconds undoes both shifts.
    tm.tm_year = time.year - 1900;
    tm.tm_mon = time.month - 1;
    tm.tm_mday = time.day;
    tm.tm_hour = time.hour;
    tm.tm_min = time.minute;
    tm.tm_sec = time.second;
    // A negative value leaves it to mktime to find out whether summer time applies on that date.
    tm.tm_isdst = -1;
    return tm;
}

// Epoch seconds of the range ends, worked out once in the current zone.
std::int64_t MinEpoch() { return DateTime::MinValue().ToEpochSeconds(); }
std::int64_t MaxEpoch() { return DateTime::MaxValue().ToEpochSeconds(); }

// The caller must make sure that pos + count lies within the text. Signs and spaces are refused,
// and `value` is meaningful only on true.
bool ReadDigits(std::string_view text, std::size_t pos, std::size_t count, int& value) {
    value = 0;
    for (std::size_t i = pos; i < pos + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

// Fills from the right, so 7 with count 2 gives "07". `count` may be at most 4, the buffer's size,
// and digits beyond it are dropped.
void AppendDigits(std::string& out, int value, int count) {
    if (value < 0) value = 0;
    char digits[4];
    for (int i = count - 1; i >= 0; --i) {
        digits[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    out.append(digits, static_cast<std::size_t>(count));
}

}  // namespace

DateTime DateTime::Now() {
    // floor rounds down before 1970 as well: -0.5 becomes -1, where a plain cast would give 0.
    return FromEpochSeconds(static_cast<std::int64_t>(std::floor(WallClock::Now())));
}

DateTime DateTime::FromEpochSeconds(std::int64_t seconds) {
    if (seconds <= MinEpoch()) return MinValue();
    if (seconds >= MaxEpoch()) return MaxValue();
    const std::time_t instant = static_cast<std::time_t>(seconds);
    std::tm tm{};
    if (::localtime_r(&instant, &tm) == nullptr) return MinValue();
    return DateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

std::int64_t DateTime::ToEpochSeconds() const {
    // mktime may normalise the fields it is given, so it works on a copy and this object stays as
    // it was.
    std::tm tm = ToTm(*this);
    // Within years 1 to 9999 a 64-bit time_t always holds the result.
    return static_cast<std::int64_t>(std::mktime(&tm));
}

DateTime DateTime::AddSeconds(std::int64_t seconds) const {
    return FromEpochSeconds(ToEpochSeconds() + seconds);
}

bool DateTime::IsValid() const {
    // The month test must precede DaysInMonth: short-circuiting keeps a bad month from indexing
    // outside its table.
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month) && hour >= 0 && hour <= 23 && minute >= 0 &&
           minute <= 59 && second >= 0 && second <= 59;
}

double SecondsBetween(const DateTime& from, const DateTime& to) {
    return static_cast<double>(to.ToEpochSeconds() - from.ToEpochSeconds());
}

std::string FormatDateTime(const DateTime& time) {
    std::string out;
    out.reserve(19);
    AppendDigits(out, time.month, 2);
    out.push_back('/');
    AppendDigits(out, time.day, 2);
    out.push_back('/');
    AppendDigits(out, time.year, 4);
    out.push_back(' ');
    AppendDigits(out, time.hour, 2);
    out.push_back(':');
    AppendDigits(out, time.minute, 2);
    out.push_back(':');
    AppendDigits(out, time.second, 2);
    return out;
}

std::optional<DateTime> ParseDateTime(std::string_view text) {
    // The length is tested first, which keeps the fixed positions here and in ReadDigits inside
    // the text.
    if (text.size() != 19 || text[2] != '/' || text[5] != '/' || text[10] != ' ' ||
        text[13] != ':' || text[16] != ':') {
        return std::nullopt;
    }
    DateTime time;
    if (!ReadDigits(text, 0, 2, time.month) || !ReadDigits(text, 3, 2, time.day) ||
        !ReadDigits(text, 6, 4, time.year) || !ReadDigits(text, 11, 2, time.hour) ||
        !ReadDigits(text, 14, 2, time.minute) || !ReadDigits(text, 17, 2, time.second)) {
        return std::nullopt;
    }
    if (!time.IsValid()) return std::nullopt;
    return time;
}

}  // namespace engine
