#pragma once
// The geometry a filled image draws: the part of its rectangle that the fill
// amount uncovers, as triangles with texture coordinates. Pure functions, so
// the renderer draws exactly what the tests check.
//
// Texture coordinates run 0..1 across the rectangle; the renderer maps them
// into the sprite's part of its texture. Triangles come in either winding:
// draw UI without face culling.
//
// Origins, by method (the `fillOrigin` number):
//   Horizontal  0 left, 1 right               (the filled part grows from it)
//   Vertical    0 bottom, 1 top
//   Radial90    0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right (the pivot corner)
//   Radial180   0 bottom, 1 left, 2 top, 3 right (the pivot edge's middle)
//   Radial360   0 bottom, 1 right, 2 top, 3 left (where the sweep starts, from the centre)
// A radial fill sweeps clockwise on screen when `clockwise`; a corner or edge
// pivot sweeps from the edge that clockwise turning leaves first. Angles are
// measured in the rectangle's normalised square, so half a Radial360 fill
// always covers half the rectangle, whatever its shape.

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/rect.h"

namespace engine {

enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

struct UiVertex {
    Vector2 position;
    Vector2 uv;
};

struct UiGeometry {
    std::vector<UiVertex> vertices;
    std::vector<std::uint16_t> indices;  // three per triangle
    // The area the triangles cover, in the rectangle's units squared.
    float Area() const;
};

UiGeometry QuadGeometry(const Rect& rect);
UiGeometry FillGeometry(const Rect& rect, FillMethod method, int fillOrigin, float fillAmount,
                        bool clockwise);

}  // namespace engine
