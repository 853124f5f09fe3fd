#pragma once
// Reading what can be trusted of a damaged JSON file.
//
// One bad byte must not cost the player a whole save file. The strict
// parser (json_reader.h) refuses a text at its first fault; SalvageJson
// reads on past faults and keeps every value it could read whole:
//
// - a number beyond the double range, and NaN / Infinity, read as null, so
//   the field fails its own check (or is ignored where the game ignores it);
// - a byte that is not valid UTF-8 inside a string reads as U+FFFD;
// - a value that cannot be read (a stray byte, a broken token) is dropped
//   with its member or element, and reading goes on after the next comma or
//   closing bracket at its level;
// - text that ends early keeps every whole value before the cut: the arrays
//   and objects it cut through keep their whole elements and members, the
//   value it cut in two is dropped (a number cut short would read as
//   another number);
// - text after the end of the document (a NUL, a second document) is
//   ignored.
//
// Each of these is reported as a repair, with its byte offset, so the file is
// known to be damaged and can be kept aside before a save replaces it.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// What could be read of `text`, and each repair made, in text order (only
// the first few are described, then how many more). std::nullopt when not
// even the start of a document could be read (an empty file, or one that
// begins with no JSON value).
std::optional<nlohmann::json> SalvageJson(std::string_view text, std::vector<std::string>& repairs);

// How the game's loaders read a file: the strict reading when the text is
// sound, what SalvageJson recovers otherwise. `damage` lists what was wrong,
// empty for a sound text: the strict parser's fault and each repair, or a
// member given twice whose later value replaced a different earlier one
// (the later one is kept, as the strict reading keeps it). The document is
// std::nullopt only when nothing at all could be read.
std::optional<nlohmann::json> ReadJsonDocument(std::string_view text,
                                               std::vector<std::string>& damage);

}  // namespace engine
