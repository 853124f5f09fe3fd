#pragma once
// A wheel of a car: a spinning disc on a suspension leg, and the tyre that
// turns its spin against the road into a push on the body.
//
// Place it on a child of the car at the top of the suspension travel (the
// wheel centre when fully compressed); the wheel hangs up to
// suspensionDistance below that and touches the road when it reaches it. It
// drives the first Rigidbody on its object or an ancestor; without one it
// does nothing.
//
// The tyre model, per wheel (docs/physics.md explains the tuning):
//
//   wheel spin   I·dω/dt = motor − brake − rolling damping − r·F
//   slip ratio   κ = (ω·r − v) / max(|v|, lowSpeedSlipVelocity)
//   tyre force   F = N · forwardFriction(κ)
//   body         m·dv/dt = ΣF − rolling resistance − air drag + applied forces
//
// with I = ½·mass·r², v the body's forward speed and N the wheel's share of
// the body's weight, which shifts rearwards under acceleration. A wheel that
// gets more torque than its tyre can pass on spins up, its slip runs past the
// friction peak and the force drops towards the asymptote: a launch with too
// much torque is slower than one at the grip limit.

#include <algorithm>
#include <cmath>

#include "engine/physics/collider.h"

namespace engine {

// Friction over slip ratio, as a multiple of the normal load: rises from 0 to
// extremumValue at extremumSlip, falls smoothly to asymptoteValue at
// asymptoteSlip and stays there. Symmetric for braking (negative slip).
struct WheelFrictionCurve {
    float extremumSlip = 0.12f;
    float extremumValue = 1.2f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.6f;
    float stiffness = 1.0f;  // scales the whole curve (grip of the road)
    bool operator==(const WheelFrictionCurve&) const = default;

    // The curve with its limits and reciprocals worked out once: a physics
    // step evaluates each wheel's curve at every sub-step, and the divisions
    // are most of the cost.
    struct Shape {
        float peakSlip = 0.0f;
        float endSlip = 0.0f;
        float peakInverse = 0.0f;  // 1 / peakSlip
        float fallInverse = 0.0f;  // 1 / (endSlip - peakSlip)
        float peakValue = 0.0f;
        float endValue = 0.0f;
        float stiffness = 0.0f;

        inline float Evaluate(float slip, float& slope) const;
    };
    inline Shape Prepare() const;

    float Evaluate(float slip) const;
    // Evaluate and its slope d/dslip (0 where the curve falls).
    float Evaluate(float slip, float& slope) const { return Prepare().Evaluate(slip, slope); }
};

inline WheelFrictionCurve::Shape WheelFrictionCurve::Prepare() const {
    Shape shape;
    shape.peakSlip = std::max(extremumSlip, 1e-4f);
    shape.endSlip = std::max(asymptoteSlip, shape.peakSlip + 1e-4f);
    shape.peakInverse = 1.0f / shape.peakSlip;
    shape.fallInverse = 1.0f / (shape.endSlip - shape.peakSlip);
    shape.peakValue = extremumValue;
    shape.endValue = asymptoteValue;
    shape.stiffness = std::max(stiffness, 0.0f);
    return shape;
}

inline float WheelFrictionCurve::Shape::Evaluate(float slip, float& slope) const {
    const float s = std::fabs(slip);
    float mu;
    if (s <= peakSlip) {
        // t·(2 − t) reaches the peak with zero slope, so the peak is a true
        // maximum rather than a kink.
        const float t = s * peakInverse;
        mu = peakValue * t * (2.0f - t);
        slope = peakValue * 2.0f * (1.0f - t) * peakInverse;
    } else if (s < endSlip) {
        const float t = (s - peakSlip) * fallInverse;
        mu = peakValue + (endValue - peakValue) * t * t * (3.0f - 2.0f * t);
        // A falling slope must not enter the implicit solve: it would make
        // the wheel's own inertia look negative.
        slope = std::max(0.0f, (endValue - peakValue) * 6.0f * t * (1.0f - t) * fallInverse);
    } else {
        mu = endValue;
        slope = 0.0f;
    }
    slope *= stiffness;
    return std::copysign(mu * stiffness, slip);
}

// The suspension leg. The strip is flat and bodies keep their height, so the
// spring carries no dynamics here; targetPosition is where a wheel rests when
// it hangs free (0 = fully extended, 1 = fully compressed).
struct JointSpring {
    float spring = 35000.0f;  // N/m
    float damper = 4500.0f;   // N·s/m
    float targetPosition = 0.5f;
};

class WheelCollider final : public Collider {
  public:
    float radius = 0.35f;             // metres
    float suspensionDistance = 0.3f;  // metres of travel
    JointSpring suspensionSpring;
    float mass = 5.0f;  // kg; with radius sets the spin inertia

    // Torques as the drivetrain gives them. They reach the axle multiplied by
    // torqueScale, in N·m. The game's cars weigh about a tenth of a real car
    // and get about a real car's wheel torque, so 0.1 turns them into a real
    // car's push per kilogram. motorTorque may be negative (reverse);
    // brakeTorque acts against the spin whatever its sign.
    float motorTorque = 0.0f;
    float brakeTorque = 0.0f;
    float torqueScale = 0.1f;

    WheelFrictionCurve forwardFriction;
    // Rolling resistance coefficient: a force of rollingResistance · N against
    // the body's motion.
    float rollingResistance = 0.015f;
    // Bearing and air drag on the spinning wheel, N·m per rad/s (after
    // torqueScale); it stops a wheel spinning in the air.
    float dampingRate = 0.05f;
    // Below this speed (m/s) the slip ratio is taken against this speed
    // instead: standing still, any spin would otherwise be infinite slip.
    float lowSpeedSlipVelocity = 1.0f;

    // Signed rotation speed, revolutions per minute; positive rolls forward.
    float rpm() const;
    float angularVelocity() const { return omega_; }  // rad/s
    void SetAngularVelocity(float radiansPerSecond) { omega_ = radiansPerSecond; }
    bool isGrounded() const { return grounded_; }
    // What the last physics step found: the slip ratio, the load on the
    // wheel (N) and the tyre's push on the body (N, positive forward).
    float forwardSlip() const { return slip_; }
    float normalLoad() const { return load_; }
    float forwardForce() const { return force_; }

    // What a physics step changes of the wheel's pose. A mesh posed later
    // from a copy shows the wheel as it was when the copy was taken.
    struct PoseState {
        float compression = 0.0f;  // metres of travel from full extension
        float spinDegrees = 0.0f;  // 0..360 about the local X axis
    };
    PoseState poseState() const { return {compression_, spinDegrees_}; }

    // Wheel centre with the suspension travel, and the wheel's rotation
    // including its spin about its local X axis, for the wheel mesh.
    void GetWorldPose(Vector3& position, Quaternion& rotation) const {
        GetWorldPose(poseState(), position, rotation);
    }
    void GetWorldPose(const PoseState& state, Vector3& position, Quaternion& rotation) const;
    // The same pose in the space of the wheel's parent (its scale divided
    // out), for a mesh that shares that parent: it needs no world values,
    // which each physics step makes stale.
    void GetLocalPose(Vector3& position, Quaternion& rotation) const {
        GetLocalPose(poseState(), position, rotation);
    }
    void GetLocalPose(const PoseState& state, Vector3& position, Quaternion& rotation) const;

    // A box around the wheel. Wheels ride the road and never enter triggers;
    // the car's body collider does.
    Bounds bounds() const override;

    void OnEnable() override;
    void OnDisable() override;
    const char* TypeName() const override { return "WheelCollider"; }

  private:
    friend class PhysicsWorld;
    friend struct BodyStepper;

    // The spin about local X as a rotation. Only a pose needs it, so it is
    // made when one is asked for, and kept while the wheel has not turned:
    // a race nobody watches never takes its sine and cosine.
    Quaternion Spin(float degrees) const;
    static Quaternion SpinOf(float degrees);

    float omega_ = 0.0f;        // rad/s
    float spinDegrees_ = 0.0f;  // 0..360, for the pose
    mutable Quaternion spin_;   // SpinOf(spinFor_)
    mutable float spinFor_ = 0.0f;
    mutable bool spinKnown_ = false;
    float compression_ = 0.0f;  // metres from full extension
    float slip_ = 0.0f;
    float load_ = 0.0f;
    float force_ = 0.0f;
    bool grounded_ = false;

    // Kept from step to step: the load shares, worked out again only when
    // the wheels' placing changes.
    float axleOffset_ = 0.0f;  // from the centre of mass along the body
    float staticShare_ = 0.0f;
    float transferShare_ = 0.0f;
    // The curve is prepared again only when the game changes it.
    WheelFrictionCurve::Shape stepFriction_;
    WheelFrictionCurve preparedFriction_;
    bool frictionPrepared_ = false;
};

}  // namespace engine
