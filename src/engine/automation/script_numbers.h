#pragma once
// Numbers in script arguments. Every numeric argument of every driver
// command goes through these, so each is read whole (no trailing junk, no
// spaces, no hexadecimal), is finite, and lies in the range the command can
// use before it reaches a cast or a loop count: "frames 4294967356" must be an
// error, not 60 frames, and "wait 1e300" must not overflow a conversion.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A whole number in min..max; a leading '+' is allowed. On failure
// std::nullopt and `*error` (when given) says why, naming the text.
std::optional<std::int64_t> ParseIntegerArgument(std::string_view text, std::int64_t min,
                                                 std::int64_t max, std::string* error);

// A finite decimal number in min..max; a leading '+' is allowed.
std::optional<double> ParseNumberArgument(std::string_view text, double min, double max,
                                          std::string* error);

// The same read straight into a 32-bit float, so the largest float, written
// as its shortest text, reads back; anything beyond the float range fails.
std::optional<float> ParseFloatArgument(std::string_view text, float min, float max,
                                        std::string* error);

}  // namespace engine
