/*
 * Sums the z part of each push into a force and a velocity change that wait for the next physics
 * step, and ties the body's registration to being enabled.
 */
#include "engine/physics/rigidbody.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"

namespace engine {

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (isKinematic) return;
    switch (mode) {
        case ForceMode::Force:
            force_ += force.z;
            break;
        case ForceMode::Acceleration:
            force_ += force.z * mass;
            break;
        case ForceMode::Impulse:
            // A body without positive mass ignores impulses, which avoids a division by zero; 10
            // N·s on 2 kg adds 5 m/s.
            velocityChange_ += mass > 0.0f ? force.z / mass : 0.0f;
            break;
        case ForceMode::VelocityChange:
            velocityChange_ += force.z;
            break;
    }
}

Vector3 Rigidbody::worldCenterOfMass() const { return transform()->TransformPoint(centerOfMass); }

void Rigidbody::OnEnable() {
    if (PhysicsWorld* p = PhysicsWorld::Of(World::Current())) p->AddBody(this);
}

void Rigidbody::OnDisable() {
    if (physics_) physics_->RemoveBody(this);
}

}  // namespace engine
