#pragma once
// A box, in the object's local space: the car body, or a trigger across the
// strip such as the finish line.

#include "engine/physics/collider.h"

namespace engine {

class BoxCollider final : public Collider {
  public:
    Vector3 center;                 // local, metres
    Vector3 size = Vector3::One();  // local, metres

    // The box moved to the object's position and scaled by its lossy scale;
    // the object's rotation is ignored (nothing on the strip turns).
    Bounds bounds() const override;

    const char* TypeName() const override { return "BoxCollider"; }
};

}  // namespace engine
