/*
 * Judges whether texts and pictures stand out on the current screen by computing the colours at
 * chosen pixels instead of rendering. AuditScreen settles the layout, then a Walk takes the
 * graphics in draw order and picks sample points on each text or picture. DrawnAt is the shared
 * probe: Covered asks it about later graphics to drop a point, Behind asks it about earlier ones
 * to build an opaque background. Ratio then compares the two colours, and Record files the result
 * in the one Audit that Run hands over at the end, so a Walk serves a single run.
 */
#include "contrast_audit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/texture2d.h"
#include "engine/ui/ui_draw_order.h"

namespace contrast {
namespace {

using engine::Color;
using engine::Vector2;

// A graphic laid over another with this much alpha or more hides it.
constexpr float kVeil = 0.5f;

double Linear(float channel) {
    // Undoes the sRGB curve, since luminance adds up light and not stored values: 0x77 is 0.467
    // stored but about 0.184 linear. The clamp keeps luminance within 0..1 and so Ratio at 21 or
    // less.
    const double c = std::clamp(static_cast<double>(channel), 0.0, 1.0);
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// A rectangle's units to screen pixels and back: UI objects turn and scale in
// the screen's plane, so three points give the mapping.
struct Mapping {
    // `ex` and `ey` are the screen offsets of one local unit, so they carry turn and scale.
    // `origin` must stay declared first: members are initialised in this order and the other two
    // subtract it.
    Vector2 origin, ex, ey;
    explicit Mapping(const engine::RectTransform& r)
        : origin(r.LocalToScreen({0, 0})),
          ex(r.LocalToScreen({1, 0}) - origin),
          ey(r.LocalToScreen({0, 1}) - origin) {}
    Vector2 ToScreen(Vector2 local) const { return origin + ex * local.x + ey * local.y; }
    std::optional<Vector2> ToLocal(Vector2 screen) const {
        const float det = ex.x * ey.y - ex.y * ey.x;
        // A rectangle squashed to a line or a point has no inverse, and DrawnAt then takes it as
        // drawing nothing. Otherwise Cramer's rule: with origin (100, 50), ex (2, 0) and ey (0,
        // 2), the pixel (110, 60) gives d (10, 10), det 4 and local (5, 5).
        if (std::fabs(det) < 1e-9f) return std::nullopt;
        const Vector2 d = screen - origin;
        return Vector2{(d.x * ey.y - d.y * ey.x) / det, (ex.x * d.y - ex.y * d.x) / det};
    }
};

std::string PathOf(const engine::GameObject& o) {
    std::string path = o.Name();
    for (const engine::Transform* t = o.transform()->Parent(); t; t = t->Parent()) {
        path = t->gameObject()->Name() + "/" + path;
    }
    return path;
}

Color Texel(const engine::Texture2D& texture, Vector2 uv) {
    // Dropping the whole part tiles the texture: 1.25 reads the same texel as 0.25, and -0.25 the
    // one at 0.75. The clamps below are still needed, as a tiny negative coordinate rounds to
    // exactly 1.0 here and would index one past the last texel.
    const float u = uv.x - std::floor(uv.x), v = uv.y - std::floor(uv.y);
    const int x = std::clamp(static_cast<int>(u * static_cast<float>(texture.width())), 0,
                             texture.width() - 1);
    const int y = std::clamp(static_cast<int>(v * static_cast<float>(texture.height())), 0,
                             texture.height() - 1);
    return texture.GetPixel(x, y);
}

// The colour `g` lays on the screen at `p`, with its alpha; nothing where it
// does not draw. Texts draw thin glyphs, never a ground for another graphic.
std::optional<Color> DrawnAt(const engine::Graphic& g, Vector2 p) {
    engine::Rect clip;
    // The clip is compared with `p` directly, in screen pixels, before any mapping to the
    // rectangle's own units.
    if (g.ClipRect(clip) && !clip.Contains(p)) return std::nullopt;
    const engine::RectTransform* r = g.rectTransform();
    if (!r) return std::nullopt;
    const std::optional<Vector2> local = Mapping(*r).ToLocal(p);
    if (!local) return std::nullopt;
    if (const auto* image = dynamic_cast<const engine::Image*>(&g)) {
        const engine::UiGeometry geometry = image->Geometry();
        const auto& v = geometry.vertices;
        // The point is tested against the triangles and not the rectangle, so a spot the image's
        // mesh leaves empty counts as not drawn. `s` and `t` are the shares of the edges a-b and
        // a-c that lead to the point; it is inside when neither is negative and they sum to 1 or
        // less.
        for (std::size_t i = 0; i + 2 < geometry.indices.size(); i += 3) {
            const engine::UiVertex& a = v[geometry.indices[i]];
            const engine::UiVertex& b = v[geometry.indices[i + 1]];
            const engine::UiVertex& c = v[geometry.indices[i + 2]];
            const Vector2 e1 = b.position - a.position, e2 = c.position - a.position;
            const Vector2 d = *local - a.position;
            const float det = e1.x * e2.y - e1.y * e2.x;
            // A triangle without area covers no pixel and would divide by zero.
            if (std::fabs(det) < 1e-9f) continue;
            const float s = (d.x * e2.y - d.y * e2.x) / det;
            const float t = (e1.x * d.y - e1.y * d.x) / det;
            if (s < 0 || t < 0 || s + t > 1) continue;
            const auto& sprite = image->activeSprite();
            if (!sprite || !sprite->texture()) return image->drawColor();
            // The same shares blend the corners' uv, which runs over the sprite; uvRect then
            // places it in the texture. With a rect starting at 0.5 and 0.25 wide, uv 0.4 reads
            // the texture at 0.6.
            const Vector2 uv = a.uv + (b.uv - a.uv) * s + (c.uv - a.uv) * t;
            const engine::Rect sr = sprite->uvRect();
            return Texel(*sprite->texture(), {sr.x + uv.x * sr.width, sr.y + uv.y * sr.height}) *
                   image->drawColor();
        }
        return std::nullopt;
    }
    if (const auto* raw = dynamic_cast<const engine::RawImage*>(&g)) {
        const engine::Rect rect = r->rect();
        // The size checks guard the divisions that turn the point into a fraction of the
        // rectangle.
        if (!rect.Contains(*local) || rect.width <= 0 || rect.height <= 0) return std::nullopt;
        if (!raw->texture) return raw->drawColor();
        const Vector2 f{(local->x - rect.x) / rect.width, (local->y - rect.y) / rect.height};
        const engine::Rect& uv = raw->uvRect;
        return Texel(*raw->texture, {uv.x + f.x * uv.width, uv.y + f.y * uv.height}) *
               raw->drawColor();
    }
    return std::nullopt;
}

// The 3D view the canvases are drawn over, as one colour.
Color SceneColour() {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return Color::Black();
    Color c = camera->clearFlags == engine::CameraClearFlags::Skybox
                  ? engine::RenderSettings::skyboxColor
                  : camera->backgroundColor;
    // This is the bottom layer of each background. Over keeps an opaque lower layer opaque, so
    // forcing alpha to 1 here makes every result of Behind opaque too.
    c.a = 1.0f;
    return c;
}

class Walk {
  public:
    Walk(const AdvanceFor& advanceFor, const IsGround& isGround)
        : advanceFor_(advanceFor),
          isGround_(isGround),
          order_(engine::DrawOrder()),
          scene_(SceneColour()) {}

    Audit Run() {
        for (std::size_t i = 0; i < order_.size(); ++i) {
            const engine::Graphic& g = *order_[i];
            if (g.drawColor().a < 0.01f || !g.rectTransform()) continue;
            if (const auto* text = dynamic_cast<const engine::Text*>(&g)) {
                MeasureText(*text, i);
            } else if (const auto* image = dynamic_cast<const engine::Image*>(&g)) {
                const auto& sprite = image->activeSprite();
                // Only Simple images qualify, because MeasurePicture spreads the sprite's texels
                // evenly over the whole mesh. `isGround_` is tested before the call since an empty
                // std::function throws when called.
                if (sprite && sprite->texture() && image->type == engine::ImageType::Simple &&
                    !(isGround_ && isGround_(*sprite))) {
                    MeasurePicture(*image, i);
                }
            }
        }
        return std::move(audit_);
    }

  private:
    // What the graphics listed before `index` show at `p`, opaque.
    Color Behind(std::size_t index, Vector2 p) const {
        std::vector<Color> layers;
        // Goes down from the graphic just below and stops at the first opaque one, as nothing
        // under it can show. Index 0 gives no layers and leaves the scene colour.
        for (std::size_t j = index; j-- > 0;) {
            const std::optional<Color> c = DrawnAt(*order_[j], p);
            if (!c || c->a <= 0.0f) continue;
            layers.push_back(*c);
            if (c->a >= 0.999f) break;
        }
        Color result = scene_;
        // The layers were gathered from the top down, so they are blended in reverse. Half-opaque
        // red 11 over an opaque 242 comes out as 126.5.
        for (auto it = layers.rbegin(); it != layers.rend(); ++it) result = Over(*it, result);
        return result;
    }

    // Under a graphic drawn later that hides or veils it (a dialog's dark
    // veil, a hint's bubble): not what the player is asked to read there.
    bool Covered(std::size_t index, Vector2 p) const {
        // Each later graphic is judged alone and alphas are not added up: two veils of 0.3 leave
        // the spot measured, one of 0.5 does not.
        for (std::size_t j = index + 1; j < order_.size(); ++j) {
            if (dynamic_cast<const engine::Text*>(order_[j])) continue;
            const std::optional<Color> c = DrawnAt(*order_[j], p);
            if (c && c->a >= kVeil) return true;
        }
        return false;
    }

    static bool OnScreen(Vector2 p) {
        return p.x >= 0 && p.y >= 0 && p.x < static_cast<float>(engine::Screen::width()) &&
               p.y < static_cast<float>(engine::Screen::height());
    }

    void Record(const engine::Graphic& g, std::string what, Color fg, Color bg, double required,
                bool picture) {
        Finding f{PathOf(*g.gameObject()), std::move(what), Ratio(fg, bg), required, fg, bg};
        Finding& worst = picture ? audit_.worstPicture : audit_.worstText;
        int& measured = picture ? audit_.picturesMeasured : audit_.textsMeasured;
        // The first finding is taken whatever its ratio, since a default Finding holds 0 and
        // nothing could fall below it. Passing results count here too. The copy into `worst` must
        // come before the move into the failures on the next line.
        if (measured++ == 0 || f.ratio < worst.ratio) worst = f;
        if (f.ratio + 1e-6 < required) audit_.failures.push_back(std::move(f));
    }

    void MeasureText(const engine::Text& text, std::size_t index) {
        // A blank text has nothing to read, so it is neither counted nor checked for cuts.
        if (text.text.find_first_not_of(" \n\t") == std::string::npos) return;
        const engine::GlyphAdvance advance =
            advanceFor_ ? advanceFor_(text) : engine::GlyphAdvance(engine::EstimateGlyphAdvance);
        const engine::TextLayout layout = text.Layout(advance);
        const Mapping map(*text.rectTransform());
        const double required = text.fontSize >= kLargeTextSize ? kLargeRatio : kTextRatio;
        bool shown = false;
        // The line a finding reports: the lowest of the text's lines.
        std::optional<Finding> worst;
        for (const engine::TextLine& line : layout.lines) {
            if (line.text.find_first_not_of(' ') == std::string::npos) continue;
            // Local y grows upwards, so the middle of a line lies below its top: topLeft (-20,
            // 10), width 40 and line height 20 give (0, 0).
            const Vector2 p = map.ToScreen(
                {line.topLeft.x + line.width * 0.5f, line.topLeft.y - layout.lineHeight * 0.5f});
            engine::Rect clip;
            if (!OnScreen(p) || (text.ClipRect(clip) && !clip.Contains(p))) continue;
            // Set before the Covered test on purpose: a text under a dialog gets no ratio, but is
            // still checked for being shown in full.
            shown = true;
            if (Covered(index, p)) continue;
            const Color bg = Behind(index, p);
            // A translucent text is judged by the colour it ends up with on its background, so
            // fading a text lowers its ratio.
            const Color fg = Over(text.drawColor(), bg);
            const double ratio = Ratio(fg, bg);
            if (!worst || ratio < worst->ratio) worst = Finding{{}, {}, ratio, required, fg, bg};
        }
        // One record per text, for its worst line, so textsMeasured counts texts and not lines. A
        // text with every line covered or off the screen is not counted.
        if (worst) Record(text, text.text, worst->foreground, worst->background, required, false);
        if (shown) {
            CheckShownInFull(text, layout);
        } else if (layout.lines.empty() &&
                   OnScreen(map.ToScreen(text.rectTransform()->rect().center()))) {
            audit_.cut.push_back(
                {PathOf(*text.gameObject()), text.text, "no line fits its height"});
        }
    }

    void CheckShownInFull(const engine::Text& text, const engine::TextLayout& layout) {
        const std::string& source = text.text;
        auto blank = [](char c) { return c == ' ' || c == '\n' || c == '\t'; };
        auto cut = [&](std::string why) {
            audit_.cut.push_back({PathOf(*text.gameObject()), source, std::move(why)});
        };
        // Each line is looked up in the source from where the last one ended, and whatever is
        // skipped must be blank. In "two short lines" broken after "short", `pos` is 9, "lines" is
        // found at 10, and the character between is a space. The first fault found returns, so a
        // text is reported once at most.
        std::size_t pos = 0;
        bool hyphenated = true;  // nothing before the first line to join
        for (std::size_t k = 0; k < layout.lines.size(); ++k) {
            std::string t = layout.lines[k].text;
            if (t.empty()) continue;
            std::size_t at = source.find(t, pos);
            bool added = false;
            // The line is searched as it stands first, so a hyphen is stripped only when the
            // source does not have it there: "exam-" out of "example" is found again as "exam".
            if (at == std::string::npos && t.back() == '-') {
                t.pop_back();
                at = source.find(t, pos);
                added = true;
            }
            if (at == std::string::npos) return cut("a line that is not in the text: " + t);
            for (std::size_t i = pos; i < at; ++i) {
                if (!blank(source[i])) return cut("left out before line " + std::to_string(k));
            }
            // Lines that meet with no blank on either side split one word. "example" laid out as
            // "exam" and "ple" has `pos` 4 with 'm' before it and 'p' after, which is a fault
            // unless the line before had a hyphen added.
            if (k > 0 && !hyphenated && at == pos && !t.empty() && !blank(t.front()) && pos > 0 &&
                !blank(source[pos - 1])) {
                return cut("a word broken without a hyphen before \"" + t + "\"");
            }
            hyphenated = added;
            pos = at + t.size();
        }
        // What remains after the last line was never laid out; trailing blanks do not matter.
        for (std::size_t i = pos; i < source.size(); ++i) {
            if (!blank(source[i])) return cut("lines left out for want of height");
        }
        // A line that runs out of its box runs into its neighbours or off
        // its button: a box made for the English and too narrow for the German.
        const float width = text.rectTransform()->rect().width;
        for (const engine::TextLine& line : layout.lines) {
            // The extra unit keeps rounding in the summed glyph widths from counting as overflow.
            if (line.width > width + 1.0f) return cut("wider than its box: " + line.text);
        }
    }

    void MeasurePicture(const engine::Image& image, std::size_t index) {
        const auto& sprite = image.activeSprite();
        const engine::Texture2D& texture = *sprite->texture();
        const engine::Rect sr = sprite->rect();
        const engine::UiGeometry geometry = image.Geometry();
        if (geometry.vertices.empty()) return;
        // The box is taken from the mesh and not the rectangle, so samples land where the picture
        // is really drawn.
        Vector2 lo = geometry.vertices[0].position, hi = lo;
        for (const engine::UiVertex& v : geometry.vertices) {
            lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
            hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
        }
        const int x0 = static_cast<int>(sr.xMin()), y0 = static_cast<int>(sr.yMin());
        const int x1 = static_cast<int>(sr.xMax()), y1 = static_cast<int>(sr.yMax());
        auto solid = [&](int x, int y) {
            // Texels outside the sprite's own rect count as clear. That keeps neighbours in a
            // shared texture out, makes the border of a fully solid sprite its outline, and stops
            // GetPixel from being asked beyond the rect.
            return x >= x0 && y >= y0 && x < x1 && y < y1 && texture.GetPixel(x, y).a >= 0.5f;
        };
        // The outline: solid texels beside a clear one or the picture's edge.
        std::vector<std::pair<int, int>> outline;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                if (solid(x, y) && (!solid(x - 1, y) || !solid(x + 1, y) || !solid(x, y - 1) ||
                                    !solid(x, y + 1))) {
                    outline.emplace_back(x, y);
                }
            }
        }
        if (outline.empty()) return;
        const Mapping map(*image.rectTransform());
        // Each sample walks the draw order twice, so a long outline is thinned: 4000 texels give a
        // stride of 10 and 400 samples. Below 800 texels all are used.
        const std::size_t stride = std::max<std::size_t>(1, outline.size() / 400);
        struct Sample {
            double ratio;
            Color fg, bg;
        };
        std::vector<Sample> samples;
        for (std::size_t k = 0; k < outline.size(); k += stride) {
            const auto [x, y] = outline[k];
            // The half aims at the texel's centre. For a sprite starting at x 32 and 32 wide,
            // texel 40 lies at (40.5 - 32) / 32, about 0.27 of the way across.
            const Vector2 f{(static_cast<float>(x) + 0.5f - sr.x) / sr.width,
                            (static_cast<float>(y) + 0.5f - sr.y) / sr.height};
            const Vector2 p =
                map.ToScreen({lo.x + f.x * (hi.x - lo.x), lo.y + f.y * (hi.y - lo.y)});
            engine::Rect clip;
            if (!OnScreen(p) || (image.ClipRect(clip) && !clip.Contains(p))) continue;
            if (Covered(index, p)) continue;
            const Color bg = Behind(index, p);
            const Color fg = Over(texture.GetPixel(x, y) * image.drawColor(), bg);
            samples.push_back({Ratio(fg, bg), fg, bg});
        }
        // A picture wholly covered, clipped or off the screen is left out of the count.
        if (samples.empty()) return;
        // Three quarters of the outline must stand out: a thin spike or a
        // soft corner may blend in.
        const std::size_t at = samples.size() / 4;
        // Only the sample at the quarter mark has to be in its sorted place, so a full sort is not
        // needed. Of 100 samples it is number 25 counted from 0: if it reaches 3:1, so do the 75
        // from there up. With fewer than four samples it is the lowest.
        std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(at),
                         samples.end(),
                         [](const Sample& a, const Sample& b) { return a.ratio < b.ratio; });
        const Sample& s = samples[at];
        Record(image, "picture " + sprite->name, s.fg, s.bg, kLargeRatio, true);
    }

    // References to the caller's functions and, below, plain pointers to graphics the walk does
    // not own: all must outlive the run, and no graphic may be destroyed during it.
    const AdvanceFor& advanceFor_;
    const IsGround& isGround_;
    std::vector<engine::Graphic*> order_;
    Color scene_;
    Audit audit_;
};

}  // namespace

double Luminance(Color c) {
    // The weights sum to 1, so white gives 1 and black 0.
    return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b);
}

double Ratio(Color a, Color b) {
    const double la = Luminance(a), lb = Luminance(b);
    // Taking the larger and the smaller makes the order of the arguments irrelevant, and 0.05
    // keeps black from dividing by zero. Black against a luminance of 0.034 gives 0.084 / 0.05,
    // about 1.68.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Color Over(Color top, Color below) {
    const float a = std::clamp(top.a, 0.0f, 1.0f);
    return {top.r * a + below.r * (1 - a), top.g * a + below.g * (1 - a),
            top.b * a + below.b * (1 - a), below.a + a * (1 - below.a)};
}

std::string HexOf(Color c) {
    auto byte = [](float v) {
        return static_cast<unsigned>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    // Exactly '#', six digits and the terminator; the clamp in `byte` holds each channel to two
    // digits.
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
    return buffer;
}

Audit AuditScreen(const AdvanceFor& advanceFor, const IsGround& isGround) {
    // Must come before the Walk is built: its constructor takes the draw order, and all its
    // measuring reads the rectangles this settles.
    engine::SyncUiLayout();
    return Walk(advanceFor, isGround).Run();
}

std::string Describe(const Finding& f) {
    char ratio[32];
    // The numbers end a line such as: "picture Dot" #000000 on #2A3446 1.68:1 (needs 3.0).
    std::snprintf(ratio, sizeof ratio, "%.2f:1 (needs %.1f)", f.ratio, f.required);
    return f.path + " \"" + f.what + "\" " + HexOf(f.foreground) + " on " + HexOf(f.background) +
           " " + ratio;
}

}  // namespace contrast
