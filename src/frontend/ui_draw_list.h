#pragma once
// What the UI pass draws this frame, without any OpenGL: every graphic of
// engine::DrawOrder() (active, enabled, in hierarchy order, canvases by
// sorting order) turned into screen-space triangles.
//
// Software OpenGL pays dearly for each draw call, so the whole UI goes into
// one vertex list; each vertex names one of up to kTextureSlots textures
// bound at once, how to sample it, and the clip rectangle of the masks above
// its graphic. A batch ends only when a graphic needs a texture that no
// longer fits in the slots.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/rect.h"

namespace engine {
class Graphic;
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
    bool operator==(const UiTextureRef& o) const {
        return texture == o.texture && glyphPage == o.glyphPage && repeat == o.repeat;
    }
};

struct UiBatch {
    std::vector<UiTextureRef> textures;  // slot i samples textures[i]
    std::size_t firstIndex = 0;
    std::size_t indexCount = 0;
};

struct UiDrawList {
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<UiBatch> batches;
    // The triangles of the plain shapes that cover what is below them in
    // full (no see-through colour, no mask): the 3D pass need not shade there.
    std::vector<std::uint32_t> opaqueIndices;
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
