#pragma once
// An axis-aligned box, kept as centre and half extents.

#include "engine/core/math.h"

namespace engine {

struct Matrix4x4;

struct Bounds {
    Vector3 center;
    Vector3 extents;  // half the size on each axis

    constexpr Bounds() = default;
    constexpr Bounds(Vector3 center_, Vector3 size) : center(center_), extents(size * 0.5f) {}
    static Bounds FromMinMax(Vector3 min, Vector3 max) { return {(min + max) * 0.5f, max - min}; }

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    bool operator==(const Bounds&) const = default;

    void Encapsulate(Vector3 point);
    void Encapsulate(const Bounds& other);
    bool Contains(Vector3 point) const;
    // The box around this box after an affine transform (a renderer's world bounds).
    Bounds Transformed(const Matrix4x4& matrix) const;
};

}  // namespace engine
