#include "engine/render/bounds.h"

#include <cmath>

#include "engine/render/matrix4x4.h"

namespace engine {

void Bounds::Encapsulate(Vector3 point) {
    const Vector3 lo = min(), hi = max();
    *this = FromMinMax({std::min(lo.x, point.x), std::min(lo.y, point.y), std::min(lo.z, point.z)},
                       {std::max(hi.x, point.x), std::max(hi.y, point.y), std::max(hi.z, point.z)});
}

void Bounds::Encapsulate(const Bounds& other) {
    Encapsulate(other.min());
    Encapsulate(other.max());
}

bool Bounds::Contains(Vector3 p) const {
    const Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

Bounds Bounds::Transformed(const Matrix4x4& matrix) const {
    Bounds out;
    out.center = matrix.MultiplyPoint3x4(center);
    // Each world half extent is the sum of the absolute projections of the
    // local ones: exact for the box's corners without visiting all eight.
    for (int row = 0; row < 3; ++row) {
        const float e = std::fabs(matrix(row, 0)) * extents.x +
                        std::fabs(matrix(row, 1)) * extents.y +
                        std::fabs(matrix(row, 2)) * extents.z;
        (row == 0 ? out.extents.x : row == 1 ? out.extents.y : out.extents.z) = e;
    }
    return out;
}

}  // namespace engine
