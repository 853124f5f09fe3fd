/*
 * Paints smoothed shapes into a byte buffer in memory and hands it over as a texture. Every shape
 * ends in BlendAt: Rect clips itself and calls it directly, while Line works out a coverage for
 * each pixel and goes through Blend. Polyline and Wedge are built from Line. Shapes mix with what
 * is already there, so the order of drawing shows, and ToTexture must be the last call because it
 * gives the buffer away.
 */
#include "strip/chart_canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/texture2d.h"

namespace strip {
namespace {

unsigned Byte(float v) { return static_cast<unsigned>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
std::uint8_t Byte8(float v) { return static_cast<std::uint8_t>(Byte(v)); }

// The added 127 rounds the division by 255 to the nearest: 255 at a = 128 over 0 gives 32767 /
// 255, so 128. Alpha cannot pass 255, and an opaque pixel stays opaque (128 + 127). a must lie
// within 0 to 255 or keep would wrap.
void BlendAt(std::uint8_t* p, engine::Color c, unsigned a) {
    if (a == 0) return;
    const unsigned keep = 255 - a;
    p[0] = static_cast<std::uint8_t>((Byte(c.r) * a + p[0] * keep + 127) / 255);
    p[1] = static_cast<std::uint8_t>((Byte(c.g) * a + p[1] * keep + 127) / 255);
    p[2] = static_cast<std::uint8_t>((Byte(c.b) * a + p[2] * keep + 127) / 255);
    p[3] = static_cast<std::uint8_t>(a + (p[3] * keep + 127) / 255);
}

}  // namespace

// Both sizes must be at least 1, since the first pixel is written without a check.
ChartCanvas::ChartCanvas(int w, int h, engine::Color fill)
    : w_(w), h_(h), px_(static_cast<std::size_t>(w * h) * 4) {
    const std::uint8_t c[4] = {Byte8(fill.r), Byte8(fill.g), Byte8(fill.b), Byte8(fill.a)};
    std::copy(c, c + 4, px_.begin());
    // Doubling copies: a handful of memcpy calls instead of one per pixel.
    for (std::size_t done = 4; done < px_.size(); done *= 2)
        std::copy_n(px_.begin(), std::min(done, px_.size() - done),
                    px_.begin() + static_cast<std::ptrdiff_t>(done));
}

void ChartCanvas::Blend(int x, int y, engine::Color c, float coverage) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_ || coverage <= 0.0f) return;
    BlendAt(&px_[static_cast<std::size_t>(y * w_ + x) * 4], c,
            static_cast<unsigned>(std::clamp(c.a * coverage, 0.0f, 1.0f) * 255.0f + 0.5f));
}

// Each pixel the rectangle touches is painted at full strength. A rule one pixel wide centred on y
// = 10 spans 9.5 to 10.5 and fills rows 9 and 10; centred on 10.5 it fills row 10 alone.
void ChartCanvas::Rect(float x0, float y0, float x1, float y1, engine::Color c) {
    const int ax = std::max(0, static_cast<int>(std::floor(x0)));
    const int bx = std::min(w_, static_cast<int>(std::ceil(x1)));
    const int ay = std::max(0, static_cast<int>(std::floor(y0)));
    const int by = std::min(h_, static_cast<int>(std::ceil(y1)));
    const auto alpha = static_cast<unsigned>(std::clamp(c.a, 0.0f, 1.0f) * 255.0f + 0.5f);
    for (int y = ay; y < by; ++y) {
        std::uint8_t* p = &px_[static_cast<std::size_t>(y * w_ + ax) * 4];
        for (int x = ax; x < bx; ++x, p += 4) BlendAt(p, c, alpha);
    }
}

// Coverage comes from the distance between a pixel's centre and the nearest point of the segment,
// falling from 1 to 0 between r - 0.5 and r + 0.5. At width 2, a centre 1 pixel away gets 0.5.
void ChartCanvas::Line(engine::Vector2 a, engine::Vector2 b, float width, engine::Color c) {
    const float r = width * 0.5f;
    const int x0 = static_cast<int>(std::floor(std::min(a.x, b.x) - r - 1));
    const int x1 = static_cast<int>(std::ceil(std::max(a.x, b.x) + r + 1));
    const int y0 = static_cast<int>(std::floor(std::min(a.y, b.y) - r - 1));
    const int y1 = static_cast<int>(std::ceil(std::max(a.y, b.y) + r + 1));
    const engine::Vector2 d{b.x - a.x, b.y - a.y};
    const float len2 = d.x * d.x + d.y * d.y;
    const float reach2 = (r + 0.5f) * (r + 0.5f);
    for (int y = std::max(y0, 0); y <= std::min(y1, h_ - 1); ++y) {
        for (int x = std::max(x0, 0); x <= std::min(x1, w_ - 1); ++x) {
            const float px = static_cast<float>(x) + 0.5f - a.x;
            const float py = static_cast<float>(y) + 0.5f - a.y;
            // Clamping t to the segment is what rounds the ends. Equal end points give t = 0,
            // which avoids a division by zero and leaves the dot that Disc relies on.
            const float t =
                len2 > 0.0f ? std::clamp((px * d.x + py * d.y) / len2, 0.0f, 1.0f) : 0.0f;
            const float dx = px - d.x * t, dy = py - d.y * t;
            const float dist2 = dx * dx + dy * dy;
            // Most of the box lies beyond the smoothed edge.
            if (dist2 >= reach2) continue;
            const float dist = std::sqrt(dist2);
            Blend(x, y, c, std::clamp(r + 0.5f - dist, 0.0f, 1.0f));
        }
    }
}

void ChartCanvas::Polyline(const std::vector<engine::Vector2>& points, float width,
                           engine::Color c) {
    engine::Vector2 last{};
    bool have = false;
    for (const engine::Vector2& at : points) {
        // last moves only when a point is taken, so small steps add up: x = 0, 0.4, 0.8, 1.2 on a
        // level line draws one segment from 0 to 1.2.
        if (have && std::fabs(at.x - last.x) < 1.0f && std::fabs(at.y - last.y) < 1.0f) continue;
        if (have) Line(last, at, width, c);
        last = at;
        have = true;
    }
}

void ChartCanvas::Wedge(engine::Vector2 centre, float size, bool down, engine::Color c) {
    const float s = down ? -1.0f : 1.0f;
    // Rows run from the tip (f = 0) to the base (f = 1), one pixel apart, and the 1.5 wide lines
    // overlap so no gap shows. Size 4 takes 9 rows, from 4 above the centre to 4 below when
    // pointing up. size must be above 0, as f divides by it.
    for (int row = 0; row <= static_cast<int>(size * 2); ++row) {
        const float f = static_cast<float>(row) / (size * 2.0f);
        const float half = size * f;
        const float y = centre.y + s * (size - size * 2.0f * f);
        Line({centre.x - half, y}, {centre.x + half, y}, 1.5f, c);
    }
}

std::shared_ptr<engine::Texture2D> ChartCanvas::ToTexture(const std::string& name) {
    // w_ and h_ keep their values after the move, so the bounds checks no longer vouch for the
    // buffer.
    return engine::Texture2D::FromPixels(w_, h_, std::move(px_), name);
}

}  // namespace strip
