/*
 * Builds the visible part of a filled image as triangles. Shapes are laid out in a unit square,
 * where a point is also its own texture coordinate, and FromUnitPolygonFan stretches them onto the
 * rectangle last. Straight fills are smaller quads; radial fills are polygons traced along the
 * square's border from a pivot.
 */
#include "engine/ui/image_fill.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Fans the triangles out from the first point, so n points give n - 2 triangles. The outline must
// be in order and visible in full from that point, as it is from a radial pivot.
UiGeometry FromUnitPolygonFan(const Rect& rect, const std::vector<Vector2>& points) {
    UiGeometry g;
    for (const Vector2& p : points) {
        g.vertices.push_back({{rect.x + p.x * rect.width, rect.y + p.y * rect.height}, p});
    }
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        g.indices.insert(g.indices.end(),
                         {0, static_cast<std::uint16_t>(i), static_cast<std::uint16_t>(i + 1)});
    }
    return g;
}

UiGeometry UnitQuad(const Rect& rect, Vector2 lo, Vector2 hi) {
    return FromUnitPolygonFan(rect, {lo, {lo.x, hi.y}, hi, {hi.x, lo.y}});
}

// Where a ray from `c` (inside or on the unit square) at `degrees` leaves it.
Vector2 ExitPoint(Vector2 c, float degrees) {
    float dx = std::cos(degrees * kDeg2Rad), dy = std::sin(degrees * kDeg2Rad);
    // Exact zeros keep rays along an edge from leaving at the pivot itself.
    if (std::fabs(dx) < 1e-6f) dx = 0.0f;
    if (std::fabs(dy) < 1e-6f) dy = 0.0f;
    // The nearest side the ray heads for ends it. A zero component never reaches its side, so it
    // is left out of the minimum.
    float t = INFINITY;
    if (dx != 0.0f) t = std::min(t, ((dx > 0 ? 1.0f : 0.0f) - c.x) / dx);
    if (dy != 0.0f) t = std::min(t, ((dy > 0 ? 1.0f : 0.0f) - c.y) / dy);
    return {Clamp01(c.x + dx * t), Clamp01(c.y + dy * t)};
}

// The outline is the pivot, the start ray's exit, the corners swept over, then the end ray's exit.
// A full turn from the centre gives seven points, the last exit falling on the first.
UiGeometry Radial(const Rect& rect, Vector2 centre, float startDegrees, float sweepDegrees,
                  float direction) {
    std::vector<Vector2> points{centre, ExitPoint(centre, startDegrees)};
    struct Corner {
        float along;
        Vector2 at;
    };
    std::vector<Corner> corners;
    for (Vector2 corner : {Vector2{0, 0}, Vector2{0, 1}, Vector2{1, 1}, Vector2{1, 0}}) {
        const Vector2 d = corner - centre;
        // A corner that is the pivot itself has no direction and is already in the outline.
        if (d.Magnitude() < 1e-6f) continue;
        // Degrees travelled from the start in the sweep's direction, wrapped to 0..360. Clockwise
        // from -90, the bottom-left corner at -135 gives 45, and the bottom-right at -45 gives
        // -45, wrapped to 315.
        float along = (std::atan2(d.y, d.x) * kRad2Deg - startDegrees) * direction;
        along = std::fmod(along, 360.0f);
        if (along < 0.0f) along += 360.0f;
        // Corners on either end of the sweep are skipped because the exit points already supply
        // them.
        if (along > 1e-3f && along < sweepDegrees - 1e-3f) corners.push_back({along, corner});
    }
    std::sort(corners.begin(), corners.end(),
              [](const Corner& a, const Corner& b) { return a.along < b.along; });
    for (const Corner& c : corners) points.push_back(c.at);
    points.push_back(ExitPoint(centre, startDegrees + direction * sweepDegrees));
    return FromUnitPolygonFan(rect, points);
}

}  // namespace

float UiGeometry::Area() const {
    float area = 0.0f;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vector2 a = vertices[indices[i]].position;
        const Vector2 b = vertices[indices[i + 1]].position;
        const Vector2 c = vertices[indices[i + 2]].position;
        // The sign of the cross product follows the winding, which differs between fill
        // directions, so its size is used.
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

UiGeometry QuadGeometry(const Rect& rect) { return UnitQuad(rect, {0, 0}, {1, 1}); }

UiGeometry FillGeometry(const Rect& rect, FillMethod method, int fillOrigin, float fillAmount,
                        bool clockwise) {
    const float amount = std::isnan(fillAmount) ? 0.0f : Clamp01(fillAmount);
    if (amount <= 0.0f) return {};
    // Angles grow counter-clockwise with y up, so a clockwise sweep subtracts.
    const float direction = clockwise ? -1.0f : 1.0f;
    switch (method) {
        case FillMethod::Horizontal:
            return fillOrigin == 1 ? UnitQuad(rect, {1 - amount, 0}, {1, 1})
                                   : UnitQuad(rect, {0, 0}, {amount, 1});
        case FillMethod::Vertical:
            return fillOrigin == 1 ? UnitQuad(rect, {0, 1 - amount}, {1, 1})
                                   : UnitQuad(rect, {0, 0}, {1, amount});
        case FillMethod::Radial90: {
            // Pivot corner and the angle of the quadrant's counter-clockwise-most edge.
            static constexpr Vector2 kPivot[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            // Each entry is the quadrant's lowest angle. The top-left pivot spans -90 to 0:
            // counter-clockwise starts at -90, clockwise at 0.
            static constexpr float kLow[] = {0, -90, 180, 90};
            const int o = Clamp(fillOrigin, 0, 3);
            const float start = clockwise ? kLow[o] + 90.0f : kLow[o];
            return Radial(rect, kPivot[o], start, 90.0f * amount, direction);
        }
        case FillMethod::Radial180: {
            static constexpr Vector2 kPivot[] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            static constexpr float kLow[] = {0, -90, 180, 90};
            const int o = Clamp(fillOrigin, 0, 3);
            const float start = clockwise ? kLow[o] + 180.0f : kLow[o];
            return Radial(rect, kPivot[o], start, 180.0f * amount, direction);
        }
        case FillMethod::Radial360: {
            // The start angle is the same in both directions, since a full circle has no edges to
            // swap.
            static constexpr float kStart[] = {-90, 0, 90, 180};
            return Radial(rect, {0.5f, 0.5f}, kStart[Clamp(fillOrigin, 0, 3)], 360.0f * amount,
                          direction);
        }
    }
    return {};
}

}  // namespace engine
