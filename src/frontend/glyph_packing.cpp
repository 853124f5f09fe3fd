// The atlas's own bookkeeping, whichever rasteriser fills its pages: the
// SDL2_ttf one on the desktop (glyph_atlas.cpp), the browser's own
// (web/glyph_raster.cpp).
#include <algorithm>

#include "frontend/glyph_atlas.h"

namespace frontend {
namespace {

constexpr int kPadding = 1;  // keeps bilinear sampling from reaching a neighbour

}  // namespace

// Packs the style into bits 0 and 1, the size from bit 2 and the codepoint from bit 16. Sizes must
// stay below 16384 for keys to stay distinct, which kMaxPixelSize keeps.
std::uint64_t GlyphAtlas::Key(int pixelSize, char32_t codepoint, int style) {
    return (static_cast<std::uint64_t>(codepoint) << 16) |
           (static_cast<std::uint64_t>(pixelSize) << 2) | static_cast<std::uint64_t>(style & 3);
}

GlyphAtlas::GlyphAtlas() = default;

int GlyphAtlas::RasterSize(int pixelSize) {
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    if (pixelSize <= 24) return pixelSize;
    // Rounds to the nearest multiple, halves going up: 30 becomes 32 in steps of 4, 100 becomes 96
    // in steps of 16.
    const int step = pixelSize <= 48 ? 4 : pixelSize <= 96 ? 8 : 16;
    return std::min((pixelSize + step / 2) / step * step, kMaxPixelSize);
}

bool GlyphAtlas::TrimToBudget() {
    if (pages_.size() <= kMaxPages) return false;
    glyphs_.clear();
    pages_.clear();
    // The shelf describes the last page, so it must be reset along with the pages.
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    return true;
}

bool GlyphAtlas::Pack(int width, int height, int& page, int& x, int& y) {
    const int w = width + kPadding, h = height + kPadding;
    if (w > kPageSize || h > kPageSize) return false;
    // A row without room closes, and the next starts below its tallest glyph. An 11-wide box at
    // shelfX_ 1020 would end at 1031, past 1024.
    if (pages_.empty() || shelfX_ + w > kPageSize) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (pages_.empty() || shelfY_ + h > kPageSize) {
        pages_.push_back(Page{
            std::vector<std::uint8_t>(static_cast<std::size_t>(kPageSize) * kPageSize, 0), true});
        shelfX_ = shelfY_ = shelfHeight_ = 0;
    }
    page = static_cast<int>(pages_.size()) - 1;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w;
    shelfHeight_ = std::max(shelfHeight_, h);
    return true;
}

}  // namespace frontend
