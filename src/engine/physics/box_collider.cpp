/*
 * Works out a box's world bounds afresh on every call, so nothing needs refreshing after a move.
 */
#include "engine/physics/box_collider.h"

#include <cmath>

#include "engine/core/transform.h"

namespace engine {

Bounds BoxCollider::bounds() const {
    const Transform* t = transform();
    const Vector3 scale = t->LossyScale();
    const Vector3 half = Vector3::Scale(size, scale) * 0.5f;
    // A negative scale would otherwise give negative extents.
    return Bounds::FromCenterExtents(
        t->Position() + Vector3::Scale(center, scale),
        Vector3(std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)));
}

}  // namespace engine
