#pragma once
// An axis-aligned box, kept as centre and half extents: a renderer's bounds
// and the physics' overlap boxes are the same kind of thing.

#include "engine/core/math.h"

namespace engine {

struct Bounds {
    Vector3 center;
    Vector3 extents;  // half the size on each axis

    constexpr Bounds() = default;
    constexpr Bounds(Vector3 center_, Vector3 size) : center(center_), extents(size * 0.5f) {}
    static Bounds FromMinMax(Vector3 min, Vector3 max) { return {(min + max) * 0.5f, max - min}; }
    static constexpr Bounds FromCenterExtents(Vector3 center, Vector3 extents) {
        return {center, extents * 2.0f};
    }

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    bool operator==(const Bounds&) const = default;

    void Encapsulate(Vector3 point);
    void Encapsulate(const Bounds& other);
    bool Contains(Vector3 point) const;
    // Boxes that only touch do not overlap.
    bool Intersects(const Bounds& o) const {
        return std::fabs(center.x - o.center.x) < extents.x + o.extents.x &&
               std::fabs(center.y - o.center.y) < extents.y + o.extents.y &&
               std::fabs(center.z - o.center.z) < extents.z + o.extents.z;
    }
};

}  // namespace engine
