#include "content/pictures/raster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/ui/texture2d.h"

namespace content {

using engine::Color;
using engine::Vector2;

namespace {

float Length(Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }

}  // namespace

Raster::Raster(int width, int height, Color fill)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      pixels_(static_cast<std::size_t>(width_ * height_), fill) {}

Color Raster::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
    return pixels_[static_cast<std::size_t>(y * width_ + x)];
}

void Raster::Blend(int x, int y, Color c, float coverage) {
    const float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
    if (a <= 0.0f) return;
    Color& d = pixels_[static_cast<std::size_t>(y * width_ + x)];
    const float outA = a + d.a * (1.0f - a);
    auto mix = [&](float s, float t) { return (s * a + t * d.a * (1.0f - a)) / outA; };
    d = {mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), outA};
}

void Raster::Cover(int from, int to, int y, Color c) {
    // Inside a shape the picture below is mostly one colour for long runs,
    // and the same pixel under the same colour blends to the same result.
    Color under{-1.0f, -1.0f, -1.0f, -1.0f}, over{};
    for (int x = from; x < to; ++x) {
        Color& d = pixels_[static_cast<std::size_t>(y * width_ + x)];
        if (d.r == under.r && d.g == under.g && d.b == under.b && d.a == under.a) {
            d = over;
            continue;
        }
        under = d;
        Blend(x, y, c, 1.0f);
        over = d;
    }
}

void Raster::Fill(const Shape& s, Color color) { FillVertical(s, color, color); }

void Raster::FillVertical(const Shape& s, Color bottom, Color top) {
    // Pixel centres where the distance may be below half a pixel, and a
    // pixel to spare.
    const Bounds b = s.Beyond(0.5f).Grown(1.0f);
    auto column = [&](float v) {
        return static_cast<int>(std::clamp(v, 0.0f, static_cast<float>(width_)));
    };
    auto row = [&](float v) {
        return static_cast<int>(std::clamp(v, 0.0f, static_cast<float>(height_)));
    };
    const int x0 = column(std::floor(b.left)), x1 = column(std::ceil(b.right));
    const int y0 = row(std::floor(b.bottom)), y1 = row(std::ceil(b.top));
    const float slope = s.slope();
    // Leaps stop short by this much, for the rounding in the distances.
    constexpr float kSlack = 0.01f;
    for (int y = y0; y < y1; ++y) {
        const Color c = Color::Lerp(bottom, top, (y + 0.5f) / static_cast<float>(height_));
        for (int x = x0; x < x1; ++x) {
            const float d = s({x + 0.5f, y + 0.5f});
            Blend(x, y, c, std::clamp(0.5f - d, 0.0f, 1.0f));
            if (slope <= 0.0f) continue;
            // A distance of d leaves the next (|d| - 0.5) / slope pixels on
            // the same side of the smoothed edge: untouched outside, wholly
            // covered inside.
            const float leap = (std::fabs(d) - 0.5f) / slope - kSlack;
            // Not a number leaps nowhere; a far point's leap may not fit an
            // int, so it is capped as a float.
            if (!(leap >= 1.0f)) continue;
            const int end = x + static_cast<int>(std::min(leap, static_cast<float>(x1 - 1 - x)));
            if (d < 0.0f) Cover(x + 1, end + 1, y, c);
            x = end;
        }
    }
}

void Raster::Stroke(const Shape& s, float width, Color color) {
    Fill(Shape([&](Vector2 p) { return std::fabs(s(p)) - width * 0.5f; }, s.Beyond(width * 0.5f),
               s.slope(), s.reach()),
         color);
}

std::shared_ptr<engine::Texture2D> Raster::ToTexture(const std::string& name) const {
    std::vector<std::uint8_t> rgba(pixels_.size() * 4);
    // Rounds half up as lround does for these non-negative values; the
    // float's sum with 0.5 is exact in a double, so no value rounds apart.
    auto byte = [](float v) {
        const float scaled = std::clamp(v, 0.0f, 1.0f) * 255.0f;
        return static_cast<std::uint8_t>(static_cast<double>(scaled) + 0.5);
    };
    for (std::size_t i = 0; i < pixels_.size(); ++i) {
        // Most of a needle's or a lamp's picture is clear, which the bytes
        // already are.
        const Color& p = pixels_[i];
        if (p.r == 0.0f && p.g == 0.0f && p.b == 0.0f && p.a == 0.0f) continue;
        rgba[i * 4 + 0] = byte(pixels_[i].r);
        rgba[i * 4 + 1] = byte(pixels_[i].g);
        rgba[i * 4 + 2] = byte(pixels_[i].b);
        rgba[i * 4 + 3] = byte(pixels_[i].a);
    }
    return engine::Texture2D::FromPixels(width_, height_, std::move(rgba), name);
}

namespace shape {

namespace {

Bounds Hull(const std::vector<Vector2>& points) {
    Bounds b{points[0].x, points[0].y, points[0].x, points[0].y};
    for (Vector2 p : points) {
        b.left = std::min(b.left, p.x);
        b.bottom = std::min(b.bottom, p.y);
        b.right = std::max(b.right, p.x);
        b.top = std::max(b.top, p.y);
    }
    return b;
}

Bounds Join(const Bounds& a, const Bounds& b) {
    return {std::min(a.left, b.left), std::min(a.bottom, b.bottom), std::max(a.right, b.right),
            std::max(a.top, b.top)};
}

Bounds Meet(const Bounds& a, const Bounds& b) {
    return {std::max(a.left, b.left), std::max(a.bottom, b.bottom), std::min(a.right, b.right),
            std::min(a.top, b.top)};
}

// Leaps need both slopes known.
float Steeper(const Shape& a, const Shape& b) {
    return a.slope() > 0.0f && b.slope() > 0.0f ? std::max(a.slope(), b.slope()) : 0.0f;
}

}  // namespace

Shape Circle(Vector2 centre, float radius) {
    return Shape([=](Vector2 p) { return Length(p - centre) - radius; },
                 Bounds::Around(centre, {radius, radius}), 1.0f);
}

Shape Ellipse(Vector2 centre, Vector2 radii) {
    // Distance scaled by the smaller radius: exact enough for an edge of a
    // pixel on the gentle ellipses the pictures use, and never steeper than
    // a true distance.
    const float k = std::min(radii.x, radii.y);
    return Shape(
        [=](Vector2 p) {
            const Vector2 q{(p.x - centre.x) / radii.x, (p.y - centre.y) / radii.y};
            return (Length(q) - 1.0f) * k;
        },
        // Off its short axis the scaled distance falls short of a true one.
        Bounds::Around(centre, radii), 1.0f, std::max(radii.x, radii.y) / k);
}

Shape Box(Vector2 centre, Vector2 half, float radius) {
    return Shape(
        [=](Vector2 p) {
            const Vector2 q{std::fabs(p.x - centre.x) - half.x + radius,
                            std::fabs(p.y - centre.y) - half.y + radius};
            const Vector2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
            return Length(outside) + std::min(std::max(q.x, q.y), 0.0f) - radius;
        },
        Bounds::Around(centre, half), 1.0f);
}

Shape Segment(Vector2 a, Vector2 b, float radius) {
    return Shape(
        [=](Vector2 p) {
            const Vector2 pa = p - a, ba = b - a;
            const float h = std::clamp(Dot(pa, ba) / std::max(Dot(ba, ba), 1e-6f), 0.0f, 1.0f);
            return Length(pa - ba * h) - radius;
        },
        Hull({a, b}).Grown(radius), 1.0f);
}

Shape Polygon(std::vector<Vector2> v) {
    const Bounds bounds = Hull(v);
    return Shape(
        [v = std::move(v)](Vector2 p) {
            float d = Dot(p - v[0], p - v[0]);
            float sign = 1.0f;
            for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
                const Vector2 e = v[j] - v[i], w = p - v[i];
                const float h = std::clamp(Dot(w, e) / std::max(Dot(e, e), 1e-6f), 0.0f, 1.0f);
                const Vector2 b = w - e * h;
                d = std::min(d, Dot(b, b));
                const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
                if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
            }
            return sign * std::sqrt(d);
        },
        bounds, 1.0f);
}

Shape Arc(Vector2 centre, float radius, float width, float fromDeg, float toDeg) {
    // The band's box from its rims sampled every degree. The distance past
    // its ends runs along the circle, so it may fall short of a true one (at
    // most by half) and grows with the angle as well as the radius: up to
    // sqrt(1 + pi^2) per pixel.
    std::vector<Vector2> rims;
    const bool whole = !(toDeg > fromDeg) || toDeg - fromDeg >= 360.0f;
    const float first = whole ? 0.0f : fromDeg, last = whole ? 360.0f : toDeg;
    const float inner = std::max(0.0f, radius - width * 0.5f), outer = radius + width * 0.5f;
    for (float a = first;; a = std::min(a + 1.0f, last)) {
        const Vector2 dir{std::cos(a * engine::kPi / 180.0f), std::sin(a * engine::kPi / 180.0f)};
        rims.push_back(centre + dir * inner);
        rims.push_back(centre + dir * outer);
        if (a >= last) break;
    }
    return Shape(
        [=](Vector2 p) {
            const Vector2 q = p - centre;
            const float ring = std::fabs(Length(q) - radius) - width * 0.5f;
            float angle = std::atan2(q.y, q.x) * 180.0f / engine::kPi;
            // Distance along the circle past either end, in pixels.
            auto wrap = [](float a) {
                while (a < -180.0f) a += 360.0f;
                while (a > 180.0f) a -= 360.0f;
                return a;
            };
            const float mid = (fromDeg + toDeg) * 0.5f, half = (toDeg - fromDeg) * 0.5f;
            const float off = std::fabs(wrap(angle - mid)) - half;
            const float along = off * engine::kPi / 180.0f * Length(q);
            return std::max(ring, along);
        },
        Hull(rims), 3.4f, 2.0f);
}

Shape Union(Shape a, Shape b) {
    const Bounds bounds = Join(a.bounds(), b.bounds());
    const float slope = Steeper(a, b), reach = std::max(a.reach(), b.reach());
    return Shape([a = std::move(a), b = std::move(b)](Vector2 p) { return std::min(a(p), b(p)); },
                 bounds, slope, reach);
}
Shape Intersect(Shape a, Shape b) {
    // Off a corner of the shared box a point may stand nearer to each box
    // than to the corner, by up to the square root of two.
    const Bounds bounds = Meet(a.bounds(), b.bounds());
    const float slope = Steeper(a, b), reach = std::max(a.reach(), b.reach()) * 1.415f;
    return Shape([a = std::move(a), b = std::move(b)](Vector2 p) { return std::max(a(p), b(p)); },
                 bounds, slope, reach);
}
Shape Subtract(Shape a, Shape b) {
    const Bounds bounds = a.bounds();
    const float slope = Steeper(a, b), reach = a.reach();
    return Shape([a = std::move(a), b = std::move(b)](Vector2 p) { return std::max(a(p), -b(p)); },
                 bounds, slope, reach);
}
Shape Grow(Shape a, float amount) {
    const Bounds bounds = amount > 0.0f ? a.Beyond(amount) : a.bounds();
    const float slope = a.slope(), reach = a.reach();
    return Shape([a = std::move(a), amount](Vector2 p) { return a(p) - amount; }, bounds, slope,
                 reach);
}

}  // namespace shape

}  // namespace content
