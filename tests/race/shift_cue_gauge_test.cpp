// The shift cue leads by time: however fast the revs climb, it is full the
// same moment before they reach the band, and a shift or a fall empties it.

#include "race/drivetrain/shift_cue_gauge.h"

#include <gtest/gtest.h>

namespace {

constexpr RevBand kBand{6300.0f, 6800.0f};
constexpr float kStep = 0.02f;

// Seconds before the aim point at which the gauge became full, for revs
// climbing steadily at `rate` from 3000.
float LeadAt(float rate) {
    ShiftCueGauge gauge;
    const float aim = ShiftCueGauge::AimPoint(kBand);
    float rpm = 3000.0f;
    gauge.Step(rpm, 2, kStep, kBand, true);
    for (int i = 0; i < 10000 && rpm < aim; ++i) {
        rpm += rate * kStep;
        gauge.Step(rpm, 2, kStep, kBand, true);
        if (gauge.JustFilled()) return (aim - rpm) / rate;
    }
    return -1.0f;
}

TEST(ShiftCueGaugeTest, FillsTheSameTimeAheadInASlowGearAndAFastOne) {
    // From a top gear's crawl to a first gear that crosses the band in a tenth.
    for (const float rate : {1500.0f, 4000.0f, 9000.0f}) {
        EXPECT_NEAR(LeadAt(rate), ShiftCueGauge::kLeadSeconds, kStep) << rate;
    }
}

TEST(ShiftCueGaugeTest, FillsOncePerGearAndEmptiesOnAShiftPastTheBandOrInTheTopGear) {
    ShiftCueGauge gauge;
    float rpm = 5000.0f;
    int fills = 0;
    for (int i = 0; i < 60; ++i) {
        gauge.Step(rpm, 1, kStep, kBand, true);
        fills += gauge.JustFilled() ? 1 : 0;
        rpm += 60.0f;
    }
    EXPECT_EQ(fills, 1);
    EXPECT_EQ(gauge.Fill(), 0.0f) << "past the band at " << rpm;
    gauge.Step(6500.0f, 1, kStep, kBand, true);
    gauge.Step(4700.0f, 2, kStep, kBand, true);  // the shift
    EXPECT_EQ(gauge.Fill(), 0.0f);
    gauge.Step(4690.0f, 2, kStep, kBand, true);  // winding down after it
    EXPECT_EQ(gauge.Fill(), 0.0f);
    for (int i = 0; i < 10; ++i) gauge.Step(6000.0f + 40.0f * i, 5, kStep, kBand, false);
    EXPECT_EQ(gauge.Fill(), 0.0f);
    EXPECT_EQ(ShiftCueGauge::FillFor(6350.0f, 0.0f, kBand), 0.0f);
    EXPECT_EQ(ShiftCueGauge::FillFor(6500.0f, 0.0f, kBand), 1.0f);
}

}  // namespace
