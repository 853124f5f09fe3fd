#include <gtest/gtest.h>

#include "race/drivetrain/drag_car_controller.h"

namespace {

// The power model needs no scene: a bare drivetrain builds its curves.
void Configure(ZK_DragCarController& car, float peak, int torqueRpm, int horsepowerRpm) {
    car.Torgue = {peak, torqueRpm};
    car.Horsepower = {peak, horsepowerRpm};
    car.Gears = {1.5f, 1.0f};
}

TEST(PowerModelTest, WorkedExampleScaledByTheModelsMultiplier) {
    // 100 × 2 = 200: the multiplier scales both peaks before the curves are built.
    ZK_DragCarController car;
    Configure(car, 100.0f, 4000, 6000);
    car.SetupCarPower(2.0f);
    EXPECT_FLOAT_EQ(car.Torgue.MaxTorque, 200.0f);
    EXPECT_FLOAT_EQ(car.basicMaxHorsePower(), 200.0f);
    EXPECT_NEAR(car.PowerCurve.Evaluate(5252.0f), 191.45f, 0.01f);
    ASSERT_EQ(car.TorgueCureve.Length(), 5);

    const struct {
        float rpm, torque;
    } cases[] = {{800, 107.52f},  {1000, 120.0f},  {2500, 160.0f},  {4000, 200.0f},
                 {4500, 197.00f}, {6000, 179.84f}, {7300, 137.95f}, {8000, 127.63f}};
    for (const auto& c : cases) {
        EXPECT_NEAR(car.TorgueCureve.Evaluate(c.rpm), c.torque, 0.01f) << c.rpm;
    }
    EXPECT_NEAR(car.GetTorgue(6000.0f, 1), 269.76f, 0.01f);
    // Above the last key the curve holds its end value.
    EXPECT_NEAR(car.TorgueCureve.Evaluate(9000.0f), 127.63f, 0.01f);
}

TEST(PowerModelTest, BoostOffsetIsAddedToTheCurveValueBeforeTheRatio) {
    ZK_DragCarController car;
    Configure(car, 200.0f, 4000, 6000);
    car.UpdatePowerCurve();
    car.boostValue = 10.0f;
    EXPECT_NEAR(car.GetTorgue(6000.0f, 1), (179.84f + 10.0f) * 1.5f, 0.01f);
    EXPECT_NEAR(car.GetTorgue(6000.0f, 2), 189.84f, 0.01f);
    // Neutral, and any gear the car does not have, drive nothing.
    EXPECT_EQ(car.GetTorgue(6000.0f, 0), 0.0f);
    EXPECT_EQ(car.GetTorgue(6000.0f, 3), 0.0f);
    EXPECT_EQ(car.CurrentGearRatio(), 0.0f);
    EXPECT_EQ(car.CurrentTorgue(), 0.0f);
}

TEST(PowerModelTest, KeysAtTakenTimesAreRefusedAndReshapeTheCurve) {
    const float c = 191.45f;  // power curve at 5252 with its peak at 6000
    const struct {
        int torqueRpm, horsepowerRpm, keys;
        float at, expected;
    } cases[] = {
        // The (1000, 60 %) key is refused: the curve peaks at 1000.
        {1000, 6000, 4, 1000, 200.0f},
        // The later (5252, c) key is refused.
        {5252, 6000, 4, 5252, 200.0f},
        // The (8000, c / 1.5) key is refused.
        {8000, 6000, 4, 8000, 200.0f},
        // No second power key: c = 0, the curve falls to 0 at 5252 and stays there.
        {4000, 0, 5, 5252, 0.0f},
        {4000, 0, 5, 7000, 0.0f},
        {4000, 6000, 5, 5252, c},
    };
    for (const auto& k : cases) {
        ZK_DragCarController car;
        Configure(car, 200.0f, k.torqueRpm, k.horsepowerRpm);
        car.UpdatePowerCurve();
        EXPECT_EQ(car.TorgueCureve.Length(), k.keys) << k.torqueRpm << "/" << k.horsepowerRpm;
        EXPECT_NEAR(car.TorgueCureve.Evaluate(k.at), k.expected, 0.01f)
            << k.torqueRpm << "/" << k.horsepowerRpm << " at " << k.at;
    }
}

}  // namespace
