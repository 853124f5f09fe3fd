#pragma once
// Base64 with the standard alphabet and "=" padding. The decoder accepts only
// the canonical form the encoder produces: no whitespace, no missing padding,
// no stray bits in the last group.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

std::string Base64Encode(std::string_view bytes);
std::optional<std::string> Base64Decode(std::string_view text);

}  // namespace engine
