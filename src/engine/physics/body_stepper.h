#pragma once
// One physics step of bodies and their wheels. Internal to the physics library.

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Rigidbody;

// Four floats worked on together. Each lane is plain IEEE single precision
// arithmetic, exactly what the same operation on one float gives, so four
// wheels side by side give the bits one wheel at a time would.
using Float4 = float __attribute__((vector_size(16)));
using Mask4 = int __attribute__((vector_size(16)));

// Up to four wheels of one body, one per lane, in the body's wheel order.
// The physics world keeps these between steps so a step allocates nothing.
struct WheelLanes {
    static constexpr std::size_t kWidth = 4;
    // Fixed for the whole step.
    Mask4 grounded;  // all bits set where the wheel touches the road
    Float4 staticShare, transferShare;
    Float4 radius, inertia, motor, brake, damping, slipFloor, rolling;
    // The prepared friction curve (WheelFrictionCurve::Shape).
    Float4 peakSlip, endSlip, peakInverse, fallInverse, peakValue, endValue, stiffness;
    // weight·staticShare, r·r, h·r and h·brake, for the sub-step h.
    Float4 staticLoad, radiusSquared, stepRadius, stepBrake;
    // State through the sub-steps.
    Float4 omega, spinDegrees, load, slip, force;
    Float4 a, b, grip;  // the linearised update of the sub-step being solved
};

namespace lane {

// Lane helpers. Each does per lane exactly what its scalar namesake does to
// one float, NaN and signed zero included.
inline Float4 Splat(float x) { return Float4{x, x, x, x}; }
inline Float4 Select(Mask4 m, Float4 yes, Float4 no) {
    return reinterpret_cast<Float4>((reinterpret_cast<Mask4>(yes) & m) |
                                    (reinterpret_cast<Mask4>(no) & ~m));
}
inline constexpr int kSignBit = static_cast<int>(0x80000000u);
inline Float4 Abs(Float4 x) {
    return reinterpret_cast<Float4>(reinterpret_cast<Mask4>(x) & ~kSignBit);
}
inline Float4 CopySign(Float4 magnitude, Float4 sign) {
    return reinterpret_cast<Float4>((reinterpret_cast<Mask4>(magnitude) & ~kSignBit) |
                                    (reinterpret_cast<Mask4>(sign) & kSignBit));
}
inline bool All(Mask4 m) { return (m[0] & m[1] & m[2] & m[3]) != 0; }
// std::max(a, b): b only where a < b.
inline Float4 Max(Float4 a, Float4 b) { return Select(a < b, b, a); }

// WheelFrictionCurve::Shape::Evaluate on four wheels: the parts of the
// curve the lanes are on are worked out, and each lane keeps its own.
// Inlined, so that the slope stays in a register rather than going through memory.
[[gnu::always_inline]] inline Float4 EvaluateFriction(const WheelLanes& l, Float4 slip,
                                                      Float4& slope) {
    const Float4 s = Abs(slip);
    const Mask4 rising = s <= l.peakSlip;
    const Float4 t1 = s * l.peakInverse;
    const Float4 riseMu = l.peakValue * t1 * (2.0f - t1);
    const Float4 riseSlope = l.peakValue * 2.0f * (1.0f - t1) * l.peakInverse;
    Float4 mu = riseMu;
    slope = riseSlope;
    // Tyres that grip are all on the rising part; the rest of the curve is
    // worked out only when some wheel has passed the peak.
    if (!All(rising)) {
        const Mask4 falling = ~rising & (s < l.endSlip);
        const Float4 t2 = (s - l.peakSlip) * l.fallInverse;
        const Float4 drop = l.endValue - l.peakValue;
        const Float4 fallMu = l.peakValue + drop * t2 * t2 * (3.0f - 2.0f * t2);
        const Float4 fallSlope = Max(Splat(0.0f), drop * 6.0f * t2 * (1.0f - t2) * l.fallInverse);
        mu = Select(rising, riseMu, Select(falling, fallMu, l.endValue));
        slope = Select(rising, riseSlope, Select(falling, fallSlope, Splat(0.0f)));
    }
    slope *= l.stiffness;
    return CopySign(mu * l.stiffness, slip);
}

}  // namespace lane

struct BodyStepper {
    struct Settings {
        float groundHeight;
        float gravity;
        int substeps;
    };
    // Bodies stepped together must not move each other: none may sit in
    // another's hierarchy. Any number; they are taken kBatch at a time.
    // `lanes` is the caller's scratch; it grows only when a batch has more
    // wheels than it ever had.
    static void Step(Rigidbody* const* bodies, std::size_t count, float deltaTime,
                     const Settings& settings, std::vector<WheelLanes>& lanes);
    static constexpr std::size_t kBatch = 4;

  private:
    struct Geometry {
        int grounded = 0;
        float comHeight = 0.0f;  // above the mean contact point
    };
    // A body in the middle of its step.
    struct Motion {
        Rigidbody* body = nullptr;
        WheelLanes* lanes = nullptr;
        std::size_t wheels = 0;
        bool dynamic = false;
        bool braked = false;  // some wheel has a brake on
        float mass = 0.0f;
        float weight = 0.0f;
        float v = 0.0f;        // forward velocity
        float applied = 0.0f;  // force from AddForce, N
        float accel = 0.0f;    // of the last sub-step
        float dv = 0.0f;       // of the sub-step being solved
        Geometry geo;
        Vector3 position;
    };
    static std::size_t BlocksOf(std::size_t wheels) {
        return (wheels + WheelLanes::kWidth - 1) / WheelLanes::kWidth;
    }
    static Geometry PlaceWheels(Rigidbody& body, float groundHeight, WheelLanes* lanes);
    static void Begin(Rigidbody& body, const Settings& settings, float h, WheelLanes* lanes,
                      Motion& m);
    // A sub-step in two halves, so that the halves of several bodies
    // interleave: the tyre solve up to the body's change of speed, then the
    // update of the wheels and the body with it. Every sub-step after the
    // first makes the previous one's update as it begins, in the same pass
    // over the wheels; Advance makes the last.
    template <bool kAdvanceFirst>
    static void Solve(Motion& m, float h);
    static void Advance(Motion& m, float h);
    static void AdvanceBody(Motion& m, float h);
    // Wheels in block k of the body.
    static std::size_t WidthOf(const Motion& m, std::size_t k) {
        return std::min(WheelLanes::kWidth, m.wheels - k * WheelLanes::kWidth);
    }
    static void Finish(Motion& m, float dt);
};

}  // namespace engine
