#include "engine/render/bounds.h"

#include <cmath>

#include "engine/render/matrix4x4.h"

namespace engine {

Bounds TransformBounds(const Bounds& bounds, const Matrix4x4& matrix) {
    Bounds out;
    out.center = matrix.MultiplyPoint3x4(bounds.center);
    // Each world half extent is the sum of the absolute projections of the
    // local ones: exact for the box's corners without visiting all eight.
    const Vector3& e = bounds.extents;
    for (int row = 0; row < 3; ++row) {
        const float half = std::fabs(matrix(row, 0)) * e.x + std::fabs(matrix(row, 1)) * e.y +
                           std::fabs(matrix(row, 2)) * e.z;
        (row == 0 ? out.extents.x : row == 1 ? out.extents.y : out.extents.z) = half;
    }
    return out;
}

}  // namespace engine
