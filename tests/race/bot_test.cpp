/*
 * Checks when a computer opponent shifts, how it holds its revs for the launch and how its race
 * ends. The bot writes its wishes to the car's controls record, and the car acts on them in its
 * next step. The probe is added between the two components, so it reads the revs the bot is about
 * to decide on. One test calls the bot by hand at set revs; the other runs physics steps down a
 * strip.
 */
#include "race/flow/bot.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.h"
#include "race/rigs/test_strip.h"
#include "race_test_support.h"

namespace {

using race_test::RaceWorld;

// Sees the engine speed after the drivetrain's step and before the driver's.
struct ShiftProbe : engine::Component {
    ZK_DragCarController* car = nullptr;
    std::vector<float> shiftRpms;
    void FixedUpdate() override {
        // Leaves out the shift into the top gear, which gets no grade: with six gears, first to
        // fourth pass.
        const bool graded = car->CurrentGear() + 1 < static_cast<int>(car->Gears.size());
        // With a MaxRPM of 7300 this is 6450, the bot's shift point.
        if (car->IsLaunched() && graded && car->CurrnetRPM() >= car->MaxRPM - 850.0f) {
            shiftRpms.push_back(car->CurrnetRPM());
        }
    }
};

class BotTest : public RaceWorld {
  protected:
    CarRig Opponent(engine::Vector3 at) {
        CarRigSpec spec;
        spec.carType = ZK_DragCarController::CarType::Bot;
        spec.layer = engine::Layers::kGhost;
        CarRig rig = SpawnCarRig(spec, at, "Opponent");
        probe = rig.root->AddComponent<ShiftProbe>();
        probe->car = rig.car;
        rig.bot = rig.root->AddComponent<ZK_Bot>();
        return rig;
    }
    ShiftProbe* probe = nullptr;
};

TEST_F(BotTest, ShiftsUpFromTheShiftPointOnlyAfterLaunch) {
    CarRig rig = Opponent(engine::Vector3());
    Steps(1);
    rig.car->SetCurrnetRPM(6450.0f);
    // Called directly, so no drivetrain step runs in between to move the revs just set.
    rig.bot->FixedUpdate();
    // Before launch it only works the gas.
    EXPECT_FALSE(rig.car->controls.shiftUp);
    EXPECT_FALSE(rig.car->controls.gas);

    rig.car->Launch();
    rig.car->SetCurrnetRPM(6449.0f);
    rig.bot->FixedUpdate();
    EXPECT_FALSE(rig.car->controls.shiftUp);
    rig.car->SetCurrnetRPM(6450.0f);
    rig.bot->FixedUpdate();
    EXPECT_TRUE(rig.car->controls.shiftUp);
    EXPECT_EQ(rig.car->CurrentGear(), 1);
    // The car takes the press in its next step.
    rig.car->TakeControls();
    EXPECT_EQ(rig.car->CurrentGear(), 2);
    EXPECT_FALSE(rig.car->controls.shiftUp);
}

TEST_F(BotTest, HoldsThePerfectLaunchWindowThenRacesThroughEveryGearPastTheLine) {
    TestStrip strip = BuildTestStrip();
    CarRig rig = Opponent(strip.BotStart());
    ZK_Bot& bot = *rig.bot;
    EXPECT_EQ(bot.Car(), rig.car);
    std::vector<int> gears;
    std::vector<ShiftVerdict> grades;
    rig.car->OnShift.Subscribe([&](const ShiftEvent& shift) {
        if (shift.kind != ShiftEvent::Kind::Up) return;
        gears.push_back(shift.toGear);
        if (shift.verdict != ShiftVerdict::None) grades.push_back(shift.verdict);
    });

    // One second, at 0.02 s a step, to rev up into the launch window before it is checked step by
    // step.
    Steps(50);
    for (int i = 0; i < 100; ++i) {
        Steps(1);
        ASSERT_GT(rig.car->CurrnetRPM(), 4500.0f) << i;
        ASSERT_LT(rig.car->CurrnetRPM(), 5500.0f) << i;
    }
    bot.Launch();
    EXPECT_FLOAT_EQ(bot.StartTime, rig.car->LaunchTime());
    EXPECT_TRUE(rig.car->boosted);  // a perfect launch

    // Gives up after 30 s of simulated time, so a bot that never finishes fails the next check
    // instead of hanging the test.
    for (int i = 0; i < 1500 && bot.FinishTime == 0.0f; ++i) Steps(1);
    ASSERT_GT(bot.FinishTime, 0.0f);
    EXPECT_GT(bot.raceTime(), 5.0f);
    EXPECT_LT(bot.raceTime(), 25.0f);
    ASSERT_FALSE(gears.empty());
    EXPECT_EQ(gears.back(), static_cast<int>(rig.car->Gears.size()));
    // Every graded shift lands inside the perfect band.
    for (float rpm : probe->shiftRpms) EXPECT_LT(rpm, rig.car->MaxRPM - 500.0f);
    // Each shift below the top gear is graded, and every one is perfect.
    EXPECT_EQ(grades, std::vector<ShiftVerdict>(rig.car->Gears.size() - 2, ShiftVerdict::Perfect));
}

}  // namespace
