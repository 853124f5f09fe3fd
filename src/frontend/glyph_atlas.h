#pragma once
// Glyphs of the game's font, rasterised (by SDL2_ttf on the desktop, stb_truetype in the
// browser) on first use at the
// exact pixel size a text is drawn at, and packed into 8-bit coverage pages
// that the UI renderer uploads as textures. Pure CPU: the tests lay out text
// with the same metrics the window draws with.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace frontend {

struct Glyph {
    float advance = 0.0f;
    // The ink's box, from the pen position on the line's top edge (y down).
    int offsetX = 0, offsetY = 0;
    int width = 0, height = 0;
    int page = -1;  // -1: nothing to draw (a space)
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

// Bits of a face's style.
inline constexpr int kStyleBold = 1;
inline constexpr int kStyleItalic = 2;

struct FaceMetrics {
    int ascent = 0;    // pixels above the baseline
    int descent = 0;   // pixels below it (positive)
    int lineSkip = 0;  // from one baseline to the next
};

class GlyphAtlas {
  public:
    static constexpr int kPageSize = 1024;
    // Sizes are clamped here: a text scaled to a huge size must not ask the
    // rasteriser for glyphs larger than a page.
    static constexpr int kMinPixelSize = 1;
    static constexpr int kMaxPixelSize = 256;
    // More pages than this and the atlas starts again from nothing (between
    // frames), so a long session of changing text sizes cannot grow it
    // without bound.
    static constexpr std::size_t kMaxPages = 8;

    // The size glyphs of `pixelSize` are rasterised at. Small sizes are kept
    // exact for sharp labels; above them sizes step by an eighth or so, so a
    // text that a tween scales smoothly asks for a handful of sizes, not a
    // new one every frame.
    static int RasterSize(int pixelSize);

    struct Page {
        std::vector<std::uint8_t> pixels;  // kPageSize * kPageSize coverage values
        bool dirty = true;                 // changed since the renderer uploaded it
    };

    GlyphAtlas();
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // Opens the font files; `boldPath` may be empty (bold then uses regular).
    // Italic styles slant the upright faces: the slanted DejaVu files are not
    // in fonts-dejavu-core.
    bool Open(const std::string& regularPath, const std::string& boldPath, std::string* error);
    bool IsOpen() const { return !regularPath_.empty(); }

    // `style`: kStyleBold and kStyleItalic bits.
    const FaceMetrics& Metrics(int pixelSize, int style = 0);
    const Glyph& GetGlyph(int pixelSize, char32_t codepoint, int style = 0);
    float Kerning(int pixelSize, char32_t left, char32_t right, int style = 0);

    std::vector<Page>& pages() { return pages_; }
    std::size_t GlyphCount() const { return glyphs_.size(); }
    // Forgets every glyph when over kMaxPages; true when it did. Glyphs come
    // back as they are asked for again.
    bool TrimToBudget();

  private:
    struct Face {
        TTF_Font* font = nullptr;
        FaceMetrics metrics;
    };
    Face& FaceFor(int pixelSize, int style);
    bool Pack(int width, int height, int& page, int& x, int& y);
    static std::uint64_t Key(int pixelSize, char32_t codepoint, int style);

    std::string regularPath_, boldPath_;
    std::map<std::pair<int, int>, Face> faces_;
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
    std::vector<Page> pages_;
    // Shelf packing: the current row's top, height and fill on the last page.
    int shelfY_ = 0, shelfHeight_ = 0, shelfX_ = 0;
};

}  // namespace frontend
