#include "frontend/ui_draw_list.h"

#include <algorithm>
#include <cmath>

#include "engine/core/utf8.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/image_fill.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/texture2d.h"
#include "frontend/glyph_atlas.h"

namespace frontend {
namespace {

using engine::Rect;
using engine::Vector2;

// A rectangle's units to screen pixels. UI objects turn and scale in the
// screen's plane, so three points give the whole mapping.
struct Affine {
    Vector2 origin, ex, ey;
    Vector2 Apply(Vector2 p) const { return origin + ex * p.x + ey * p.y; }
    bool AxisAligned() const {
        return std::fabs(ex.y) < 1e-4f && std::fabs(ey.x) < 1e-4f && ex.x > 0 && ey.y > 0;
    }
};

Affine AffineOf(const engine::RectTransform& r) {
    Affine a;
    a.origin = r.LocalToScreen({0, 0});
    a.ex = r.LocalToScreen({1, 0}) - a.origin;
    a.ey = r.LocalToScreen({0, 1}) - a.origin;
    return a;
}

std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(engine::Clamp01(v) * 255.0f + 0.5f);
}

int FaceStyle(engine::FontStyle style) {
    switch (style) {
        case engine::FontStyle::Normal:
            return 0;
        case engine::FontStyle::Bold:
            return kStyleBold;
        case engine::FontStyle::Italic:
            return kStyleItalic;
        case engine::FontStyle::BoldAndItalic:
            return kStyleBold | kStyleItalic;
    }
    return 0;
}

// Outlines are worked out in doubles: a polygon's corners come from
// intersecting nearly parallel lines.
struct P {
    double x, y;
};
double Cross(P o, P a, P b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Counter-clockwise, without collinear points.
std::vector<P> ConvexHull(std::vector<P> pts) {
    std::sort(pts.begin(), pts.end(),
              [](const P& a, const P& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (pts.size() < 3) return pts;
    std::vector<P> hull(2 * pts.size());
    std::size_t k = 0;
    for (const P& p : pts) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p) <= 0) --k;
        hull[k++] = p;
    }
    for (std::size_t i = pts.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
        hull[k++] = pts[i];
    }
    hull.resize(k - 1);
    return hull;
}

// Fewer corners, never less area: an edge goes by extending its two
// neighbours until they meet, the edge that adds least area first.
void ReduceCorners(std::vector<P>& poly, std::size_t maxPoints) {
    while (poly.size() > maxPoints) {
        const std::size_t n = poly.size();
        double bestArea = -1;
        std::size_t best = 0;
        P bestPoint{};
        for (std::size_t i = 0; i < n; ++i) {
            const P a = poly[(i + n - 1) % n], b = poly[i], c = poly[(i + 1) % n],
                    d = poly[(i + 2) % n];
            const P e1{b.x - a.x, b.y - a.y}, e3{d.x - c.x, d.y - c.y};
            const double turn = e1.x * e3.y - e1.y * e3.x;
            if (turn <= 1e-12) continue;  // the neighbours part or run parallel
            const double t = ((c.x - b.x) * e3.y - (c.y - b.y) * e3.x) / turn;
            const P x{b.x + e1.x * t, b.y + e1.y * t};
            const double area = std::fabs(Cross(b, x, c)) * 0.5;
            if (bestArea < 0 || area < bestArea) {
                bestArea = area;
                best = i;
                bestPoint = x;
            }
        }
        if (bestArea < 0) return;
        // Corners best and best + 1 become the one point where their outer
        // edges meet.
        poly[best] = bestPoint;
        poly.erase(poly.begin() + static_cast<std::ptrdiff_t>((best + 1) % n));
    }
}

// Sutherland-Hodgman against one side of an axis: keeps where
// sign * (coordinate - at) >= 0.
void ClipAxis(std::vector<P>& poly, bool onX, double at, double sign) {
    std::vector<P> out;
    const std::size_t n = poly.size();
    for (std::size_t i = 0; i < n; ++i) {
        const P a = poly[i], b = poly[(i + 1) % n];
        const double da = sign * ((onX ? a.x : a.y) - at);
        const double db = sign * ((onX ? b.x : b.y) - at);
        if (da >= 0) out.push_back(a);
        if ((da >= 0) != (db >= 0)) {
            const double t = da / (da - db);
            out.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
        }
    }
    poly = std::move(out);
}

double PolygonArea(const std::vector<P>& poly) {
    double area = 0;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const P a = poly[i], b = poly[(i + 1) % poly.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area * 0.5;
}

// Graphics are gathered first and ordered for drawing at the end: plain
// shapes go through a program that reads no texture, those of full alpha
// without blending, and one graphic may
// be drawn before another that came earlier only where the two cannot touch
// the same pixel.
// One graphic's triangles in the builder's own order, and where it may be
// drawn.
struct UiBuildPiece {
    std::size_t firstIndex = 0, indexCount = 0;
    float box[4] = {};  // xMin, yMin, xMax, yMax in screen pixels
    int kind = 0;
    bool clipped = false;
    int layer = 0;
};

}  // namespace

struct UiBuildScratch {
    std::vector<std::uint32_t> indices;
    std::vector<std::uint16_t> vertexRefs;
    std::vector<UiTextureRef> refs;
    std::vector<UiBuildPiece> pieces;
    std::vector<std::size_t> order;
    std::vector<GlyphQuad> quads;
};

UiDrawList::UiDrawList() : scratch(std::make_unique<UiBuildScratch>()) {}
UiDrawList::~UiDrawList() = default;
UiDrawList::UiDrawList(UiDrawList&&) noexcept = default;
UiDrawList& UiDrawList::operator=(UiDrawList&&) noexcept = default;

namespace {

class Builder {
  public:
    Builder(UiDrawList& out, UiBuildScratch& scratch)
        : out_(out),
          indices_(scratch.indices),
          vertexRefs_(scratch.vertexRefs),
          refs_(scratch.refs),
          pieces_(scratch.pieces),
          order_(scratch.order) {
        indices_.clear();
        vertexRefs_.clear();
        refs_.clear();
        pieces_.clear();
    }

    // Starts a graphic: its colour, clip rectangle and texture.
    void Begin(const engine::Graphic& g, const UiTextureRef& texture, UiSampleMode mode) {
        engine::Color c = g.drawColor();
        color_[0] = ToByte(c.r);
        color_[1] = ToByte(c.g);
        color_[2] = ToByte(c.b);
        color_[3] = ToByte(c.a);
        Rect clip;
        const bool clipped = g.ClipRect(clip);
        if (clipped) {
            clip_[0] = clip.xMin(), clip_[1] = clip.yMin(), clip_[2] = clip.xMax();
            clip_[3] = clip.yMax();
        } else {
            clip_[0] = clip_[1] = -1e9f;
            clip_[2] = clip_[3] = 1e9f;
        }
        SetTexture(texture, mode);
        opaque_ = mode == UiSampleMode::Solid && color_[3] == 255 && !clipped;
        Piece piece;
        piece.firstIndex = indices_.size();
        piece.clipped = clipped;
        piece.kind = mode != UiSampleMode::Solid ? kReads : color_[3] == 255 ? kOpaque : kPlain;
        pieces_.push_back(piece);
        open_ = true;
    }

    // Ends the graphic begun last; its triangles hide what is below them
    // when it is opaque.
    void End() {
        if (!open_) return;
        open_ = false;
        Piece& piece = pieces_.back();
        piece.indexCount = indices_.size() - piece.firstIndex;
        if (piece.indexCount == 0) {
            pieces_.pop_back();
            return;
        }
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (std::size_t i = piece.firstIndex; i < indices_.size(); ++i) {
            const UiVertex& v = out_.vertices[indices_[i]];
            x0 = std::min(x0, v.position[0]), x1 = std::max(x1, v.position[0]);
            y0 = std::min(y0, v.position[1]), y1 = std::max(y1, v.position[1]);
        }
        // A pixel is shaded where its centre is inside: a pixel's margin
        // round the box holds every one, clipped or not.
        piece.box[0] = std::max(x0, clip_[0]) - 1.0f;
        piece.box[1] = std::max(y0, clip_[1]) - 1.0f;
        piece.box[2] = std::min(x1, clip_[2]) + 1.0f;
        piece.box[3] = std::min(y1, clip_[3]) + 1.0f;
        if (opaque_) {
            out_.opaqueIndices.insert(
                out_.opaqueIndices.end(),
                indices_.begin() + static_cast<std::ptrdiff_t>(piece.firstIndex), indices_.end());
        }
    }

    void SetTexture(const UiTextureRef& texture, UiSampleMode mode) {
        mode_ = mode;
        if (mode == UiSampleMode::Solid) {
            ref_ = kNoRef;
            return;
        }
        auto found = std::find(refs_.begin(), refs_.end(), texture);
        if (found == refs_.end()) found = refs_.insert(refs_.end(), texture);
        ref_ = static_cast<std::uint16_t>(found - refs_.begin());
    }

    std::uint32_t Vertex(Vector2 screen, Vector2 uv) {
        UiVertex v;
        v.position[0] = screen.x;
        v.position[1] = screen.y;
        v.uv[0] = uv.x;
        v.uv[1] = uv.y;
        std::copy(color_, color_ + 4, v.color);
        std::copy(clip_, clip_ + 4, v.clip);
        v.mode = static_cast<std::uint8_t>(mode_);
        out_.vertices.push_back(v);
        vertexRefs_.push_back(ref_);
        return static_cast<std::uint32_t>(out_.vertices.size() - 1);
    }

    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        indices_.push_back(a);
        indices_.push_back(b);
        indices_.push_back(c);
    }

    void Quad(Vector2 bl, Vector2 tl, Vector2 tr, Vector2 br, Vector2 uvMin, Vector2 uvMax) {
        std::uint32_t a = Vertex(bl, {uvMin.x, uvMin.y});
        std::uint32_t b = Vertex(tl, {uvMin.x, uvMax.y});
        std::uint32_t c = Vertex(tr, {uvMax.x, uvMax.y});
        std::uint32_t d = Vertex(br, {uvMax.x, uvMin.y});
        Triangle(a, b, c);
        Triangle(a, c, d);
    }

    // Orders the graphics into batches. Each graphic gets a layer: the
    // lowest one that draws it after every earlier graphic it may overlap.
    // A layer draws its opaque plain shapes first, then the see-through
    // ones, then what reads a texture, so a graphic over an earlier one of
    // a kind drawn later in a layer goes one layer up.
    void Finish() {
        const std::size_t n = pieces_.size();
        for (std::size_t i = 0; i < n; ++i) {
            Piece& g = pieces_[i];
            for (std::size_t j = 0; j < i; ++j) {
                const Piece& h = pieces_[j];
                const int need = h.layer + (h.kind > g.kind ? 1 : 0);
                if (need > g.layer && Overlap(g, h)) g.layer = need;
            }
        }
        int layers = 0;
        for (const Piece& g : pieces_) layers = std::max(layers, g.layer + 1);
        // Pieces by layer, then kind, otherwise in their order.
        std::vector<std::size_t>& order = order_;
        order.resize(n);
        for (std::size_t i = 0; i < n; ++i) order[i] = i;
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            const Piece &pa = pieces_[a], &pb = pieces_[b];
            if (pa.layer != pb.layer) return pa.layer < pb.layer;
            return pa.kind < pb.kind;
        });
        for (std::size_t k : order) {
            const Piece& piece = pieces_[k];
            for (std::size_t i = piece.firstIndex; i < piece.firstIndex + piece.indexCount;
                 i += 3) {
                const std::uint32_t a = indices_[i];
                UiBatch& batch = BatchFor(piece.kind, piece.clipped, vertexRefs_[a]);
                if (piece.kind == kReads) {
                    const std::uint8_t slot = SlotIn(batch, vertexRefs_[a]);
                    for (int c = 0; c < 3; ++c) out_.vertices[indices_[i + c]].slot = slot;
                }
                out_.indices.insert(out_.indices.end(), indices_.begin() + i,
                                    indices_.begin() + i + 3);
                batch.indexCount += 3;
            }
        }
    }

  private:
    static constexpr std::uint16_t kNoRef = 0xFFFF;
    // In the order a layer draws them.
    static constexpr int kOpaque = 0, kPlain = 1, kReads = 2;
    using Piece = UiBuildPiece;
    static bool Overlap(const Piece& a, const Piece& b) {
        return a.box[0] < b.box[2] && b.box[0] < a.box[2] && a.box[1] < b.box[3] &&
               b.box[1] < a.box[3];
    }

    // The batch a triangle goes into: the last one while it is of the same
    // kind, clipped or not alike, and, for a textured one, has the texture
    // or a free slot.
    UiBatch& BatchFor(int kind, bool clipped, std::uint16_t ref) {
        const bool reads = kind == kReads, blend = kind != kOpaque;
        if (!out_.batches.empty()) {
            UiBatch& last = out_.batches.back();
            if (last.plain == !reads && last.blend == blend && last.clipped == clipped) {
                if (!reads) return last;
                const auto& t = last.textures;
                if (std::find(t.begin(), t.end(), refs_[ref]) != t.end() ||
                    t.size() < static_cast<std::size_t>(kTextureSlots)) {
                    return last;
                }
            }
        }
        out_.batches.emplace_back();
        out_.batches.back().firstIndex = out_.indices.size();
        out_.batches.back().plain = !reads;
        out_.batches.back().blend = blend;
        out_.batches.back().clipped = clipped;
        return out_.batches.back();
    }

    std::uint8_t SlotIn(UiBatch& batch, std::uint16_t ref) {
        auto found = std::find(batch.textures.begin(), batch.textures.end(), refs_[ref]);
        if (found == batch.textures.end()) found = batch.textures.insert(found, refs_[ref]);
        return static_cast<std::uint8_t>(found - batch.textures.begin());
    }

    UiDrawList& out_;
    std::vector<std::uint32_t>& indices_;  // in the graphics' own order
    std::vector<std::uint16_t>& vertexRefs_;
    std::vector<UiTextureRef>& refs_;
    std::vector<Piece>& pieces_;
    std::vector<std::size_t>& order_;
    std::uint8_t color_[4] = {255, 255, 255, 255};
    float clip_[4] = {};
    std::uint16_t ref_ = kNoRef;
    UiSampleMode mode_ = UiSampleMode::Solid;
    bool opaque_ = false;
    bool open_ = false;
};

void AddGeometry(Builder& b, const engine::UiGeometry& geometry, const Affine& affine,
                 const Rect& uvRect) {
    std::vector<std::uint32_t> ids;
    ids.reserve(geometry.vertices.size());
    for (const engine::UiVertex& v : geometry.vertices) {
        ids.push_back(b.Vertex(affine.Apply(v.position), {uvRect.x + v.uv.x * uvRect.width,
                                                          uvRect.y + v.uv.y * uvRect.height}));
    }
    for (std::size_t i = 0; i + 2 < geometry.indices.size(); i += 3) {
        b.Triangle(ids[geometry.indices[i]], ids[geometry.indices[i + 1]],
                   ids[geometry.indices[i + 2]]);
    }
}

bool WholeTexels(float v) { return std::fabs(v - std::round(v)) < 1e-3f; }

// Whether the texels of `texels` land one to a pixel on whole pixels over
// the rectangle from `lo` to `hi`: bilinear sampling then reads each pixel's
// texel at its centre, and sampling without filtering gives the same colour
// for a fraction of the work.
bool OneTexelAPixel(const Affine& affine, Vector2 lo, Vector2 hi, const Rect& texels) {
    if (!affine.AxisAligned()) return false;
    const Vector2 a = affine.Apply(lo), b = affine.Apply(hi);
    return std::fabs((b.x - a.x) - texels.width) < 1e-3f &&
           std::fabs((b.y - a.y) - texels.height) < 1e-3f && WholeTexels(a.x - texels.x) &&
           WholeTexels(a.y - texels.y);
}

void AddImage(Builder& b, const engine::Image& image, const Affine& affine,
              SpriteOutlines& outlines) {
    const auto& sprite = image.activeSprite();
    UiTextureRef ref;
    Rect uv{0, 0, 1, 1};
    const SpriteOutline* outline = nullptr;
    if (sprite && sprite->texture()) {
        ref.texture = sprite->texture();
        uv = sprite->uvRect();
        // A filled image's triangles are cut by its fill already; only a
        // whole sprite is trimmed.
        if (image.type == engine::ImageType::Simple) {
            outline = &outlines.Find(*sprite);
            if (outline->whole) outline = nullptr;
        }
    }
    const engine::UiGeometry geometry = image.Geometry();
    // The quad's corners give where the sprite's 0..1 lands in the rectangle.
    Vector2 lo, hi;
    if (!geometry.vertices.empty()) {
        lo = hi = geometry.vertices[0].position;
        for (const engine::UiVertex& v : geometry.vertices) {
            lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
            hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
        }
    }
    if (ref.texture && image.type == engine::ImageType::Simple) {
        ref.nearest = OneTexelAPixel(affine, lo, hi, sprite->rect());
    }
    if (!outline) {
        b.Begin(image, ref, ref.texture ? UiSampleMode::Texture : UiSampleMode::Solid);
        AddGeometry(b, geometry, affine, uv);
        return;
    }
    if (outline->points.empty() || geometry.vertices.empty()) return;  // every texel clear
    b.Begin(image, ref, UiSampleMode::Texture);
    std::uint32_t first = 0;
    for (std::size_t i = 0; i < outline->points.size(); ++i) {
        const Vector2 p = outline->points[i];
        const Vector2 local{lo.x + p.x * (hi.x - lo.x), lo.y + p.y * (hi.y - lo.y)};
        const std::uint32_t id =
            b.Vertex(affine.Apply(local), {uv.x + p.x * uv.width, uv.y + p.y * uv.height});
        if (i == 0) first = id;
        if (i >= 2) b.Triangle(first, id - 1, id);
    }
}

void AddRawImage(Builder& b, const engine::RawImage& raw, const engine::RectTransform& r,
                 const Affine& affine) {
    UiTextureRef ref;
    ref.texture = raw.texture;
    const Rect& uv = raw.uvRect;
    ref.repeat = uv.xMin() < 0 || uv.yMin() < 0 || uv.xMax() > 1 || uv.yMax() > 1;
    b.Begin(raw, ref, ref.texture ? UiSampleMode::Texture : UiSampleMode::Solid);
    AddGeometry(b, engine::QuadGeometry(r.rect()), affine, uv);
}

void AddText(Builder& b, const engine::Text& text, const Affine& affine, GlyphAtlas& atlas,
             std::vector<GlyphQuad>& quads) {
    const float pixelsPerUnit = std::hypot(affine.ex.x, affine.ex.y);
    LayoutTextQuads(text, pixelsPerUnit, atlas, quads);
    if (quads.empty()) return;
    const bool snap = affine.AxisAligned();
    // Whole pixels keep glyphs as sharp as the rasteriser made them.
    auto snapped = [&](const GlyphQuad& q, Vector2& bl, Vector2& tr) {
        bl = affine.Apply(q.rect.min());
        tr = affine.Apply(q.rect.max());
        const Vector2 size = tr - bl;
        bl = {std::round(bl.x), std::round(bl.y)};
        tr = bl + Vector2{std::round(size.x), std::round(size.y)};
    };
    // Glyphs drawn at the size they were rasterised at, on whole pixels,
    // have one texel a pixel: sampled without filtering, they look the same.
    bool nearest = snap;
    constexpr float kPage = static_cast<float>(GlyphAtlas::kPageSize);
    for (std::size_t i = 0; nearest && i < quads.size(); ++i) {
        const GlyphQuad& q = quads[i];
        Vector2 bl, tr;
        snapped(q, bl, tr);
        nearest = std::fabs((tr.x - bl.x) - (q.u1 - q.u0) * kPage) < 1e-3f &&
                  std::fabs((tr.y - bl.y) - std::fabs(q.v0 - q.v1) * kPage) < 1e-3f &&
                  WholeTexels(q.u0 * kPage) && WholeTexels(q.v1 * kPage);
    }
    auto page = [&](int p) { return UiTextureRef{nullptr, p, false, nearest}; };
    b.Begin(text, page(quads.front().page), UiSampleMode::Coverage);
    int current = quads.front().page;
    for (const GlyphQuad& q : quads) {
        if (q.page != current) {
            current = q.page;
            b.SetTexture(page(current), UiSampleMode::Coverage);
        }
        if (snap) {
            Vector2 bl, tr;
            snapped(q, bl, tr);
            b.Quad(bl, {bl.x, tr.y}, tr, {tr.x, bl.y}, {q.u0, q.v1}, {q.u1, q.v0});
        } else {
            b.Quad(affine.Apply(q.rect.min()), affine.Apply({q.rect.xMin(), q.rect.yMax()}),
                   affine.Apply(q.rect.max()), affine.Apply({q.rect.xMax(), q.rect.yMin()}),
                   {q.u0, q.v1}, {q.u1, q.v0});
        }
    }
}

}  // namespace

void LayoutTextQuads(const engine::Text& text, float pixelsPerUnit, GlyphAtlas& atlas,
                     std::vector<GlyphQuad>& out) {
    out.clear();
    if (text.text.empty() || text.fontSize <= 0 || !atlas.IsOpen()) return;
    const int style = FaceStyle(text.fontStyle);
    const int pixelSize = GlyphAtlas::RasterSize(static_cast<int>(
        std::lround(static_cast<float>(text.fontSize) * std::max(pixelsPerUnit, 1e-3f))));
    // Rectangle units per rasterised pixel.
    const float k = static_cast<float>(text.fontSize) / static_cast<float>(pixelSize);
    const engine::GlyphAdvance advance = [&](char32_t cp, int fontSize) {
        return atlas.GetGlyph(pixelSize, cp, style).advance * k * static_cast<float>(fontSize) /
               static_cast<float>(text.fontSize);
    };
    const engine::TextLayout layout = text.Layout(advance);
    for (const engine::TextLine& line : layout.lines) {
        float pen = line.topLeft.x;
        const float top = line.topLeft.y;
        const std::string_view chars = line.text;
        for (std::size_t i = 0; i < chars.size();) {
            // A malformed byte is one replacement glyph, as the layout counted it.
            char32_t cp = 0;
            if (!engine::DecodeUtf8At(chars, i, cp)) {
                cp = 0xFFFD;
                ++i;
            }
            const Glyph& g = atlas.GetGlyph(pixelSize, cp, style);
            if (g.page >= 0) {
                const float w = static_cast<float>(g.width) * k;
                const float h = static_cast<float>(g.height) * k;
                const float x = pen + static_cast<float>(g.offsetX) * k;
                const float yTop = top - static_cast<float>(g.offsetY) * k;
                out.push_back({Rect{x, yTop - h, w, h}, g.u0, g.v0, g.u1, g.v1, g.page});
            }
            pen += g.advance * k;
        }
    }
}

SpriteOutline ComputeSpriteOutline(const engine::Texture2D& texture, const Rect& pixelRect) {
    SpriteOutline result;
    if (pixelRect.width <= 0 || pixelRect.height <= 0) return result;
    // Bilinear sampling reads a texel from half a texel outside it; the
    // margin is a little more, so rounding in the rasteriser never finds a
    // pixel that could show colour outside the outline. Texels just outside
    // the sprite's rectangle reach into its edge the same way.
    constexpr double kMargin = 0.5 + 1.0 / 32.0;
    const int w = texture.width(), h = texture.height();
    const int x0 = std::max(0, static_cast<int>(std::floor(pixelRect.xMin())) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(pixelRect.yMin())) - 1);
    const int x1 = std::min(w - 1, static_cast<int>(std::ceil(pixelRect.xMax())));
    const int y1 = std::min(h - 1, static_cast<int>(std::ceil(pixelRect.yMax())));
    const std::vector<std::uint8_t>& pixels = texture.pixels();
    std::vector<P> points;
    for (int y = y0; y <= y1; ++y) {
        const std::uint8_t* row = pixels.data() + static_cast<std::size_t>(y) * w * 4;
        int first = -1, last = -1;
        for (int x = x0; x <= x1; ++x) {
            if (row[x * 4 + 3] != 0) {
                if (first < 0) first = x;
                last = x;
            }
        }
        if (first < 0) continue;
        const double left = first - kMargin, right = last + 1 + kMargin;
        const double bottom = y - kMargin, top = y + 1 + kMargin;
        points.insert(points.end(), {{left, bottom}, {left, top}, {right, bottom}, {right, top}});
    }
    result.whole = false;
    if (points.empty()) return result;  // all clear: nothing to draw

    std::vector<P> poly = ConvexHull(std::move(points));
    ReduceCorners(poly, kMaxOutlinePoints);
    ClipAxis(poly, true, pixelRect.xMin(), 1);
    ClipAxis(poly, true, pixelRect.xMax(), -1);
    ClipAxis(poly, false, pixelRect.yMin(), 1);
    ClipAxis(poly, false, pixelRect.yMax(), -1);
    const double full = static_cast<double>(pixelRect.width) * pixelRect.height;
    // Trimming a little is not worth the extra triangles.
    if (poly.size() < 3 || PolygonArea(poly) > 0.9 * full) {
        result.whole = true;
        return result;
    }
    for (const P& p : poly) {
        result.points.push_back({static_cast<float>((p.x - pixelRect.xMin()) / pixelRect.width),
                                 static_cast<float>((p.y - pixelRect.yMin()) / pixelRect.height)});
    }
    return result;
}

const SpriteOutline& SpriteOutlines::Find(const engine::Sprite& sprite) {
    static const SpriteOutline kWhole;
    const std::shared_ptr<engine::Texture2D>& texture = sprite.texture();
    if (!texture) return kWhole;
    const Rect& r = sprite.rect();
    Entry& e = entries_[Key{texture.get(), r.x, r.y, r.width, r.height}];
    const bool same = e.owner.lock() == texture;
    if (same && e.version == texture->version()) return e.outline;
    if (same) {
        if (++e.redraws > 3) {
            // Painted over and over: drawn whole from now on.
            e.version = texture->version();
            e.outline = SpriteOutline{};
            return e.outline;
        }
    } else {
        // A new texture, or a freed one's address taken by another.
        e.redraws = 0;
    }
    e.owner = texture;
    e.version = texture->version();
    e.outline = ComputeSpriteOutline(*texture, r);
    return e.outline;
}

void SpriteOutlines::EndFrame() {
    if (++framesSincePurge_ < 600) return;
    framesSincePurge_ = 0;
    std::erase_if(entries_, [](const auto& item) { return item.second.owner.expired(); });
}

void BuildUiDrawList(const std::vector<engine::Graphic*>& order, GlyphAtlas& atlas,
                     UiDrawList& out) {
    out.Clear();
    if (!out.scratch) out.scratch = std::make_unique<UiBuildScratch>();
    Builder builder(out, *out.scratch);
    std::vector<GlyphQuad>& quads = out.scratch->quads;
    for (const engine::Graphic* g : order) {
        if (g->drawColor().a <= 0.0f) continue;
        const engine::RectTransform* r = g->rectTransform();
        if (!r) continue;
        const Affine affine = AffineOf(*r);
        if (const auto* image = dynamic_cast<const engine::Image*>(g)) {
            AddImage(builder, *image, affine, out.outlines);
        } else if (const auto* raw = dynamic_cast<const engine::RawImage*>(g)) {
            AddRawImage(builder, *raw, *r, affine);
        } else if (const auto* text = dynamic_cast<const engine::Text*>(g)) {
            AddText(builder, *text, affine, atlas, quads);
        }
        builder.End();
    }
    builder.Finish();
    out.outlines.EndFrame();
}

}  // namespace frontend
