#include "strip/time_slip.h"

#include <gtest/gtest.h>

namespace strip {
namespace {

// A car at constant acceleration a: d = a t^2 / 2, sampled every 20 ms.
RunRecord Accelerating(float a, float seconds) {
    RunRecord run;
    run.launched = true;
    // The step is added up in floats, so the small allowance keeps rounding from dropping the last
    // sample.
    for (float t = 0.0f; t <= seconds + 1e-4f; t += 0.02f) {
        RunSample s;
        s.t = t;
        s.distance = 0.5f * a * t * t;
        s.speed = a * t;
        run.Add(s);
    }
    return run;
}

TEST(TimeSlip, MarksAreInterpolatedBetweenSteps) {
    const RunRecord run = Accelerating(8.0f, 12.0f);
    const LaneSlip slip = SlipOf(run);
    auto exact = [](float d) { return std::sqrt(2.0f * d / 8.0f); };
    ASSERT_TRUE(slip.sixtyFeet && slip.eighthMile && slip.quarterMile && slip.thousandFeet);
    // Linear interpolation of a parabola between 20 ms samples: within 2 ms.
    EXPECT_NEAR(*slip.sixtyFeet, exact(60.0f * kFoot), 0.002f);
    EXPECT_NEAR(*slip.threeThirtyFeet, exact(330.0f * kFoot), 0.002f);
    EXPECT_NEAR(*slip.eighthMile, exact(201.168f), 0.002f);
    EXPECT_NEAR(*slip.thousandFeet, exact(304.8f), 0.002f);
    EXPECT_NEAR(*slip.quarterMile, exact(402.336f), 0.002f);
    // The trap: the average over the last 66 ft.
    const float trapExpected = kTrapLength / (exact(402.336f) - exact(402.336f - kTrapLength));
    ASSERT_TRUE(slip.quarterTrap);
    // From 382.2 m at 9.775 s to 402.3 m at 10.029 s: about 20.1 m in 0.254 s, or 79.2 m/s.
    EXPECT_NEAR(*slip.quarterTrap, trapExpected, 0.05f);
    // Kept to the thousandth.
    EXPECT_FLOAT_EQ(*slip.quarterMile, ToMilliseconds(*slip.quarterMile));
}

TEST(TimeSlip, MarksNeverReachedStayUnset) {
    const RunRecord run = Accelerating(8.0f, 5.0f);  // 100 m
    const LaneSlip slip = SlipOf(run);
    EXPECT_TRUE(slip.sixtyFeet);
    EXPECT_FALSE(slip.eighthMile);
    EXPECT_FALSE(slip.quarterMile);
    EXPECT_FALSE(slip.quarterTrap);
    EXPECT_EQ(FormatSeconds(slip.quarterMile), "--");
    const TimeSlip both = SlipOf(Accelerating(8.0f, 12.0f), run);
    EXPECT_FALSE(both.margin) << "no margin against a car that did not arrive";
    EXPECT_FALSE(SlipOf(RunRecord{}).ran);
}

TEST(TimeSlip, MarginIsTheOpponentsQuarterLessThePlayers) {
    // The player comes first: 9.456 s against 10.029 s gives about +0.574 s, so a positive margin
    // means the player was ahead.
    const TimeSlip slip = SlipOf(Accelerating(9.0f, 12.0f), Accelerating(8.0f, 12.0f));
    ASSERT_TRUE(slip.margin);
    EXPECT_NEAR(*slip.margin, *slip.opponent.quarterMile - *slip.player.quarterMile, 0.0011f);
    EXPECT_GT(*slip.margin, 0.0f);
}

TEST(TimeSlip, JsonRoundTripsAndRefusesWhatWeDidNotWrite) {
    const LaneSlip slip = SlipOf(Accelerating(8.0f, 12.0f));
    const LaneSlip back = LaneSlipFromJson(ToJson(slip));
    // Times are kept in whole milliseconds and come back equal, while the trap speed is allowed a
    // small difference.
    EXPECT_EQ(back.quarterMile, slip.quarterMile);
    EXPECT_EQ(back.sixtyFeet, slip.sixtyFeet);
    ASSERT_TRUE(back.quarterTrap);
    EXPECT_NEAR(*back.quarterTrap, *slip.quarterTrap, 0.05f);
    nlohmann::json damaged = ToJson(slip);
    // A negative, a string and a huge number: each bad field is left unset and the read still
    // returns a slip.
    damaged["quarter"] = -3.0;
    damaged["ft60"] = "fast";
    damaged["eighth"] = 1e30;
    const LaneSlip read = LaneSlipFromJson(damaged);
    EXPECT_FALSE(read.quarterMile);
    EXPECT_FALSE(read.sixtyFeet);
    EXPECT_FALSE(read.eighthMile);
}

// A trap speed read from a file is what the game writes again, both units
// alike: one that a file gave with more digits than the game writes (and an
// mph that disagrees) settles after one read instead of moving on every
// read and write.
TEST(TimeSlip, ATrapSpeedReadIsWrittenAgainAsItWasRead) {
    nlohmann::json file = ToJson(SlipOf(Accelerating(8.0f, 12.0f)));
    file["eighthTrap"] = {{"kmh", 127.86}, {"mph", 79.4}};
    const nlohmann::json once = ToJson(LaneSlipFromJson(file));
    const nlohmann::json twice = ToJson(LaneSlipFromJson(once));
    EXPECT_EQ(once, twice);
    EXPECT_FLOAT_EQ(once["eighthTrap"]["kmh"].get<float>(), 127.9f);
}

TEST(RunRecord, IsFixedSizeAndStopsWhenFull) {
    RunRecord run;
    // The samples are all alike, so Add goes by room alone and does not ask for time to move on.
    for (int i = 0; i < RunRecord::kMaxSamples; ++i) ASSERT_TRUE(run.Add(RunSample{}));
    EXPECT_FALSE(run.Add(RunSample{}));
    EXPECT_EQ(run.sampleCount, RunRecord::kMaxSamples);
}

}  // namespace
}  // namespace strip
