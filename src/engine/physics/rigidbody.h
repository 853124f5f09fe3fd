#pragma once
// A body that moves along the strip. Its object's transform is the body:
// the physics step reads the position, integrates it along +Z and writes it
// back. Wheel colliders on the object or its children drive it.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class PhysicsWorld;
class WheelCollider;

enum class ForceMode {
    Force,           // newtons, over the next physics step
    Acceleration,    // m/s², over the next physics step, whatever the mass
    Impulse,         // N·s, at once
    VelocityChange,  // m/s, at once
};

class Rigidbody final : public Component {
  public:
    // Kilograms. The game's catalogue gives its cars about a tenth of a real
    // car's mass (see WheelCollider::torqueScale for how that is balanced).
    float mass = 1.0f;
    // Linear damping of the velocity, per second (the velocity is divided by
    // 1 + drag · dt each step).
    float drag = 0.0f;
    // Air resistance, N per (m/s)²: the force is aerodynamicDrag · v², against
    // the motion. This is ½·ρ·Cd·A of a car scaled like its mass; 0.035 lets
    // a catalogue car reach its top speed near the end of a quarter mile.
    float aerodynamicDrag = 0.035f;
    // World velocity, m/s. Only z survives a step: the strip holds every body
    // in its lane and at its height, so x and y are dropped.
    Vector3 velocity;
    // Local position of the centre of mass, metres. Its height above the
    // wheels' contact points sets how much load shifts rearwards under
    // acceleration; its position along the wheelbase sets the static split.
    Vector3 centerOfMass;
    // Moved by the game only: no forces, no integration. Its wheels still
    // spin against the road at the body's velocity.
    bool isKinematic = false;

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    Vector3 worldCenterOfMass() const;
    // Forward acceleration of the last sub-step, m/s² (what loads the rear).
    float acceleration() const { return acceleration_; }

    void OnEnable() override;
    void OnDisable() override;
    const char* TypeName() const override { return "Rigidbody"; }

  private:
    friend class PhysicsWorld;
    friend struct BodyStepper;
    PhysicsWorld* physics_ = nullptr;     // set while registered
    std::vector<WheelCollider*> wheels_;  // filled by the physics world
    float force_ = 0.0f;                  // N along z, for the next step
    float velocityChange_ = 0.0f;         // m/s along z, for the next step
    float acceleration_ = 0.0f;
    bool sharesValid_ = false;  // its wheels' load shares fit their last placing
};

}  // namespace engine
