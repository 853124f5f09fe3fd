/*
 * Grows and tests boxes by going from centre and half extents to corners and back; adding a box
 * adds its two opposite corners.
 */
#include "engine/core/bounds.h"

#include <algorithm>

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
    // Points on a face count as inside, whereas Intersects rejects boxes that only touch.
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

}  // namespace engine
