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

void Raster::Fill(const Shape& s, Color color) { FillVertical(s, color, color); }

void Raster::FillVertical(const Shape& s, Color bottom, Color top) {
    for (int y = 0; y < height_; ++y) {
        const Color c = Color::Lerp(bottom, top, (y + 0.5f) / static_cast<float>(height_));
        for (int x = 0; x < width_; ++x) {
            const float d = s({x + 0.5f, y + 0.5f});
            Blend(x, y, c, std::clamp(0.5f - d, 0.0f, 1.0f));
        }
    }
}

void Raster::Stroke(const Shape& s, float width, Color color) {
    Fill([&](Vector2 p) { return std::fabs(s(p)) - width * 0.5f; }, color);
}

std::shared_ptr<engine::Texture2D> Raster::ToTexture(const std::string& name) const {
    std::vector<std::uint8_t> rgba(pixels_.size() * 4);
    auto byte = [](float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    for (std::size_t i = 0; i < pixels_.size(); ++i) {
        rgba[i * 4 + 0] = byte(pixels_[i].r);
        rgba[i * 4 + 1] = byte(pixels_[i].g);
        rgba[i * 4 + 2] = byte(pixels_[i].b);
        rgba[i * 4 + 3] = byte(pixels_[i].a);
    }
    return engine::Texture2D::FromPixels(width_, height_, std::move(rgba), name);
}

namespace shape {

Shape Circle(Vector2 centre, float radius) {
    return [=](Vector2 p) { return Length(p - centre) - radius; };
}

Shape Ellipse(Vector2 centre, Vector2 radii) {
    // Distance scaled by the smaller radius: exact enough for an edge of a
    // pixel on the gentle ellipses the pictures use.
    const float k = std::min(radii.x, radii.y);
    return [=](Vector2 p) {
        const Vector2 q{(p.x - centre.x) / radii.x, (p.y - centre.y) / radii.y};
        return (Length(q) - 1.0f) * k;
    };
}

Shape Box(Vector2 centre, Vector2 half, float radius) {
    return [=](Vector2 p) {
        const Vector2 q{std::fabs(p.x - centre.x) - half.x + radius,
                        std::fabs(p.y - centre.y) - half.y + radius};
        const Vector2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
        return Length(outside) + std::min(std::max(q.x, q.y), 0.0f) - radius;
    };
}

Shape Segment(Vector2 a, Vector2 b, float radius) {
    return [=](Vector2 p) {
        const Vector2 pa = p - a, ba = b - a;
        const float h = std::clamp(Dot(pa, ba) / std::max(Dot(ba, ba), 1e-6f), 0.0f, 1.0f);
        return Length(pa - ba * h) - radius;
    };
}

Shape Polygon(std::vector<Vector2> v) {
    return [v = std::move(v)](Vector2 p) {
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
    };
}

Shape Arc(Vector2 centre, float radius, float width, float fromDeg, float toDeg) {
    return [=](Vector2 p) {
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
    };
}

Shape Union(Shape a, Shape b) {
    return [=](Vector2 p) { return std::min(a(p), b(p)); };
}
Shape Intersect(Shape a, Shape b) {
    return [=](Vector2 p) { return std::max(a(p), b(p)); };
}
Shape Subtract(Shape a, Shape b) {
    return [=](Vector2 p) { return std::max(a(p), -b(p)); };
}
Shape Grow(Shape a, float amount) {
    return [=](Vector2 p) { return a(p) - amount; };
}

}  // namespace shape

}  // namespace content
