/*
 * Turns a wheel's suspension compression and spin angle into a pose, in world space or in its
 * parent's space, and registers the wheel with the current world's physics while enabled. Both
 * poses hang the wheel centre below its mount by the travel left uncompressed. They share one
 * cached spin rotation, so posing a wheel that has not turned costs no sine or cosine.
 */
#include "engine/physics/wheel_collider.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"

namespace engine {

float WheelFrictionCurve::Evaluate(float slip) const {
    float slope = 0.0f;
    return Evaluate(slip, slope);
}

float WheelCollider::rpm() const { return omega_ * (60.0f / (2.0f * kPi)); }

void WheelCollider::GetWorldPose(const PoseState& state, Vector3& position,
                                 Quaternion& rotation) const {
    const Transform* t = transform();
    const float travel = std::max(suspensionDistance, 0.0f);
    // With 0.3 m of travel and 0.1 m of compression the centre sits 0.2 m below the mount.
    position = t->Position() - t->Up() * (travel - state.compression);
    rotation = t->Rotation() * Spin(state.spinDegrees);
}

void WheelCollider::GetLocalPose(const PoseState& state, Vector3& position,
                                 Quaternion& rotation) const {
    const Transform* t = transform();
    const float travel = std::max(suspensionDistance, 0.0f);
    const Quaternion mount = t->LocalRotation();
    // Wheels usually hang unturned from the car, where both products below
    // reduce exactly (bit for bit) to their other factor; the mesh is posed
    // every frame it is drawn.
    const bool straight = mount == Quaternion::Identity();
    Vector3 drop =
        (straight ? Vector3::Up() : mount * Vector3::Up()) * (travel - state.compression);
    if (const Transform* parent = t->Parent()) {
        const Vector3 scale = parent->LossyScale();
        if (scale.x != 1.0f || scale.y != 1.0f || scale.z != 1.0f) {
            // The parent's scale will multiply the local drop again, so it is divided out first:
            // 0.2 m under a scale of 2 is stored as 0.1. An axis scaled to 0 gives 0 instead of a
            // division by zero.
            const auto unscale = [](float v, float s) { return s != 0.0f ? v / s : 0.0f; };
            drop = {unscale(drop.x, scale.x), unscale(drop.y, scale.y), unscale(drop.z, scale.z)};
        }
    }
    position = t->LocalPosition() - drop;
    const Quaternion spin = Spin(state.spinDegrees);
    rotation = straight ? spin : mount * spin;
}

Quaternion WheelCollider::Spin(float degrees) const {
    // The flag covers the first call, since spinFor_ starts at 0, itself a valid angle. Comparing
    // bits lets even a NaN angle match its cached copy.
    if (!spinKnown_ ||
        std::bit_cast<std::uint32_t>(degrees) != std::bit_cast<std::uint32_t>(spinFor_)) {
        spin_ = SpinOf(degrees);
        spinFor_ = degrees;
        spinKnown_ = true;
    }
    return spin_;
}

Quaternion WheelCollider::SpinOf(float degrees) {
    // A positive turn about +X carries the top of the wheel forward (+Z).
    const float half = degrees * kDeg2Rad * 0.5f;
    return {std::sin(half), 0.0f, 0.0f, std::cos(half)};
}

Bounds WheelCollider::bounds() const {
    Vector3 position;
    Quaternion rotation;
    GetWorldPose(position, rotation);
    return Bounds::FromCenterExtents(position, Vector3(radius, radius, radius));
}

void WheelCollider::OnEnable() {
    if (PhysicsWorld* p = PhysicsWorld::Of(World::Current())) p->AddWheel(this);
}

void WheelCollider::OnDisable() {
    if (PhysicsWorld* p = physics()) p->RemoveWheel(this);
}

}  // namespace engine
