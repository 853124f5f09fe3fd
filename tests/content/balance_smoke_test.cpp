// One race or two per balance target, on the real models through the car
// factory's set-up rows: enough to notice a model or a tuning constant that
// knocks the game off balance. tools/balance measures the whole catalogue.

#include <gtest/gtest.h>

#include "content/cars/car_models.h"
#include "content/sounds.h"
#include "engine/core/resources.h"
#include "harness/race_harness.h"

namespace {

using harness::Opponent;
using harness::PlayerCar;
using harness::RaceHarness;
using harness::RaceResult;
using harness::Strategy;

class BalanceSmokeTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { harness = new RaceHarness(); }
    static void TearDownTestSuite() {
        delete harness;
        harness = nullptr;
    }
    // Other tests of this program start from an empty registry.
    void SetUp() override {
        if (!engine::Resources::Exists("Prefabs/Cars/Eclipse")) content::RegisterCarModels();
        if (!engine::Resources::Exists(content::kEngineSoundPath)) content::RegisterCarSounds();
    }

    static float Time(const PlayerCar& car, const Strategy& strategy) {
        const RaceResult r = harness->Run(car, strategy, std::nullopt);
        EXPECT_TRUE(r.playerFinished) << car.id << " " << strategy.name;
        return r.playerTime;
    }
    static RaceResult Against(const PlayerCar& car, const Strategy& strategy, float horsePower,
                              const char* opponent = "Tier1_Car1_Color1") {
        Opponent o;
        o.carName = opponent;
        o.horsePower = horsePower;
        return harness->Run(car, strategy, o);
    }

    static RaceHarness* harness;
};

RaceHarness* BalanceSmokeTest::harness = nullptr;

TEST_F(BalanceSmokeTest, TheEclipseAsSoldRacesAQuarterMileInThirteenAndAHalf) {
    const float t = Time(PlayerCar::Stock("Eclipse"), Strategy::Perfect(false));
    EXPECT_GE(t, 12.5f);
    EXPECT_LE(t, 14.5f);
    const float top = Time(PlayerCar::FullyUpgraded("Camaro 2018"), Strategy::Perfect(true));
    EXPECT_GE(top, 9.5f);
    EXPECT_LE(top, 11.5f);
}

// The quickest car of the game, nitro burning from second gear: still time
// to see the band and to feel each gear.
TEST_F(BalanceSmokeTest, TheFastestCarLeavesTimeToHitTheBand) {
    Strategy probe = Strategy::Perfect(true);
    probe.probeGear = 2;
    const RaceResult r = harness->Run(PlayerCar::FullyUpgraded("Camaro 2018"), probe, std::nullopt);
    ASSERT_TRUE(r.playerFinished);
    EXPECT_GE(r.minBandCrossing, 0.3f);
    ASSERT_EQ(r.gears.size(), 3u);
    for (const harness::GearRecord& g : r.gears) {
        const float left = g.leftAt >= 0.0f ? g.leftAt : r.playerTime;
        EXPECT_GE(left - g.enteredAt, 0.8f) << "gear " << g.gear;
    }
}

TEST_F(BalanceSmokeTest, SkillLaunchAndNitroAreWorthTime) {
    const PlayerCar eclipse = PlayerCar::Stock("Eclipse");
    const float perfect = Time(eclipse, Strategy::Perfect(false));
    EXPECT_GE(Time(eclipse, Strategy::Average(false)) - perfect, 0.4f);
    EXPECT_GE(Time(eclipse, Strategy::HeldGasLaunch()) - perfect, 0.15f);
    const PlayerCar withNitro = eclipse.WithNitro(0);
    const float saving =
        Time(withNitro, Strategy::Perfect(false)) - Time(withNitro, Strategy::Perfect(true));
    EXPECT_GE(saving, 0.3f);
    EXPECT_LE(saving, 0.8f);
}

// The two edges of race selection's words where skill decides it.
TEST_F(BalanceSmokeTest, DifficultyWordsHoldAtTheirEdges) {
    const PlayerCar eclipse = PlayerCar::Stock("Eclipse");
    const float p = static_cast<float>(RaceHarness::PowerOf(eclipse));
    EXPECT_TRUE(Against(eclipse, Strategy::Average(false), p - 81.0f).PlayerWins()) << "Easy";
    EXPECT_FALSE(Against(eclipse, Strategy::Average(false), p - 40.0f).PlayerWins()) << "Hard";
    EXPECT_FALSE(Against(eclipse, Strategy::Perfect(false), p + 10.0f, "Tier1Boss").PlayerWins())
        << "Crazy";
}

TEST_F(BalanceSmokeTest, EqualPowerRacesAlikeInAnyBody) {
    PlayerCar hatch = PlayerCar::Stock("Golf");
    PlayerCar supercar = PlayerCar::Stock("Diablo");
    hatch.power = supercar.power = 545;
    const float a = Time(hatch, Strategy::Perfect(false));
    const float b = Time(supercar, Strategy::Perfect(false));
    EXPECT_LE(std::max(a, b) / std::min(a, b), 1.015f) << a << " vs " << b;
}

TEST_F(BalanceSmokeTest, TheLastBossFallsToAFullyUpgradedCarOfItsTier) {
    Opponent boss;
    boss.carName = "Tier3Boss";
    boss.chapter = 2;
    boss.bossRanking = 1;
    boss.wins = 2;  // its last race
    const RaceResult r =
        harness->Run(PlayerCar::FullyUpgraded("Supra"), Strategy::Perfect(true), boss);
    EXPECT_FLOAT_EQ(r.opponentPower, 690.0f);
    EXPECT_TRUE(r.PlayerWins()) << r.playerTime << " vs " << r.opponentTime;
}

}  // namespace
