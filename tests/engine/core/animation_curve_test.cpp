/*
 * Checks how AnimationCurve keeps its keys and interpolates between them, using torque figures
 * worked out beforehand and curves with known shapes. Keys added with only a time and a value get
 * flat tangents, while the Keyframe lists set them explicitly.
 */
#include "engine/core/animation_curve.h"

#include <gtest/gtest.h>

using engine::AnimationCurve;
using engine::Keyframe;

namespace {

TEST(AnimationCurveTest, ZeroTangentTorqueCurveMatchesWorkedExample) {
    AnimationCurve power;
    power.AddKey(0, 0);
    power.AddKey(6000, 200);
    // With flat tangents the value is 200 * (3t^2 - 2t^3); t = 5252 / 6000 = 0.8753 gives 191.45.
    float c = power.Evaluate(5252);
    EXPECT_NEAR(c, 191.45f, 0.01f);

    AnimationCurve torque;
    torque.AddKey(0, 0);
    torque.AddKey(4000, 200);
    torque.AddKey(5252, c);
    torque.AddKey(1000, 0.6f * 200);  // added out of order: kept sorted
    torque.AddKey(8000, c / 1.5f);
    ASSERT_EQ(torque.Length(), 5);
    EXPECT_FLOAT_EQ(torque.Keys()[1].time, 1000);

    struct Case {
        float rpm, expected;
    } cases[] = {{800, 107.52f},  {2500, 160.0f}, {4500, 197.00f}, {6000, 179.84f},
                 {7300, 137.95f}, {-5, 0.0f},     {9000, c / 1.5f}};
    // At -5 and 9000 the curve holds its first and last key's value.
    for (const Case& k : cases) EXPECT_NEAR(torque.Evaluate(k.rpm), k.expected, 0.01f) << k.rpm;
    EXPECT_NEAR(torque.Evaluate(6000) * 1.5f, 269.76f, 0.01f);
}

TEST(AnimationCurveTest, KeyAtExistingTimeIsRefusedAndChangesNothing) {
    AnimationCurve curve;
    EXPECT_EQ(curve.AddKey(0, 0), 0);
    EXPECT_EQ(curve.AddKey(1000, 10), 1);
    EXPECT_EQ(curve.AddKey(1000, 99), -1);
    EXPECT_EQ(curve.Length(), 2);
    EXPECT_FLOAT_EQ(curve.Evaluate(1000), 10);
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(3), 0);
}

TEST(AnimationCurveTest, TangentsShapeTheSegment) {
    // The default tween curve: (0,0, out 1) to (1,1, in 1) is the straight line.
    AnimationCurve tween({Keyframe{0, 0, 0, 1}, Keyframe{1, 1, 1, 0}});
    for (float t : {0.1f, 0.25f, 0.5f, 0.9f}) EXPECT_NEAR(tween.Evaluate(t), t, 1e-6f);
    // Steeper tangents overshoot between the keys.
    AnimationCurve steep({Keyframe{0, 0, 0, 4}, Keyframe{1, 1, 4, 0}});
    // At t = 0.25 the cubic gives 0.53, well above the straight line; at the midpoint the equal
    // tangents cancel out.
    EXPECT_GT(steep.Evaluate(0.25f), 0.5f);
    EXPECT_NEAR(steep.Evaluate(0.5f), 0.5f, 1e-6f);
}

}  // namespace
