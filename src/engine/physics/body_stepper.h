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
