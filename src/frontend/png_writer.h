#pragma once
// PNG encoding for screenshots: 8-bit RGBA, no interlacing, rows filtered
// with "Up" (screenshots are mostly flat colour, so it compresses well and
// costs one subtraction per byte).

#include <cstdint>
#include <string>
#include <vector>

namespace frontend {

// `rgba` holds height rows of width * 4 bytes, top row first.
// `level` is the zlib level: 1 is fast enough for a keypress mid-game.
std::vector<std::uint8_t> EncodePng(int width, int height, const std::uint8_t* rgba, int level = 3);

// Writes next to `path` and renames, so an interrupted write never leaves a
// truncated image under the final name. Creates missing parent folders.
bool WritePng(const std::string& path, int width, int height, const std::uint8_t* rgba,
              std::string* error);

}  // namespace frontend
