#pragma once
// Strict UTF-8 handling. Save files and preference texts must never carry
// malformed sequences, overlong forms or surrogate code points, so every
// decoder here refuses them instead of substituting a replacement character.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

bool IsValidUtf8(std::string_view text);

// Decodes the code point starting at `pos` and moves `pos` past it. Returns
// false (and leaves `pos` alone) on a malformed sequence or at the end.
bool DecodeUtf8At(std::string_view text, std::size_t& pos, char32_t& codePoint);

// The whole text as code points; std::nullopt when it is not valid UTF-8.
std::optional<std::u32string> DecodeUtf8(std::string_view text);

// Appends the UTF-8 form of a code point. Surrogates and values above
// U+10FFFF are not characters: they return false and append nothing.
bool AppendUtf8(std::string& out, char32_t codePoint);
// std::nullopt when any element is not a character.
std::optional<std::string> EncodeUtf8(std::u32string_view codePoints);

// Length in characters (code points); std::nullopt when not valid UTF-8.
std::optional<std::size_t> CountUtf8Characters(std::string_view text);

// The text without its first `count` characters (code points). std::nullopt
// when the text is not valid UTF-8 or holds fewer than `count` characters.
// The encoded preference form prefixes each value with its key, and readers
// drop as many characters as the key has.
std::optional<std::string_view> DropUtf8Characters(std::string_view text, std::size_t count);

}  // namespace engine
