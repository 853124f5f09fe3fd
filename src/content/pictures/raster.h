#pragma once
// A small painter for the pictures the game makes at start-up: shapes given
// as signed distance functions, filled with smooth edges and laid over one
// another. Coordinates are in pixels with y up (row 0 is the bottom row, as
// the texture stores it); a distance below 0 is inside the shape.

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/math.h"

namespace engine {
class Texture2D;
}

namespace content {

// The box a shape lies in, in pixels.
struct Bounds {
    float left = -std::numeric_limits<float>::infinity();
    float bottom = -std::numeric_limits<float>::infinity();
    float right = std::numeric_limits<float>::infinity();
    float top = std::numeric_limits<float>::infinity();

    static Bounds Around(engine::Vector2 centre, engine::Vector2 half) {
        return {centre.x - half.x, centre.y - half.y, centre.x + half.x, centre.y + half.y};
    }
    Bounds Grown(float amount) const {
        return {left - amount, bottom - amount, right + amount, top + amount};
    }
};

// A distance function and what the painter may assume of it. Any callable
// converts to a shape the painter asks at every pixel of the picture. The
// shapes below also tell where they lie and how fast their distance can
// change (at most `slope` per pixel moved), which lets the painter leap
// over the pixels well outside or well inside them: painting a picture
// costs its edges, not its area.
class Shape {
  public:
    using Distance = std::function<float(engine::Vector2 p)>;

    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, Shape> &&
             std::is_invocable_r_v<float, F&, engine::Vector2>) Shape(F distance)
        : distance_(std::move(distance)) {}
    // `bounds`: where the shape lies. A distance that falls short of a true
    // one gives how far it may fall short as `reach`: at t pixels outside
    // the bounds it is at least t / reach. `slope` 0: nothing is known of
    // how the distance changes.
    Shape(Distance distance, Bounds bounds, float slope, float reach = 1.0f)
        : distance_(std::move(distance)), bounds_(bounds), slope_(slope), reach_(reach) {}

    float operator()(engine::Vector2 p) const { return distance_(p); }
    const Bounds& bounds() const { return bounds_; }
    float slope() const { return slope_; }
    float reach() const { return reach_; }
    // The box beyond which the distance is at least `distance`.
    Bounds Beyond(float distance) const { return bounds_.Grown(distance * reach_); }

  private:
    Distance distance_;
    Bounds bounds_;
    float slope_ = 0.0f;
    float reach_ = 1.0f;
};

constexpr engine::Color Hex(unsigned rgb, float alpha = 1.0f) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
            static_cast<float>((rgb >> 8) & 0xFF) / 255.0f, static_cast<float>(rgb & 0xFF) / 255.0f,
            alpha};
}

class Raster {
  public:
    Raster(int width, int height, engine::Color fill = engine::Color::Clear());

    int width() const { return width_; }
    int height() const { return height_; }
    engine::Color At(int x, int y) const;

    // Lays `color` over the picture where `shape` covers it, its edge
    // smoothed over about one pixel.
    void Fill(const Shape& shape, engine::Color color);
    // The same with a colour that runs from `bottom` to `top` over the
    // picture's height.
    void FillVertical(const Shape& shape, engine::Color bottom, engine::Color top);
    // Only the band of `width` pixels along the shape's edge.
    void Stroke(const Shape& shape, float width, engine::Color color);

    std::shared_ptr<engine::Texture2D> ToTexture(const std::string& name) const;

  private:
    void Blend(int x, int y, engine::Color c, float coverage);
    // Blends `c` wholly over the pixels [from, to) of row y.
    void Cover(int from, int to, int y, engine::Color c);

    int width_;
    int height_;
    std::vector<engine::Color> pixels_;
};

// Shapes. Radii and sizes in pixels.
namespace shape {
Shape Circle(engine::Vector2 centre, float radius);
Shape Ellipse(engine::Vector2 centre, engine::Vector2 radii);
// A rectangle of half extents `half` with corners rounded by `radius`.
Shape Box(engine::Vector2 centre, engine::Vector2 half, float radius = 0.0f);
// A line from a to b, `radius` thick on each side, with round ends.
Shape Segment(engine::Vector2 a, engine::Vector2 b, float radius);
Shape Polygon(std::vector<engine::Vector2> points);
// The band between radius - width/2 and radius + width/2 from angle `from`
// to `to` (degrees, counter-clockwise from +x), with square ends.
Shape Arc(engine::Vector2 centre, float radius, float width, float fromDeg, float toDeg);
Shape Union(Shape a, Shape b);
Shape Intersect(Shape a, Shape b);
Shape Subtract(Shape a, Shape b);
// Grows (or with a negative amount shrinks) a shape.
Shape Grow(Shape a, float amount);
}  // namespace shape

}  // namespace content
