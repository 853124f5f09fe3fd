#pragma once
// Base of every collider, and the axis-aligned box the overlap tests use.
// Cars never rotate on the strip, so bounds are boxes in world space.

#include "engine/core/bounds.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
  public:
    // A trigger reports colliders entering it instead of stopping them.
    bool isTrigger = false;

    // The body this collider moves with: the first Rigidbody on its object or
    // on an ancestor, or null for scenery.
    Rigidbody* attachedRigidbody() const;
    virtual Bounds bounds() const = 0;

    void OnEnable() override;
    void OnDisable() override;

  protected:
    Collider() = default;
    PhysicsWorld* physics() const { return physics_; }

  private:
    friend class PhysicsWorld;
    PhysicsWorld* physics_ = nullptr;  // set while registered
    Rigidbody* body_ = nullptr;        // resolved by the physics world
};

}  // namespace engine
