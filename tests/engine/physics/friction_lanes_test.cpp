/*
 * Holds the four-lane friction evaluation to the scalar one, bit for bit. Each curve is prepared
 * once into a Shape, LanesOf spreads that Shape over the lanes, and both evaluations then receive
 * the same slips. Since they start from the same prepared constants, a mismatch in friction or
 * slope comes from the evaluation itself.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/physics/body_stepper.h"
#include "engine/physics/wheel_collider.h"

using namespace engine;

namespace {

// Float equality would not do here: it treats 0.0f and -0.0f as equal and a NaN as unequal to
// itself. Comparing the bits catches a lost sign and lets matching NaNs pass.
std::uint32_t Bits(float f) { return std::bit_cast<std::uint32_t>(f); }

// Copies the prepared inverses instead of dividing again, because a second rounding could change
// the last bit.
WheelLanes LanesOf(const WheelFrictionCurve::Shape& shape) {
    WheelLanes l{};
    l.peakSlip = lane::Splat(shape.peakSlip);
    l.endSlip = lane::Splat(shape.endSlip);
    l.peakInverse = lane::Splat(shape.peakInverse);
    l.fallInverse = lane::Splat(shape.fallInverse);
    l.peakValue = lane::Splat(shape.peakValue);
    l.endValue = lane::Splat(shape.endValue);
    l.stiffness = lane::Splat(shape.stiffness);
    return l;
}

// The step evaluates four tyres at once; each lane must give the bits the
// curve gives one tyre, on every part of the curve, at its joins, for
// braking slips, signed zeros and slips that are not numbers, whether the
// four lanes sit on the same part or on different ones.
TEST(FrictionLanesTest, FourTyresAtOnceGiveTheBitsOfOneAtATime) {
    WheelFrictionCurve tuned;
    tuned.extremumSlip = 0.2f;
    tuned.extremumValue = 1.8f;
    tuned.asymptoteSlip = 0.5f;
    tuned.asymptoteValue = 1.1f;
    tuned.stiffness = 0.7f;
    WheelFrictionCurve flat;  // peak and asymptote the same: nothing falls
    flat.asymptoteValue = flat.extremumValue;
    WheelFrictionCurve noGrip;
    noGrip.stiffness = 0.0f;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (const WheelFrictionCurve& curve : {WheelFrictionCurve{}, tuned, flat, noGrip}) {
        const WheelFrictionCurve::Shape shape = curve.Prepare();
        // Rebuilt for each curve because the joins move with it. The nextafter values are the
        // floats right beside a join, where a wrong comparison would pick the other part.
        const std::vector<float> slips = {0.0f,
                                          -0.0f,
                                          1e-7f,
                                          0.03f,
                                          -0.05f,
                                          shape.peakSlip,
                                          -shape.peakSlip,
                                          std::nextafter(shape.peakSlip, 1.0f),
                                          0.3f,
                                          -0.45f,
                                          shape.endSlip,
                                          std::nextafter(shape.endSlip, 0.0f),
                                          -shape.endSlip,
                                          0.9f,
                                          3.0f,
                                          -7.5f,
                                          inf,
                                          -inf,
                                          nan,
                                          0.01f,
                                          0.02f,
                                          0.04f,
                                          -0.08f};
        const WheelLanes lanes = LanesOf(shape);
        // The window slides by one, so 23 slips give 20 windows and the NaN passes through all
        // four lanes. The last window, 0.01 to -0.08, stays below the tuned curve's peak at 0.2 in
        // every lane.
        for (std::size_t first = 0; first + 4 <= slips.size(); ++first) {
            const Float4 slip{slips[first], slips[first + 1], slips[first + 2], slips[first + 3]};
            Float4 slope;
            const Float4 mu = lane::EvaluateFriction(lanes, slip, slope);
            for (int i = 0; i < 4; ++i) {
                float expectedSlope = 0.0f;
                const float expectedMu = shape.Evaluate(slip[i], expectedSlope);
                EXPECT_EQ(Bits(mu[i]), Bits(expectedMu)) << "slip " << slip[i];
                EXPECT_EQ(Bits(slope[i]), Bits(expectedSlope)) << "slip " << slip[i];
            }
        }
    }
}

}  // namespace
