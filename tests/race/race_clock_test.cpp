/*
 * Checks the three ways a race is timed: a clock that counts physics steps, a countdown that runs
 * on frames, and a finish line that stamps cars in game time. The format tests set the clock's
 * value by hand and need no world. The others build their objects in RaceWorld, raise an event or
 * make a start call, advance time by a fixed amount and compare what was shown or stamped. A
 * physics step is 0.02 s, so the step counts below convert straight to seconds and, at 10 m/s, to
 * 0.2 m of travel each.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/text.h"
#include "race/flow/bot.h"
#include "race/flow/count_down_timer.h"
#include "race/flow/game_play_controller.h"
#include "race/flow/race_timer.h"
#include "race/flow/track_finish_point.h"
#include "race/rigs/test_strip.h"
#include "race_test_support.h"

namespace {

using race_test::RaceWorld;

// Digits are cut off, not rounded. 83.456 is 1 min 23 s with .456 giving 45, and 59.999 stays at
// 59:99 instead of rolling over to a full minute. Rounding in any of the formats would break the
// second row.
TEST(RaceTimerFormatTest, EveryFormatOfAClockValue) {
    const struct {
        float t;
        const char *a, *b, *c;
    } cases[] = {
        {83.456f, "01:23:45", "83:45", "01:23"},
        {59.999f, "00:59:99", "59:99", "00:59"},
        {60.0f, "01:00:00", "60:00", "01:00"},
        {75.5f, "01:15:50", "75:50", "01:15"},
        {0.0f, "00:00:00", "00:00", "00:00"},
        // Wider values take more digits rather than wrapping.
        {6000.0f, "100:00:00", "6000:00", "100:00"},
    };
    RaceTimer timer;
    for (const auto& k : cases) {
        timer.globaltime = k.t;
        EXPECT_EQ(RaceTimer::GetTimeFormatedForWinScreen(k.t), k.a) << k.t;
        EXPECT_EQ(timer.GetTimeFormated(), k.a) << k.t;
        EXPECT_EQ(timer.GetCurrentTime(), k.a) << k.t;
        EXPECT_EQ(RaceTimer::GetTimeFormatedForWinScreenWithoutMinutes(k.t), k.b) << k.t;
        EXPECT_EQ(timer.GetTimeFormatedForWinScreenWithouMinutes(), k.b) << k.t;
        EXPECT_EQ(timer.GetTimeFormatedForAnalitics(), k.c) << k.t;
        EXPECT_EQ(timer.GetCurrentTimeForAnailitics(), k.c) << k.t;
    }
    // Whole seconds: the hundredths always read 00.
    EXPECT_EQ(RaceTimer::GetTimeFormatedForWinScreen(125), "02:05:00");
    EXPECT_EQ(RaceTimer::GetTimeFormatedForWinScreen(59), "00:59:00");
}

TEST(RaceTimerFormatTest, NumericReadingsAndCheckpoints) {
    RaceTimer timer;
    timer.globaltime = 1.2345f;
    // 1.2345 s is 1234.5 ms and the half is dropped, just as the whole seconds drop .2345. The
    // tick reading keeps the fraction.
    EXPECT_EQ(timer.GetCurrentGlobalTimeInMilliSec(), 1234);
    EXPECT_EQ(timer.GetCurrnetTimeInSeconds(), 1);
    EXPECT_FLOAT_EQ(timer.GetTimeInTicks(), 1.2345f);

    // Going back discards the 1.25 s run since the checkpoint and adds the argument as a penalty:
    // 10.5 + 3 = 13.5. The stored checkpoint moves to 13.5 as well, so the penalty is kept in it.
    timer.globaltime = 10.5f;
    timer.SaveCheckpointTime();
    timer.globaltime = 11.75f;
    timer.BackToLastCheckpointTime(3);
    EXPECT_FLOAT_EQ(timer.globaltime, 13.5f);
    EXPECT_FLOAT_EQ(timer.lastCheckpointTime, 13.5f);
}

class RaceClockTest : public RaceWorld {};

TEST_F(RaceClockTest, ClockFollowsTheRaceEventsAndCountsPhysicsSteps) {
    auto* race = engine::GameObject::Create("Race")->AddComponent<ZK_GamePlayController>();
    auto* object = engine::GameObject::Create("Clock");
    auto* label = object->AddComponent<engine::Text>();
    auto* timer = object->AddComponent<RaceTimer>();
    EXPECT_EQ(RaceTimer::Instance(), nullptr);  // taken on the first frame, not at creation
    Steps(1);
    EXPECT_EQ(RaceTimer::Instance(), timer);
    EXPECT_EQ(timer->TimerLabel, label);
    EXPECT_EQ(label->text, "00:00:00");
    EXPECT_TRUE(log.Contains("creating RaceTimer"));

    // Steps before the start event must leave the clock at zero. After it, 50 steps of 0.02 s add
    // up to 1 s, with a tolerance for the float sum, and the finish event freezes that value.
    Steps(10);
    EXPECT_EQ(timer->globaltime, 0.0f);
    race->OnLevelStartedAction.Raise();
    Steps(50);
    EXPECT_NEAR(timer->globaltime, 1.0f, 1e-4f);
    EXPECT_EQ(label->text, timer->GetTimeFormated());
    race->OnLevelFinishedAction.Raise();
    Steps(50);
    EXPECT_NEAR(timer->globaltime, 1.0f, 1e-4f);

    // Label and clock sit on this object, so both pointers dangle from here on. The instance has
    // to be cleared at once, with no step in between.
    engine::DestroyImmediate(object);
    EXPECT_EQ(RaceTimer::Instance(), nullptr);
    race->OnLevelStartedAction.Raise();  // the gone clock is no longer subscribed
}

TEST_F(RaceClockTest, CountdownShowsThreeTwoOneGoThenFinishesAfterFourSeconds) {
    auto* object = engine::GameObject::Create("Countdown");
    auto* label = object->AddComponent<engine::Text>();
    auto* countdown = object->AddComponent<CountDownTimer>();
    countdown->TimerFiled = label;
    // Switched off first, so that the active check below proves StartCountDown turns the object
    // on.
    object->SetActive(false);
    int finished = 0;
    countdown->OnCountDownFinished.Subscribe([&] { ++finished; });

    countdown->StartCountDown();
    EXPECT_TRUE(object->activeSelf());
    // Each shown value with the tenth of a second it appeared at.
    std::string shown = label->text + "@0";
    int finishedAt = -1;
    // Runs five tenths past the expected end at 40, so a second finish event would show up in the
    // count.
    for (int tenth = 1; tenth <= 45; ++tenth) {
        const std::string before = label->text;
        world.Frame(0.1);
        if (label->text != before) shown += "," + label->text + "@" + std::to_string(tenth);
        if (finished == 1 && finishedAt < 0) finishedAt = tenth;
    }
    EXPECT_EQ(shown, "3@0,2@10,1@20,Go@30");
    EXPECT_EQ(finishedAt, 40);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(countdown->CurrentTime, 0);
    EXPECT_FALSE(object->activeSelf());
}

class FinishLineTest : public RaceWorld {
  protected:
    // A car standing just short of the line, rolling at 10 m/s.
    CarRig Rolling(int layer, float x, bool withBot) {
        CarRigSpec spec;
        spec.layer = layer;
        spec.withBot = withBot;
        spec.carType =
            withBot ? ZK_DragCarController::CarType::Bot : ZK_DragCarController::CarType::Player;
        CarRig rig = SpawnCarRig(spec, engine::Vector3(x, 0.0f, 397.0f));
        rig.body->velocity = engine::Vector3(0.0f, 0.0f, 10.0f);
        // Matches the rim speed to the road speed: at a radius of 0.4 m, 10 m/s needs 25 rad/s.
        // Wheels left at rest would slip and brake the car before the line.
        for (engine::WheelCollider* wheel : rig.wheels) {
            wheel->SetAngularVelocity(10.0f / wheel->radius);
        }
        return rig;
    }
};

TEST_F(FinishLineTest, StampsEachCarByItsLayerAndOnlyThePlayerRaisesTheEvent) {
    TestStrip strip = BuildTestStrip();
    int triggered = 0;
    strip.finish->OnPointTriggered.Subscribe([&] { ++triggered; });

    CarRig player = Rolling(engine::Layers::kCar, 0.0f, false);
    CarRig ghost = Rolling(engine::Layers::kGhost, 4.8f, true);
    CarRig stranger = Rolling(engine::Layers::kDefault, 2.4f, true);
    // A body on the car layer without a drivetrain is not a car finishing.
    engine::GameObject* crate = engine::GameObject::Create("Crate");
    crate->SetLayer(engine::Layers::kCar);
    crate->transform()->SetPosition(engine::Vector3(1.0f, 1.0f, 400.0f));
    crate->AddComponent<engine::Rigidbody>()->velocity = engine::Vector3(0.0f, 0.0f, 10.0f);
    crate->AddComponent<engine::BoxCollider>();

    // 0.1 s moves each body about 1 m, which is still short of the line.
    Steps(5);
    EXPECT_EQ(player.car->FinishTime(), 0.0f);
    EXPECT_EQ(triggered, 0);
    Steps(20);  // 0.5 s at 10 m/s: every nose is past 402 m
    ASSERT_EQ(triggered, 1);
    EXPECT_GT(player.car->FinishTime(), 0.0f);
    EXPECT_GT(ghost.bot->FinishTime, 0.0f);
    // A ghost's time is kept on its bot, and its own drivetrain stays unstamped.
    EXPECT_EQ(ghost.car->FinishTime(), 0.0f);
    EXPECT_EQ(stranger.bot->FinishTime, 0.0f);
    EXPECT_EQ(stranger.car->FinishTime(), 0.0f);
    // Both crossed in the same few steps, stamped in engine game time.
    EXPECT_NEAR(player.car->FinishTime(), ghost.bot->FinishTime, 0.05f);
}

TEST_F(FinishLineTest, EveryEntryStampsAgain) {
    TestStrip strip = BuildTestStrip();
    int triggered = 0;
    strip.finish->OnPointTriggered.Subscribe([&] { ++triggered; });
    CarRig player = Rolling(engine::Layers::kCar, 0.0f, false);
    Steps(25);
    // Copied now, because the second crossing overwrites the car's finish time.
    const float first = player.car->FinishTime();
    ASSERT_GT(first, 0.0f);
    // Back behind the line and across it again.
    player.root->transform()->SetPosition(engine::Vector3(0.0f, 0.0f, 390.0f));
    // The car keeps its speed when moved, so 1.2 s carries it about 12 m from 390, enough to bring
    // its nose over the line again.
    Steps(60);
    EXPECT_EQ(triggered, 2);
    EXPECT_GT(player.car->FinishTime(), first + 0.5f);
}

}  // namespace
