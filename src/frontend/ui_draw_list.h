#pragma once
// What the UI pass draws this frame, without any OpenGL: every graphic of
// engine::DrawOrder() (active, enabled, in hierarchy order, canvases by
// sorting order) turned into screen-space triangles.
//
// Software OpenGL pays dearly for each draw call, so the whole UI goes into
// one vertex list; each vertex names one of up to kTextureSlots textures
// bound at once, how to sample it, and the clip rectangle of the masks above
// its graphic. It pays for every texture read too, so plain shapes are
// batched apart and drawn without one. Graphics keep their order wherever
// they may overlap; elsewhere they are grouped into few batches. A batch
// also ends when a graphic needs a texture that no longer fits in the slots.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/rect.h"

namespace engine {
class Graphic;
class Sprite;
class Text;
class Texture2D;
}  // namespace engine

namespace frontend {

class GlyphAtlas;

inline constexpr int kTextureSlots = 16;

enum class UiSampleMode : std::uint8_t {
    Solid = 0,     // the vertex colour alone (an image without a sprite)
    Texture = 1,   // texture colour times vertex colour
    Coverage = 2,  // a glyph page: its red channel is the vertex colour's alpha
};

struct UiVertex {
    float position[2];  // screen pixels from the bottom-left corner
    float uv[2];
    // The graphic's colour, the same on each of its vertices: the UI pass
    // takes it from one vertex of a triangle, not blended across it.
    std::uint8_t color[4];
    float clip[4];  // xMin, yMin, xMax, yMax in screen pixels
    std::uint8_t slot = 0;
    std::uint8_t mode = 0;
    std::uint8_t padding[2] = {0, 0};
};

struct UiTextureRef {
    std::shared_ptr<const engine::Texture2D> texture;  // or a glyph page
    int glyphPage = -1;
    bool repeat = false;  // a raw image showing more than its texture once
    // Drawn one texel a pixel on whole pixels: sampled without filtering,
    // which reads the same colour as bilinear there and costs far less.
    bool nearest = false;
    bool operator==(const UiTextureRef& o) const {
        return texture == o.texture && glyphPage == o.glyphPage && repeat == o.repeat &&
               nearest == o.nearest;
    }
};

struct UiBatch {
    // Plain shapes only: drawn by a program that reads no texture, which is
    // most of what a pixel costs in software OpenGL.
    bool plain = false;
    // Off for plain shapes of full alpha: they cover what is below them.
    bool blend = true;
    // Some of its graphics are under a mask: their pixels are tested
    // against the clip rectangles; the others' need not be.
    bool clipped = false;
    std::vector<UiTextureRef> textures;  // slot i samples textures[i]
    std::size_t firstIndex = 0;
    std::size_t indexCount = 0;
};

// The part of a sprite where its texture can show any colour, sampled as the
// UI pass samples it (bilinear reaches half a texel past a texel, and a
// sprite cut from a sheet sees its neighbours' edges). Software OpenGL
// shades and blends every pixel of a quad, see-through or not, so a round
// dial or a thin needle drawn as this shape costs a fraction of its quad
// and paints the same pixels.
struct SpriteOutline {
    bool whole = true;  // nothing worth trimming: draw the quad
    // Otherwise a convex polygon, counter-clockwise, in 0..1 of the sprite's
    // rectangle (x right, y up); none at all when every texel is clear.
    std::vector<engine::Vector2> points;
};

inline constexpr int kMaxOutlinePoints = 12;

// `pixelRect` in texture pixels, as Sprite::rect() gives it.
SpriteOutline ComputeSpriteOutline(const engine::Texture2D& texture, const engine::Rect& pixelRect);

// Outlines kept from frame to frame, worked out again when a texture's
// pixels change. A texture that keeps changing is drawn whole: scanning it
// every frame would cost more than its clear pixels.
class SpriteOutlines {
  public:
    const SpriteOutline& Find(const engine::Sprite& sprite);
    // Once a frame: now and then forgets the outlines of textures that no
    // longer exist.
    void EndFrame();
    std::size_t size() const { return entries_.size(); }

  private:
    struct Entry {
        std::weak_ptr<const engine::Texture2D> owner;
        std::uint64_t version = 0;
        int redraws = 0;
        SpriteOutline outline;
    };
    using Key = std::tuple<const engine::Texture2D*, float, float, float, float>;
    std::map<Key, Entry> entries_;
    int framesSincePurge_ = 0;
};

// The builder's working lists (defined with it): kept with the list from
// frame to frame, so a frame allocates nothing for them once its screen has
// been built before.
struct UiBuildScratch;

struct UiDrawList {
    UiDrawList();
    ~UiDrawList();
    UiDrawList(UiDrawList&&) noexcept;
    UiDrawList& operator=(UiDrawList&&) noexcept;

    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<UiBatch> batches;
    // The triangles of the plain shapes that cover what is below them in
    // full (no see-through colour, no mask): the 3D pass need not shade there.
    std::vector<std::uint32_t> opaqueIndices;
    // Kept across Clear(): what the sprites drawn last frame look like.
    SpriteOutlines outlines;
    std::unique_ptr<UiBuildScratch> scratch;
    void Clear() {
        vertices.clear();
        indices.clear();
        batches.clear();
        opaqueIndices.clear();
    }
};

// A glyph's quad in its text's rectangle units (y up) and its place on a
// glyph page.
struct GlyphQuad {
    engine::Rect rect;
    float u0, v0, u1, v1;  // v0 at the quad's top edge
    int page;
};

// The glyphs of `text` laid out by the ui module's LayoutText with this
// atlas's advances. `pixelsPerUnit` is how many screen pixels one unit of the
// text's rectangle covers (the canvas scale times the object's scale): glyphs
// are rasterised at about fontSize * pixelsPerUnit pixels
// (GlyphAtlas::RasterSize), so they stay crisp.
void LayoutTextQuads(const engine::Text& text, float pixelsPerUnit, GlyphAtlas& atlas,
                     std::vector<GlyphQuad>& out);

void BuildUiDrawList(const std::vector<engine::Graphic*>& order, GlyphAtlas& atlas,
                     UiDrawList& out);

}  // namespace frontend
