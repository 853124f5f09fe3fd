/*
 * Stores pixels as one flat array, four bytes each, row after row from the bottom. The constructor
 * fixes the size; later writes convert colours through ToByte or, in FromPixels, replace the array
 * whole. Each path that changes pixels also raises version_, and a new one must do so too or
 * renderers keep the old image.
 */
#include "engine/ui/texture2d.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace engine {
namespace {

// Clamping first keeps the cast in range; 0.5 gives 127.5, which rounds to 128.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255.0f)); }

}  // namespace

// pixels_ is sized from width_ and height_, so those must stay declared before it; the casts keep
// the product from overflowing int.
Texture2D::Texture2D(int width, int height, Color fill, std::string textureName)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4) {
    name = std::move(textureName);
    Fill(fill);
}

std::shared_ptr<Texture2D> Texture2D::FromPixels(int width, int height,
                                                 std::vector<std::uint8_t> rgba,
                                                 std::string textureName) {
    auto texture =
        std::make_shared<Texture2D>(width, height, Color::Clear(), std::move(textureName));
    // The expected size comes from the clamped dimensions, so a 0x0 request needs 4 bytes.
    if (rgba.size() != texture->pixels_.size()) {
        Log::Error("UI: texture '" + texture->name + "' got " + std::to_string(rgba.size()) +
                   " bytes for " + std::to_string(texture->width_) + "x" +
                   std::to_string(texture->height_) + " RGBA pixels");
        return texture;
    }
    texture->pixels_ = std::move(rgba);
    ++texture->version_;
    return texture;
}

Color Texture2D::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
    // In a texture 4 wide, (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                           static_cast<std::size_t>(x)) *
                          4;
    return {pixels_[i] / 255.0f, pixels_[i + 1] / 255.0f, pixels_[i + 2] / 255.0f,
            pixels_[i + 3] / 255.0f};
}

void Texture2D::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                           static_cast<std::size_t>(x)) *
                          4;
    pixels_[i] = ToByte(c.r);
    pixels_[i + 1] = ToByte(c.g);
    pixels_[i + 2] = ToByte(c.b);
    pixels_[i + 3] = ToByte(c.a);
    // Counts a write inside the bounds even when the colour stays the same.
    ++version_;
}

void Texture2D::Fill(Color c) {
    const std::uint8_t px[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
    for (std::size_t i = 0; i < pixels_.size(); i += 4)
        std::copy(px, px + 4, pixels_.begin() + static_cast<std::ptrdiff_t>(i));
    ++version_;
}

}  // namespace engine
