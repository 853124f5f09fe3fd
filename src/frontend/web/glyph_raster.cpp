// The browser build's glyph rasteriser: stb_truetype over the font files
// built into the page, filling the same atlas the desktop's SDL2_ttf does.
// Metrics follow SDL2_ttf's reading of a face (the em is `pixelSize`
// pixels, ascent and line skip rounded up), so text lays out alike.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "frontend/glyph_atlas.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

// The atlas names its faces by SDL2_ttf's type; here a face is a file's
// bytes and stb_truetype's reading of them at one size.
struct _TTF_Font {
    // The stbtt_fontinfo below points into these bytes and copies nothing, so they have to stay in
    // place for as long as it is used. Holding both in one face ties their lifetimes together.
    std::shared_ptr<std::vector<unsigned char>> bytes;
    stbtt_fontinfo info{};
    // Pixels per font unit: a face of 2048 units to the em opened at 16 pixels has 16 / 2048 =
    // 0.0078125.
    float scale = 1.0f;
};

namespace frontend {
namespace {

// An unreadable file and an empty one both give null, so stb_truetype is never started on an empty
// buffer.
std::shared_ptr<std::vector<unsigned char>> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    auto bytes = std::make_shared<std::vector<unsigned char>>(std::istreambuf_iterator<char>(in),
                                                              std::istreambuf_iterator<char>());
    return bytes->empty() ? nullptr : bytes;
}

// The caller owns the face returned; the atlas keeps it in faces_ and deletes it in its
// destructor. Every call reads the file again, so each size and style holds its own copy of the
// bytes. Null means the file could not be read or is no font stb_truetype accepts.
TTF_Font* OpenFace(const std::string& path, int pixelSize) {
    auto bytes = ReadFile(path);
    if (!bytes) return nullptr;
    auto face = std::make_unique<TTF_Font>();
    face->bytes = bytes;
    if (!stbtt_InitFont(&face->info, bytes->data(), stbtt_GetFontOffsetForIndex(bytes->data(), 0)))
        return nullptr;
    face->scale = stbtt_ScaleForMappingEmToPixels(&face->info, static_cast<float>(pixelSize));
    return face.release();
}

// Font units put the descent below zero, hence the sign changes. The line skip is rounded once, as
// a sum: at scale 1/128, an ascent of 1800 and a descent of -500 without a gap give 15, 4 and 18,
// not 19.
FaceMetrics MetricsOf(const TTF_Font& face) {
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&face.info, &ascent, &descent, &gap);
    const auto up = [&](int units) {
        return static_cast<int>(std::ceil(static_cast<float>(units) * face.scale));
    };
    return {up(ascent), up(-descent), up(ascent - descent + gap)};
}

}  // namespace

GlyphAtlas::~GlyphAtlas() {
    for (auto& [key, face] : faces_) delete face.font;
}

// Only the regular font is tried here; a bold file that cannot be read shows up later, in FaceFor,
// as a face without a font. The trial face is kept as the plain 16-pixel one, and a failure stores
// nothing.
bool GlyphAtlas::Open(const std::string& regularPath, const std::string& boldPath,
                      std::string* error) {
    if (IsOpen()) return true;
    TTF_Font* probe = OpenFace(regularPath, 16);
    if (!probe) {
        if (error) *error = "cannot open the font " + regularPath;
        return false;
    }
    regularPath_ = regularPath;
    boldPath_ = boldPath;
    Face& face = faces_[{16, 0}];
    face.font = probe;
    face.metrics = MetricsOf(*probe);
    return true;
}

GlyphAtlas::Face& GlyphAtlas::FaceFor(int pixelSize, int style) {
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    style &= kStyleBold | kStyleItalic;
    auto [it, inserted] = faces_.try_emplace({pixelSize, style});
    Face& face = it->second;
    if (inserted) {
        const bool bold = (style & kStyleBold) && !boldPath_.empty();
        face.font = OpenFace(bold ? boldPath_ : regularPath_, pixelSize);
        face.metrics = face.font ? MetricsOf(*face.font) : FaceMetrics{pixelSize, 0, pixelSize};
    }
    return face;
}

const FaceMetrics& GlyphAtlas::Metrics(int pixelSize, int style) {
    return FaceFor(pixelSize, style).metrics;
}

// Rounded to whole pixels, so slight kerning vanishes: at scale 1/128, -40 units give 0 and -100
// give -1.
float GlyphAtlas::Kerning(int pixelSize, char32_t left, char32_t right, int style) {
    Face& face = FaceFor(pixelSize, style);
    if (!face.font) return 0.0f;
    const int units = stbtt_GetCodepointKernAdvance(&face.font->info, static_cast<int>(left),
                                                    static_cast<int>(right));
    return std::round(static_cast<float>(units) * face.font->scale);
}

// The entry is made before the glyph is, so whatever an early return leaves is cached as well: an
// empty glyph when there is no face, or one with an advance but no size when it has no ink (a
// space) or Pack finds no room.
const Glyph& GlyphAtlas::GetGlyph(int pixelSize, char32_t codepoint, int style) {
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    style &= kStyleBold | kStyleItalic;
    auto [it, inserted] = glyphs_.try_emplace(Key(pixelSize, codepoint, style));
    Glyph& glyph = it->second;
    if (!inserted) return glyph;
    Face& face = FaceFor(pixelSize, style);
    if (!face.font) return glyph;
    const stbtt_fontinfo& info = face.font->info;
    const float scale = face.font->scale;
    // A character the font lacks is drawn as its missing-glyph box (index 0).
    const int index = stbtt_FindGlyphIndex(&info, static_cast<int>(codepoint));
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info, index, &advance, &bearing);
    glyph.advance = std::round(static_cast<float>(advance) * scale);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The box has y growing downwards from the baseline, so ink above it has a negative y0. With
    // an ascent of 15, a y0 of -12 puts the glyph 3 pixels below the line's top.
    stbtt_GetGlyphBitmapBox(&info, index, scale, scale, &x0, &y0, &x1, &y1);
    const int width = x1 - x0, height = y1 - y0;
    int page = 0, px = 0, py = 0;
    if (width <= 0 || height <= 0 || !Pack(width, height, page, px, py)) return glyph;
    std::vector<unsigned char> coverage(static_cast<std::size_t>(width) * height);
    stbtt_MakeGlyphBitmap(&info, coverage.data(), width, height, width, scale, scale, index);
    glyph.width = width;
    glyph.height = height;
    glyph.offsetX = x0;
    // stb_truetype's box is from the baseline; the atlas's from the line's top.
    glyph.offsetY = face.metrics.ascent + y0;
    glyph.page = page;
    Page& target = pages_[static_cast<std::size_t>(page)];
    // Copied row by row, because a row is `width` bytes in the bitmap but kPageSize bytes in the
    // page.
    for (int y = 0; y < height; ++y) {
        std::copy_n(coverage.data() + static_cast<std::size_t>(y) * width, width,
                    target.pixels.data() + static_cast<std::size_t>(py + y) * kPageSize + px);
    }
    target.dirty = true;
    const float inv = 1.0f / static_cast<float>(kPageSize);
    glyph.u0 = static_cast<float>(px) * inv;
    glyph.v0 = static_cast<float>(py) * inv;
    glyph.u1 = static_cast<float>(px + width) * inv;
    glyph.v1 = static_cast<float>(py + height) * inv;
    return glyph;
}

}  // namespace frontend
