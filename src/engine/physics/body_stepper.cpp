#include "engine/physics/body_stepper.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"

namespace engine {
namespace {

// A wheel whose lowest reach is this close above the road still touches it,
// so a car placed exactly on the road is not left floating by rounding.
constexpr float kContactTolerance = 1e-4f;
// Rolling resistance fades out below this speed (m/s) instead of flipping
// sign around standstill.
constexpr float kRollingFadeSpeed = 0.1f;

// Equal to the last bit: -0 and +0 differ, NaN equals itself.
bool SameBits(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

}  // namespace

// Where each wheel sits this step and how the weight is shared. The body keeps
// its height, so this holds for every sub-step.
//
// With d the wheels' offsets along the body from the centre of mass, the
// shares are the smallest set that carries the whole weight with no pitching
// moment (exactly the lever rule for two axles); the transfer shares carry
// the moment m·a·h of the inertial force, which loads the rear.
BodyStepper::Geometry BodyStepper::PlaceWheels(Rigidbody& body, float groundHeight) {
    const std::vector<WheelCollider*>& wheels = body.wheels_;
    Geometry geo;
    const Transform* t = body.transform();
    const Vector3 bodyPosition = t->Position();
    const Quaternion bodyRotation = t->Rotation();
    const Vector3 bodyScale = t->LossyScale();
    const Vector3 com = body.centerOfMass;
    // A car on the strip is neither turned nor scaled; then a wheel's anchor
    // is the sum alone, exactly what the full product gives.
    const bool plain = bodyRotation == Quaternion::Identity() && bodyScale == Vector3::One();
    float sumOffset = 0.0f;
    float sumContactY = 0.0f;
    // The shares follow from which wheels touch and where they sit, which on
    // the strip stays the same step after step.
    bool sameShares = body.sharesValid_;
    for (WheelCollider* w : wheels) {
        // Wheels usually hang straight from the body; deeper ones take the
        // long way through the hierarchy.
        const Transform* wt = w->transform();
        Vector3 local, anchor;
        if (wt->Parent() == t) {
            local = wt->LocalPosition();
            anchor = plain ? bodyPosition + local
                           : bodyPosition + bodyRotation * Vector3::Scale(bodyScale, local);
        } else {
            anchor = wt->Position();
            local = t->InverseTransformPoint(anchor);
        }
        const float travel = std::max(w->suspensionDistance, 0.0f);
        const float reachY = anchor.y - travel - w->radius;
        const bool wasGrounded = w->grounded_;
        w->grounded_ = reachY <= groundHeight + kContactTolerance;
        w->compression_ = w->grounded_ ? Clamp(groundHeight - reachY, 0.0f, travel)
                                       : travel * Clamp01(w->suspensionSpring.targetPosition);
        // Fixed for the whole step.
        w->stepRadius_ = std::max(w->radius, 0.01f);
        w->stepInertia_ = std::max(0.5f * w->mass * w->stepRadius_ * w->stepRadius_, 1e-4f);
        w->stepMotor_ = w->motorTorque * w->torqueScale;
        w->stepBrake_ = std::fabs(w->brakeTorque * w->torqueScale);
        w->stepDamping_ = std::max(w->dampingRate, 0.0f);
        w->stepSlipFloor_ = std::max(w->lowSpeedSlipVelocity, 1e-3f);
        if (!w->frictionPrepared_ || !(w->preparedFriction_ == w->forwardFriction)) {
            w->stepFriction_ = w->forwardFriction.Prepare();
            w->preparedFriction_ = w->forwardFriction;
            w->frictionPrepared_ = true;
        }
        if (!w->grounded_) {
            sameShares = sameShares && !wasGrounded;
            w->staticShare_ = 0.0f;
            w->transferShare_ = 0.0f;
            continue;
        }
        const float offset = local.z - com.z;
        sameShares = sameShares && wasGrounded && SameBits(offset, w->axleOffset_);
        w->axleOffset_ = offset;
        sumOffset += w->axleOffset_;
        sumContactY += local.y - (travel - w->compression_) - w->radius;
        ++geo.grounded;
    }
    if (geo.grounded == 0) return geo;
    const float n = static_cast<float>(geo.grounded);
    geo.comHeight = std::max(0.0f, com.y - sumContactY / n);
    if (sameShares) return geo;
    body.sharesValid_ = true;
    const float mean = sumOffset / n;
    float spread = 0.0f;
    for (WheelCollider* w : wheels) {
        if (w->grounded_) spread += (w->axleOffset_ - mean) * (w->axleOffset_ - mean);
    }
    for (WheelCollider* w : wheels) {
        if (!w->grounded_) continue;
        const float d = w->axleOffset_ - mean;
        if (spread > 1e-6f) {
            w->staticShare_ = 1.0f / n - mean * d / spread;
            w->transferShare_ = -d / spread;
        } else {
            w->staticShare_ = 1.0f / n;
            w->transferShare_ = 0.0f;
        }
    }
    return geo;
}

// Each sub-step solves wheels and body together, linearly implicit in the
// tyre force (backward Euler on the linearised slip curve). Near standstill
// the slip reacts to a small spin very steeply, which an explicit update at
// 0.02 s would turn into oscillation; the implicit one stays put.
//
// Per wheel, with G = dF/d(slip velocity) ≥ 0 and h the sub-step:
//   δω = A + B·δv,   A = h·(τ − r·F − c·ω) / (I + h·(r²·G + c)),   B = h·r·G / (I + h·(r²·G + c))
// and for the body
//   δv·(m + h·Σ(G·(1 − r·B)) + h·drag slopes) = h·(ΣF + Σ(G·r·A) − drag + applied force)
//
// Bodies are stepped side by side, a sub-step of each in turn: every body's
// arithmetic is exactly what it would be alone, but each sub-step is one long
// chain of dependent divisions, and two independent chains let the processor
// work on one while the other waits.
void BodyStepper::Step(Rigidbody* const* bodies, std::size_t count, float dt,
                       const Settings& settings) {
    if (!(dt > 0.0f)) return;  // a zero step would divide by zero below
    const int substeps = std::max(settings.substeps, 1);
    const float h = dt / static_cast<float>(substeps);
    while (count > 0) {
        const std::size_t batch = std::min(count, kBatch);
        Motion motion[kBatch];
        for (std::size_t i = 0; i < batch; ++i) Begin(*bodies[i], settings, motion[i]);
        for (int s = 0; s < substeps; ++s) {
            for (std::size_t i = 0; i < batch; ++i) Solve(motion[i], h);
            for (std::size_t i = 0; i < batch; ++i) Advance(motion[i], h);
        }
        for (std::size_t i = 0; i < batch; ++i) Finish(motion[i], dt);
        bodies += batch;
        count -= batch;
    }
}

void BodyStepper::Begin(Rigidbody& body, const Settings& settings, Motion& m) {
    m.body = &body;
    m.dynamic = !body.isKinematic;
    m.mass = std::max(body.mass, 1e-4f);
    m.v = body.velocity.z;
    m.applied = 0.0f;
    if (m.dynamic) {
        m.v += body.velocityChange_;
        m.applied = body.force_;
    }
    body.velocityChange_ = 0.0f;
    body.force_ = 0.0f;

    m.geo = PlaceWheels(body, settings.groundHeight);
    m.weight = m.mass * settings.gravity;
    m.position = body.transform()->Position();
    m.accel = m.dynamic ? body.acceleration_ : 0.0f;
}

void BodyStepper::Solve(Motion& m, float h) {
    const Rigidbody& body = *m.body;
    const std::vector<WheelCollider*>& wheels = body.wheels_;
    const float mass = m.mass;
    const float weight = m.weight;
    const bool dynamic = m.dynamic;
    const float v = m.v;
    // Loads. A centre of mass outside the wheelbase can ask a wheel for a
    // negative share: it lifts, and the others carry the whole weight.
    const float moment = mass * m.accel * m.geo.comHeight;
    float total = 0.0f;
    bool lifted = false;
    for (WheelCollider* w : wheels) {
        float load = 0.0f;
        if (w->grounded_) {
            load = weight * w->staticShare_ + moment * w->transferShare_;
            if (load < 0.0f) {
                load = 0.0f;
                lifted = true;
            }
        }
        w->load_ = load;
        total += load;
    }
    if (lifted && total > 0.0f) {
        const float scale = weight / total;
        for (WheelCollider* w : wheels) w->load_ *= scale;
    }

    float sumForce = 0.0f, sumGrip = 0.0f, sumGripRA = 0.0f, sumGripRB = 0.0f;
    float rollingLoad = 0.0f;
    // The wheels of a car share their reference speed, and so its
    // reciprocal, once the car rolls faster than their floor.
    const float speed = std::fabs(v);
    float lastReference = -1.0f, perReference = 0.0f;
    for (WheelCollider* w : wheels) {
        const float r = w->stepRadius_;
        const float reference = std::max(speed, w->stepSlipFloor_);
        if (reference != lastReference) {
            lastReference = reference;
            perReference = 1.0f / reference;
        }
        const float slip = (w->omega_ * r - v) * perReference;
        float slope = 0.0f;
        const float mu = w->stepFriction_.Evaluate(slip, slope);
        const float force = w->load_ * mu;
        const float grip = w->load_ * slope * perReference;
        const float damping = w->stepDamping_;
        const float perDenom = 1.0f / (w->stepInertia_ + h * (r * r * grip + damping));
        float a = h * (w->stepMotor_ - r * force - damping * w->omega_) * perDenom;
        float b = h * r * grip * perDenom;
        if (w->stepBrake_ > 0.0f) {
            // Brakes hold a wheel they can stop within the sub-step, so a
            // braked wheel comes to rest instead of flickering around 0.
            const float unbraked = w->omega_ + a;
            const float hold = h * w->stepBrake_ * perDenom;
            if (std::fabs(unbraked) <= hold) {
                a = -w->omega_;
                b = 0.0f;
            } else {
                a -= std::copysign(hold, unbraked);
            }
        }
        w->slip_ = slip;
        w->force_ = force;
        w->stepA_ = a;
        w->stepB_ = b;
        w->stepGrip_ = grip;
        sumForce += force;
        sumGrip += grip;
        sumGripRA += grip * r * a;
        sumGripRB += grip * r * b;
        rollingLoad += std::max(w->rollingResistance, 0.0f) * w->load_;
    }

    float dv = 0.0f;
    if (dynamic) {
        const float air = body.aerodynamicDrag * v * speed;
        const float airSlope = 2.0f * body.aerodynamicDrag * speed;
        const float rolling = rollingLoad * Clamp(v / kRollingFadeSpeed, -1.0f, 1.0f);
        const float rollingSlope =
            speed < kRollingFadeSpeed ? rollingLoad / kRollingFadeSpeed : 0.0f;
        const float denom =
            mass + h * (sumGrip - sumGripRB + std::max(airSlope, 0.0f) + rollingSlope);
        dv = h * (sumForce + sumGripRA - air - rolling + m.applied) / denom;
    }
    m.dv = dv;
}

void BodyStepper::Advance(Motion& m, float h) {
    const float dv = m.dv;
    float v = m.v;
    for (WheelCollider* w : m.body->wheels_) {
        const float dw = w->stepA_ + w->stepB_ * dv;
        w->omega_ += dw;
        w->force_ += w->stepGrip_ * (w->stepRadius_ * dw - dv);
        w->spinDegrees_ += w->omega_ * h * kRad2Deg;
    }
    v += dv;
    m.accel = dv / h;
    if (m.dynamic) m.position.z += v * h;
    m.v = v;
}

void BodyStepper::Finish(Motion& m, float dt) {
    Rigidbody& body = *m.body;
    for (WheelCollider* w : body.wheels_) {
        float& deg = w->spinDegrees_;
        if (deg >= 360.0f || deg < 0.0f) deg -= 360.0f * std::floor(deg / 360.0f);
        w->spin_ = WheelCollider::SpinOf(deg);
    }
    if (m.dynamic) {
        body.acceleration_ = m.accel;
        float v = m.v;
        v /= 1.0f + std::max(body.drag, 0.0f) * dt;
        body.velocity = Vector3(0.0f, 0.0f, v);
        body.transform()->SetPosition(m.position);
    } else {
        body.acceleration_ = 0.0f;
    }
}

}  // namespace engine
