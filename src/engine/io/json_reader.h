#pragma once
// Reading the game's JSON files.
//
// How reading code uses the parsed document: member names are matched exactly
// (case-sensitive), members may come in any order, and members that are not
// fields are ignored. Look members up with nlohmann's find() and check the
// type of what was found (is_number_integer(), is_string() ...) before taking
// its value, so a damaged file is a logged data problem and never an
// exception.

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Documents nested deeper than this are refused, so hostile text cannot
// exhaust the stack of any code that walks the result.
inline constexpr std::size_t kMaxJsonNesting = 256;

// Parses one complete JSON document (surrounding whitespace and a leading
// UTF-8 byte order mark allowed, nothing else after it). On failure returns
// std::nullopt and sets `*error` (when given) to the fault and its line,
// column and byte offset. Never throws.
//
// simdjson does the parsing; what it accepts and how it reads it is
// nlohmann::json::parse's own, because every text simdjson does not take is
// handed to nlohmann, whose verdict stands: strict JSON grammar, strings in
// valid UTF-8 with valid escapes (surrogates only as pairs, \u0000 allowed),
// integers as number_unsigned / number_integer when they fit in 64 bits and
// as a double otherwise, other numbers as the nearest double (an error
// beyond the double range, zero below it), and a member name given twice
// keeps its last value. It refuses, in addition, a raw NUL byte anywhere and
// nesting deeper than kMaxJsonNesting. `*replaced` (when given) gets the name
// of every member given twice whose later value replaced a different one.
std::optional<nlohmann::json> ParseJson(std::string_view text, std::string* error,
                                        std::vector<std::string>* replaced = nullptr);

// A JSON number as a 32-bit float; std::nullopt when it is not a number or
// lies beyond the float range. The parser reads every number as a double, and
// narrowing that double can land one float away from the value whose text
// JsonWriter::Float wrote (7.038531e-26 is such a value); this gives back
// exactly that float.
std::optional<float> FloatFromJson(const nlohmann::json& value);

}  // namespace engine
