#pragma once
// A small PNG reader for the tests: 8-bit RGBA or RGB, not interlaced, any
// filter. Independent of the encoder, so a round trip proves the files are
// real PNGs.

#include <cstdint>
#include <string>
#include <vector>

namespace frontend_test {

struct DecodedPng {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // top row first
};

// False with a reason for anything it cannot read, a bad CRC included.
bool DecodePng(const std::vector<std::uint8_t>& file, DecodedPng& out, std::string* error);
bool ReadPngFile(const std::string& path, DecodedPng& out, std::string* error);

}  // namespace frontend_test
