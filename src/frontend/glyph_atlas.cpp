/*
 * Rasterises font glyphs on first request and packs their coverage into shared pages, from which
 * they are drawn by texture coordinates. GetGlyph looks in its cache, takes the sized and styled
 * font from FaceFor, renders the character, trims it to its ink and copies that into a page.
 * Metrics and Kerning go through the same FaceFor, so measuring and drawing use the same face.
 * Open has to succeed first, because it starts SDL2_ttf and stores the font paths that later sizes
 * are loaded from.
 */
#include "frontend/glyph_atlas.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>

namespace frontend {

GlyphAtlas::~GlyphAtlas() {
    // Fonts must be closed while SDL2_ttf is still running, so this comes before TTF_Quit. Faces
    // whose size could not be loaded hold no font.
    for (auto& [key, face] : faces_) {
        if (face.font) TTF_CloseFont(face.font);
    }
    if (IsOpen()) TTF_Quit();
}

bool GlyphAtlas::Open(const std::string& regularPath, const std::string& boldPath,
                      std::string* error) {
    if (IsOpen()) return true;
    if (TTF_Init() != 0) {
        if (error) *error = std::string("SDL2_ttf does not start: ") + TTF_GetError();
        return false;
    }
    // Opening one size proves that the file is usable; the font is then kept as the regular 16
    // pixel face instead of being loaded twice.
    TTF_Font* probe = TTF_OpenFont(regularPath.c_str(), 16);
    if (!probe) {
        if (error) *error = "cannot open the font " + regularPath + ": " + TTF_GetError();
        TTF_Quit();
        return false;
    }
    regularPath_ = regularPath;
    boldPath_ = boldPath;
    Face& face = faces_[{16, 0}];
    face.font = probe;
    // SDL2_ttf gives the descent as a negative number below the baseline, so -4 is stored as 4.
    face.metrics = {TTF_FontAscent(probe), -TTF_FontDescent(probe), TTF_FontLineSkip(probe)};
    return true;
}

GlyphAtlas::Face& GlyphAtlas::FaceFor(int pixelSize, int style) {
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    style &= kStyleBold | kStyleItalic;
    // A failed load stays in the map too, with a null font and stand-by metrics, so the file is
    // not tried again for every call.
    auto [it, inserted] = faces_.try_emplace({pixelSize, style});
    Face& face = it->second;
    if (inserted) {
        const bool bold = (style & kStyleBold) && !boldPath_.empty();
        face.font = TTF_OpenFont((bold ? boldPath_ : regularPath_).c_str(), pixelSize);
        if (face.font) {
            int ttfStyle = (style & kStyleItalic) ? TTF_STYLE_ITALIC : TTF_STYLE_NORMAL;
            // Without a bold file, the regular face is emboldened.
            if ((style & kStyleBold) && !bold) ttfStyle |= TTF_STYLE_BOLD;
            TTF_SetFontStyle(face.font, ttfStyle);
            face.metrics = {TTF_FontAscent(face.font), -TTF_FontDescent(face.font),
                            TTF_FontLineSkip(face.font)};
        } else {
            // The file opened before; a size it cannot make still gets a line.
            face.metrics = {pixelSize, 0, pixelSize};
        }
    }
    return face;
}

const FaceMetrics& GlyphAtlas::Metrics(int pixelSize, int style) {
    return FaceFor(pixelSize, style).metrics;
}

float GlyphAtlas::Kerning(int pixelSize, char32_t left, char32_t right, int style) {
    Face& face = FaceFor(pixelSize, style);
    if (!face.font) return 0.0f;
    return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(face.font, left, right));
}

const Glyph& GlyphAtlas::GetGlyph(int pixelSize, char32_t codepoint, int style) {
    // Clamped and masked just as in FaceFor, so sizes beyond a limit share one cached glyph
    // instead of filling the pages with copies.
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    style &= kStyleBold | kStyleItalic;
    auto [it, inserted] = glyphs_.try_emplace(Key(pixelSize, codepoint, style));
    Glyph& glyph = it->second;
    // This also returns glyphs that failed earlier; they stay blank and are not retried.
    if (!inserted) return glyph;

    Face& face = FaceFor(pixelSize, style);
    if (!face.font) return glyph;
    // A character the font lacks is drawn as the font's own missing-glyph
    // box, which SDL2_ttf renders for index 0.
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(face.font, codepoint, &minX, &maxX, &minY, &maxY, &advance) != 0) {
        return glyph;
    }
    // Set before rendering, so a character without ink, such as a space, still moves the pen.
    glyph.advance = static_cast<float>(advance);
    SDL_Surface* surface = TTF_RenderGlyph32_Blended(face.font, codepoint, {255, 255, 255, 255});
    if (!surface) return glyph;
    // The surface starts at the pen (or at the ink, when the ink reaches left
    // of the pen) on the line's top edge; only the inked box is kept.
    int x0 = surface->w, x1 = -1, y0 = surface->h, y1 = -1;
    SDL_LockSurface(surface);
    auto alphaAt = [&](int x, int y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch);
        return static_cast<std::uint8_t>(row[x] >> 24);
    };
    for (int y = 0; y < surface->h; ++y) {
        for (int x = 0; x < surface->w; ++x) {
            if (alphaAt(x, y) == 0) continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    int page = 0, px = 0, py = 0;
    // Both ends are inclusive, hence the + 1: ink in columns 2 to 7 is 6 wide. When Pack finds no
    // place, the glyph keeps its advance but has no picture.
    if (x1 >= x0 && Pack(x1 - x0 + 1, y1 - y0 + 1, page, px, py)) {
        glyph.width = x1 - x0 + 1;
        glyph.height = y1 - y0 + 1;
        // With minX at -2 the surface begins 2 pixels left of the pen, so ink in column 0 gets
        // offset -2. With minX at 1 the surface begins at the pen and x0 already holds the
        // distance.
        glyph.offsetX = x0 + std::min(minX, 0);
        glyph.offsetY = y0;
        glyph.page = page;
        Page& target = pages_[static_cast<std::size_t>(page)];
        for (int y = 0; y < glyph.height; ++y) {
            std::uint8_t* dst =
                target.pixels.data() + static_cast<std::size_t>(py + y) * kPageSize + px;
            for (int x = 0; x < glyph.width; ++x) dst[x] = alphaAt(x0 + x, y0 + y);
        }
        target.dirty = true;
        const float inv = 1.0f / static_cast<float>(kPageSize);
        glyph.u0 = static_cast<float>(px) * inv;
        glyph.v0 = static_cast<float>(py) * inv;
        glyph.u1 = static_cast<float>(px + glyph.width) * inv;
        glyph.v1 = static_cast<float>(py + glyph.height) * inv;
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    return glyph;
}

}  // namespace frontend
