#include "engine/physics/body_stepper.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"

namespace engine {
namespace {

using lane::Abs;
using lane::CopySign;
using lane::EvaluateFriction;
using lane::Max;
using lane::Select;
using lane::Splat;

// A wheel whose lowest reach is this close above the road still touches it,
// so a car placed exactly on the road is not left floating by rounding.
constexpr float kContactTolerance = 1e-4f;
// Rolling resistance fades out below this speed (m/s) instead of flipping
// sign around standstill.
constexpr float kRollingFadeSpeed = 0.1f;

// The friction curve is compared bit for bit, so it must have no padding.
static_assert(sizeof(WheelFrictionCurve) == 5 * sizeof(float));

// Equal to the last bit: -0 and +0 differ, NaN equals itself.
bool SameBits(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

// Adds the four lanes of each of a, b, c and d to the matching lane of
// `sums`, lane 0 first: the sums round exactly as four scalar sums taken
// wheel after wheel would.
void AddInWheelOrder(Float4& sums, Float4 a, Float4 b, Float4 c, Float4 d) {
    const Float4 ab01 = __builtin_shufflevector(a, b, 0, 4, 1, 5);
    const Float4 ab23 = __builtin_shufflevector(a, b, 2, 6, 3, 7);
    const Float4 cd01 = __builtin_shufflevector(c, d, 0, 4, 1, 5);
    const Float4 cd23 = __builtin_shufflevector(c, d, 2, 6, 3, 7);
    sums += __builtin_shufflevector(ab01, cd01, 0, 1, 4, 5);
    sums += __builtin_shufflevector(ab01, cd01, 2, 3, 6, 7);
    sums += __builtin_shufflevector(ab23, cd23, 0, 1, 4, 5);
    sums += __builtin_shufflevector(ab23, cd23, 2, 3, 6, 7);
}

// sum += each of the first `width` lanes, lane 0 first.
void AddInWheelOrder(float& sum, Float4 v, std::size_t width) {
    if (width == WheelLanes::kWidth) {
        sum = sum + v[0] + v[1] + v[2] + v[3];
    } else {
        for (std::size_t i = 0; i < width; ++i) sum += v[i];
    }
}

// Lanes past the last wheel hold a harmless unit wheel that never touches
// the road; the sums skip them.
void ClearBlock(WheelLanes& l) {
    l = WheelLanes{};
    const Float4 one = Splat(1.0f);
    l.radius = l.inertia = l.slipFloor = one;
    l.peakSlip = l.peakInverse = l.fallInverse = one;
    l.endSlip = Splat(2.0f);
}

}  // namespace

// Where each wheel sits this step and how the weight is shared. The body keeps
// its height, so this holds for every sub-step.
//
// With d the wheels' offsets along the body from the centre of mass, the
// shares are the smallest set that carries the whole weight with no pitching
// moment (exactly the lever rule for two axles); the transfer shares carry
// the moment m·a·h of the inertial force, which loads the rear.
BodyStepper::Geometry BodyStepper::PlaceWheels(Rigidbody& body, float groundHeight,
                                               WheelLanes* lanes) {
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
    // Every lane of a wheel is written below; only a block the wheels do
    // not fill needs its spare lanes set.
    if (wheels.size() % WheelLanes::kWidth != 0)
        ClearBlock(lanes[wheels.size() / WheelLanes::kWidth]);
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        WheelCollider* w = wheels[i];
        WheelLanes& l = lanes[i / WheelLanes::kWidth];
        const std::size_t lane = i % WheelLanes::kWidth;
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
        const float radius = std::max(w->radius, 0.01f);
        l.radius[lane] = radius;
        l.inertia[lane] = std::max(0.5f * w->mass * radius * radius, 1e-4f);
        l.motor[lane] = w->motorTorque * w->torqueScale;
        l.brake[lane] = std::fabs(w->brakeTorque * w->torqueScale);
        l.damping[lane] = std::max(w->dampingRate, 0.0f);
        l.slipFloor[lane] = std::max(w->lowSpeedSlipVelocity, 1e-3f);
        l.rolling[lane] = std::max(w->rollingResistance, 0.0f);
        l.omega[lane] = w->omega_;
        l.spinDegrees[lane] = w->spinDegrees_;
        // Compared bit for bit: a curve changed in any way, even only in the
        // sign of a zero, is prepared again.
        if (!w->frictionPrepared_ || std::memcmp(&w->preparedFriction_, &w->forwardFriction,
                                                 sizeof(WheelFrictionCurve)) != 0) {
            w->stepFriction_ = w->forwardFriction.Prepare();
            w->preparedFriction_ = w->forwardFriction;
            w->frictionPrepared_ = true;
        }
        const WheelFrictionCurve::Shape& shape = w->stepFriction_;
        l.peakSlip[lane] = shape.peakSlip;
        l.endSlip[lane] = shape.endSlip;
        l.peakInverse[lane] = shape.peakInverse;
        l.fallInverse[lane] = shape.fallInverse;
        l.peakValue[lane] = shape.peakValue;
        l.endValue[lane] = shape.endValue;
        l.stiffness[lane] = shape.stiffness;
        l.grounded[lane] = w->grounded_ ? -1 : 0;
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
    if (geo.grounded > 0) {
        const float n = static_cast<float>(geo.grounded);
        geo.comHeight = std::max(0.0f, com.y - sumContactY / n);
        if (!sameShares) {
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
        }
    }
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        WheelLanes& l = lanes[i / WheelLanes::kWidth];
        const std::size_t lane = i % WheelLanes::kWidth;
        l.staticShare[lane] = wheels[i]->staticShare_;
        l.transferShare[lane] = wheels[i]->transferShare_;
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
// work on one while the other waits. The wheels of a body are solved four
// at a time in lanes; only the sums over them are taken one wheel after the
// other, in the body's wheel order, so they round as they always did.
void BodyStepper::Step(Rigidbody* const* bodies, std::size_t count, float dt,
                       const Settings& settings, std::vector<WheelLanes>& lanes) {
    if (!(dt > 0.0f)) return;  // a zero step would divide by zero below
    const int substeps = std::max(settings.substeps, 1);
    const float h = dt / static_cast<float>(substeps);
    while (count > 0) {
        const std::size_t batch = std::min(count, kBatch);
        std::size_t blocks = 0;
        for (std::size_t i = 0; i < batch; ++i) blocks += BlocksOf(bodies[i]->wheels_.size());
        if (lanes.size() < blocks) lanes.resize(blocks);
        Motion motion[kBatch];
        WheelLanes* next = lanes.data();
        for (std::size_t i = 0; i < batch; ++i) {
            Begin(*bodies[i], settings, h, next, motion[i]);
            next += BlocksOf(motion[i].wheels);
        }
        for (std::size_t i = 0; i < batch; ++i) Solve<false>(motion[i], h);
        for (int s = 1; s < substeps; ++s) {
            for (std::size_t i = 0; i < batch; ++i) Solve<true>(motion[i], h);
        }
        for (std::size_t i = 0; i < batch; ++i) Advance(motion[i], h);
        for (std::size_t i = 0; i < batch; ++i) Finish(motion[i], dt);
        bodies += batch;
        count -= batch;
    }
}

void BodyStepper::Begin(Rigidbody& body, const Settings& settings, float h, WheelLanes* lanes,
                        Motion& m) {
    m.body = &body;
    m.lanes = lanes;
    m.wheels = body.wheels_.size();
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

    m.geo = PlaceWheels(body, settings.groundHeight, lanes);
    m.weight = m.mass * settings.gravity;
    // Products every sub-step would form again, each exactly as it forms it.
    m.braked = false;
    for (std::size_t k = 0; k < BlocksOf(m.wheels); ++k) {
        WheelLanes& l = lanes[k];
        l.staticLoad = m.weight * l.staticShare;
        l.radiusSquared = l.radius * l.radius;
        l.stepRadius = h * l.radius;
        l.stepBrake = h * l.brake;
        const Mask4 braked = l.brake > 0.0f;
        m.braked = m.braked || (braked[0] | braked[1] | braked[2] | braked[3]);
    }
    m.position = body.transform()->Position();
    m.accel = m.dynamic ? body.acceleration_ : 0.0f;
}

template <bool kAdvanceFirst>
void BodyStepper::Solve(Motion& m, float h) {
    const Rigidbody& body = *m.body;
    const std::size_t blocks = BlocksOf(m.wheels);
    if constexpr (kAdvanceFirst) AdvanceBody(m, h);
    const float mass = m.mass;
    const float weight = m.weight;
    const bool dynamic = m.dynamic;
    const float v = m.v;
    // Loads. A centre of mass outside the wheelbase can ask a wheel for a
    // negative share: it lifts, and the others carry the whole weight.
    const float moment = mass * m.accel * m.geo.comHeight;
    float total = 0.0f;
    Mask4 lifted = Mask4{};
    for (std::size_t k = 0; k < blocks; ++k) {
        WheelLanes& l = m.lanes[k];
        const Float4 load = l.staticLoad + moment * l.transferShare;
        const Mask4 negative = load < 0.0f;
        lifted |= l.grounded & negative;
        l.load = Select(l.grounded & ~negative, load, Splat(0.0f));
        AddInWheelOrder(total, l.load, WidthOf(m, k));
    }
    if ((lifted[0] | lifted[1] | lifted[2] | lifted[3]) && total > 0.0f) {
        const float scale = weight / total;
        for (std::size_t k = 0; k < blocks; ++k) m.lanes[k].load *= scale;
    }

    // Lane by lane: the tyre force, the grip, grip·r·A and grip·r·B.
    Float4 sums = Splat(0.0f);
    float rollingLoad = 0.0f;
    const float speed = std::fabs(v);
    const float dvBefore = m.dv;
    for (std::size_t k = 0; k < blocks; ++k) {
        WheelLanes& l = m.lanes[k];
        if constexpr (kAdvanceFirst) {
            // The previous sub-step's update of the spin. Its tyre force
            // is solved anew below, so only the last sub-step's is kept.
            l.omega += l.a + l.b * dvBefore;
            l.spinDegrees += l.omega * h * kRad2Deg;
        }
        const Float4 r = l.radius;
        const Float4 perReference = 1.0f / Max(Splat(speed), l.slipFloor);
        const Float4 slip = (l.omega * r - v) * perReference;
        Float4 slope;
        const Float4 mu = EvaluateFriction(l, slip, slope);
        const Float4 force = l.load * mu;
        const Float4 grip = l.load * slope * perReference;
        const Float4 damping = l.damping;
        const Float4 perDenom = 1.0f / (l.inertia + h * (l.radiusSquared * grip + damping));
        Float4 a = h * (l.motor - r * force - damping * l.omega) * perDenom;
        Float4 b = l.stepRadius * grip * perDenom;
        if (m.braked) {
            // Brakes hold a wheel they can stop within the sub-step, so a
            // braked wheel comes to rest instead of flickering around 0.
            const Mask4 braked = l.brake > 0.0f;
            const Float4 unbraked = l.omega + a;
            const Float4 hold = l.stepBrake * perDenom;
            const Mask4 held = braked & (Abs(unbraked) <= hold);
            a = Select(held, -l.omega, Select(braked, a - CopySign(hold, unbraked), a));
            b = Select(held, Splat(0.0f), b);
        }
        l.slip = slip;
        l.force = force;
        l.a = a;
        l.b = b;
        l.grip = grip;
        const Float4 gripR = grip * r;
        const Float4 gripRA = gripR * a;
        const Float4 gripRB = gripR * b;
        const Float4 rolling = l.rolling * l.load;
        const std::size_t width = WidthOf(m, k);
        if (width == WheelLanes::kWidth) {
            AddInWheelOrder(sums, force, grip, gripRA, gripRB);
        } else {
            for (std::size_t i = 0; i < width; ++i) {
                sums += Float4{force[i], grip[i], gripRA[i], gripRB[i]};
            }
        }
        AddInWheelOrder(rollingLoad, rolling, width);
    }
    const float sumForce = sums[0], sumGrip = sums[1], sumGripRA = sums[2], sumGripRB = sums[3];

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
    const std::size_t blocks = BlocksOf(m.wheels);
    for (std::size_t k = 0; k < blocks; ++k) {
        WheelLanes& l = m.lanes[k];
        const Float4 dw = l.a + l.b * dv;
        l.omega += dw;
        l.force += l.grip * (l.radius * dw - dv);
        l.spinDegrees += l.omega * h * kRad2Deg;
    }
    AdvanceBody(m, h);
}

void BodyStepper::AdvanceBody(Motion& m, float h) {
    const float dv = m.dv;
    const float v = m.v + dv;
    m.accel = dv / h;
    if (m.dynamic) m.position.z += v * h;
    m.v = v;
}

void BodyStepper::Finish(Motion& m, float dt) {
    Rigidbody& body = *m.body;
    const std::vector<WheelCollider*>& wheels = body.wheels_;
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        WheelCollider* w = wheels[i];
        const WheelLanes& l = m.lanes[i / WheelLanes::kWidth];
        const std::size_t lane = i % WheelLanes::kWidth;
        w->omega_ = l.omega[lane];
        w->slip_ = l.slip[lane];
        w->load_ = l.load[lane];
        w->force_ = l.force[lane];
        float deg = l.spinDegrees[lane];
        if (deg >= 360.0f || deg < 0.0f) deg -= 360.0f * std::floor(deg / 360.0f);
        w->spinDegrees_ = deg;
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
