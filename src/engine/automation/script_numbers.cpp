/*
 * Turns one script word into a bounded number. The three public functions differ only in type and
 * wording and share the Parse template, which reads with std::from_chars and then checks overflow,
 * leftover characters, finiteness and the caller's range, in that order. The first check that
 * fails writes its message through Fail, which accepts a null error pointer, and returns nullopt.
 */
#include "engine/automation/script_numbers.h"

#include <charconv>
#include <cmath>
#include <sstream>
#include <system_error>

namespace engine {
namespace {

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

template <class T>
std::string Range(T min, T max) {
    std::ostringstream out;
    out.precision(10);
    out << min << ".." << max;
    return out.str();
}

void Fail(std::string* error, std::string message) {
    if (error != nullptr) *error = std::move(message);
}

template <class T>
std::optional<T> Parse(std::string_view text, T min, T max, std::string* error, const char* kind) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    // from_chars takes no '+', and a second sign after it must not slip by.
    if (begin != end && *begin == '+' && end - begin > 1 && begin[1] != '-') ++begin;
    T value{};
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    // This is overflow of T itself, as with 1e300 read as a float; value was not written then. An
    // integer such as 4294967356 fits 64 bits and is caught by the range test below.
    if (ec == std::errc::result_out_of_range) {
        Fail(error, Quoted(text) + " is out of range " + Range(min, max));
        return std::nullopt;
    }
    // ptr stops at the first unread character, so "12px" yields 12 but fails here.
    if (ec != std::errc() || ptr != end || begin == end) {
        Fail(error, Quoted(text) + " is not " + kind);
        return std::nullopt;
    }
    if constexpr (std::is_floating_point_v<T>) {
        // from_chars accepts "nan", and NaN would pass the range test because both comparisons are
        // false.
        if (!std::isfinite(value)) {
            Fail(error, Quoted(text) + " is not a finite number");
            return std::nullopt;
        }
    }
    if (value < min || value > max) {
        Fail(error, Quoted(text) + " is out of range " + Range(min, max));
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<std::int64_t> ParseIntegerArgument(std::string_view text, std::int64_t min,
                                                 std::int64_t max, std::string* error) {
    return Parse<std::int64_t>(text, min, max, error, "a whole number");
}

std::optional<double> ParseNumberArgument(std::string_view text, double min, double max,
                                          std::string* error) {
    return Parse<double>(text, min, max, error, "a number");
}

std::optional<float> ParseFloatArgument(std::string_view text, float min, float max,
                                        std::string* error) {
    return Parse<float>(text, min, max, error, "a number");
}

}  // namespace engine
