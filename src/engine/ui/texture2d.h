#pragma once
// An RGBA8 picture made in code or loaded from pixels. Row 0 is the bottom
// row, as texture coordinates (0, 0) are the bottom-left corner; that is the
// order glTexImage2D takes. Every change bumps version(), so a renderer
// re-uploads when the number it last saw differs.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/resources.h"

namespace engine {

enum class FilterMode { Point, Bilinear };

class Texture2D final : public Asset {
  public:
    // A width or height below 1 becomes 1: a texture always has a pixel.
    Texture2D(int width, int height, Color fill = Color::Clear(), std::string textureName = {});
    // `rgba` holds width * height * 4 bytes, bottom row first; a buffer of
    // another size is refused with a log line and the texture stays filled
    // with transparent black.
    static std::shared_ptr<Texture2D> FromPixels(int width, int height,
                                                 std::vector<std::uint8_t> rgba,
                                                 std::string textureName = {});

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    std::uint64_t version() const { return version_; }

    // Coordinates outside the texture are ignored on write and read as clear.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);
    void Fill(Color color);

    FilterMode filterMode = FilterMode::Bilinear;

  private:
    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
    std::uint64_t version_ = 0;
};

}  // namespace engine
