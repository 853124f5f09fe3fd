/*
 * Pins the rules of the drivetrain: free revving, launch and shift grades, boosts and nitro, speed
 * limits per gear, engine sounds and the hand-over of the driver's controls. A car is spawned and
 * stepped once, then put in an exact state through its revs, velocity or wheel speed and given a
 * command. Results are read from the car, its events and a verdicts list shared by the watched
 * cars, so tests clear that list before the part they check. Steps last 0.02 s, and durations are
 * checked by step counts on either side of the expected end.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "data/data_manager.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "race/assembly/car_factory.h"
#include "race/flow/game_play_controller.h"
#include "race/flow/race_timer.h"
#include "race/rigs/test_strip.h"
#include "race_test_support.h"
#include "support/scoped_instance.h"

namespace {

using race_test::RaceWorld;
using Verdicts = std::vector<std::string>;
using CarType = ZK_DragCarController::CarType;

// The rig member holds the latest car only. A test that spawns a second car can go on using its
// reference to the first, but rig.body, rig.wheels and rig.root then belong to the second.
class DrivetrainTest : public RaceWorld {
  protected:
    ZK_DragCarController& Car(CarType type = CarType::Player, int nitroLevel = -1) {
        CarRigSpec spec;
        spec.carType = type;
        spec.nitroLevel = nitroLevel;
        // Earlier cars stay in the world, so each new one starts 20 m further along z: 0, 20, 40
        // and so on.
        rig = SpawnCarRig(spec, engine::Vector3(0.0f, 0.0f, static_cast<float>(cars++) * 20.0f));
        Watch(*rig.car);
        Steps(1);
        return *rig.car;
    }
    // Launched from idle revs: an early launch, so no boost runs.
    ZK_DragCarController& LaunchedCar(CarType type = CarType::Player, int nitroLevel = -1) {
        ZK_DragCarController& car = Car(type, nitroLevel);
        car.Launch();
        // Drops the "early" that this launch has just recorded, so a test sees only the verdicts
        // of its own commands.
        verdicts.clear();
        return car;
    }

    // (to-gear, race clock) of each change of one kind the car announces.
    using Changes = std::vector<std::pair<int, float>>;
    static void Log(ZK_DragCarController& car, ShiftEvent::Kind kind, Changes& into) {
        // Keeps a reference to the caller's list, which must therefore outlive any gear change the
        // car still announces.
        car.OnShift.Subscribe([kind, &into](const ShiftEvent& shift) {
            if (shift.kind == kind) into.emplace_back(shift.toGear, shift.clock);
        });
    }

    CarRig rig;
    int cars = 0;
};

TEST_F(DrivetrainTest, HeldGasRevsTo6000AndReleasedGasFallsTo800) {
    ZK_DragCarController& car = Car();
    car.SetCurrnetRPM(1000.0f);
    car.StepOnGas();
    std::vector<float> seen;
    for (int i = 0; i < 45; ++i) {
        Steps(1);
        seen.push_back(car.CurrnetRPM());
    }
    // Each step adds 130: 38 steps make 1000 + 38 * 130 = 5940. That is still under the ceiling,
    // so the 39th step adds a full 130 and gives 6070.
    EXPECT_EQ(seen[0], 1130.0f);
    EXPECT_EQ(seen[37], 5940.0f);
    EXPECT_EQ(seen[38], 6070.0f);  // the last rise overshoots the ceiling ...
    EXPECT_EQ(seen[39], 6000.0f);  // ... and the next step pulls it back
    EXPECT_EQ(seen[44], 6000.0f);
    // Idle revs put no torque on the wheels.
    for (engine::WheelCollider* wheel : car.Wheels) EXPECT_EQ(wheel->motorTorque, 0.0f);

    car.ReleaseGas();
    Steps(1);
    // Without gas a step takes 65 off: 6000 - 65 = 5935.
    EXPECT_EQ(car.CurrnetRPM(), 5935.0f);
    Steps(100);
    // From 5935 it takes 79 steps of 65 to reach 800, so the remaining 21 steps show that the revs
    // stay at that floor.
    EXPECT_EQ(car.CurrnetRPM(), 800.0f);
}

TEST_F(DrivetrainTest, LaunchIsGradedOnTheEngineSpeedAtTheSignal) {
    // Both bounds lie outside the perfect window: exactly 4500 is still early and exactly 5500 is
    // already late. The half-revolution cases test the inner side of each bound.
    const struct {
        float rpm;
        Verdicts verdicts;
        bool boost;
    } cases[] = {
        {1000.0f, {"early"}, false},  {4500.0f, {"early"}, false}, {4500.5f, {"perfect"}, true},
        {5499.5f, {"perfect"}, true}, {5500.0f, {"late"}, false},  {6000.0f, {"late"}, false},
    };
    for (const auto& k : cases) {
        // A launched car cannot stand for an unlaunched one, so each case gets a fresh car.
        ZK_DragCarController& car = Car();
        std::vector<ShiftEvent> launches;
        car.OnShift.Subscribe([&](const ShiftEvent& shift) { launches.push_back(shift); });
        verdicts.clear();
        car.SetCurrnetRPM(k.rpm);
        car.Launch();
        EXPECT_EQ(verdicts, k.verdicts) << k.rpm;
        EXPECT_EQ(car.boosted, k.boost) << k.rpm;
        EXPECT_TRUE(car.IsLaunched());
        EXPECT_EQ(car.CurrentGear(), 1);
        EXPECT_EQ(car.LaunchRMP(), k.rpm);
        EXPECT_FLOAT_EQ(car.LaunchTime(), engine::Time::GameTime());
        ASSERT_EQ(launches.size(), 1u) << k.rpm;
        EXPECT_EQ(launches[0].kind, ShiftEvent::Kind::Launch);
        EXPECT_EQ(launches[0].fromGear, 0);
        EXPECT_EQ(launches[0].toGear, 1);
        EXPECT_EQ(launches[0].rpm, k.rpm);
        EXPECT_EQ(launches[0].clock, 0.0f);  // no race clock in this scene
    }
    // An opponent gets the boost and its own car's verdict; the player's
    // cues never hear it, because they listen to the player's car only.
    ZK_DragCarController& bot = Car(CarType::Bot);
    verdicts.clear();
    bot.SetCurrnetRPM(5000.0f);
    bot.Launch();
    EXPECT_EQ(verdicts, Verdicts{"perfect"});
    EXPECT_TRUE(bot.boosted);
}

TEST_F(DrivetrainTest, UpShiftIsGradedOnTheEngineSpeedBeforeTheShift) {
    // The window again excludes its bounds. With a MaxRPM of 7300 it runs from 1000 below the
    // limit to 500 below it, so 6300 is early and 6800 is late.
    const struct {
        float rpm;
        Verdicts verdicts;
    } cases[] = {
        {6300.0f, {"early"}},   {6300.5f, {"perfect"}}, {6500.0f, {"perfect"}},
        {6799.5f, {"perfect"}}, {6800.0f, {"late"}},    {7300.0f, {"late"}},
    };
    for (const auto& k : cases) {
        ZK_DragCarController& car = LaunchedCar();
        std::vector<ShiftEvent> ups;
        car.OnShift.Subscribe([&](const ShiftEvent& shift) { ups.push_back(shift); });
        car.SetCurrnetRPM(k.rpm);
        car.ShiftUp();
        EXPECT_EQ(verdicts, k.verdicts) << k.rpm;
        // Only a perfect shift starts a boost. The early launch in LaunchedCar started none, so
        // the flag can come from this shift alone.
        EXPECT_EQ(car.boosted, k.verdicts.front() == "perfect") << k.rpm;
        EXPECT_EQ(car.CurrentGear(), 2);
        ASSERT_EQ(ups.size(), 1u);
        EXPECT_EQ(ups[0].kind, ShiftEvent::Kind::Up);
        EXPECT_EQ(ups[0].fromGear, 1);
        EXPECT_EQ(ups[0].toGear, 2);
        EXPECT_EQ(ups[0].rpm, k.rpm);  // the revs it was graded on, not the matched ones
        EXPECT_EQ(ups[0].clock, 0.0f);
        // The engine speed is taken from the wheel: a standing car idles at 1000.
        EXPECT_EQ(car.CurrnetRPM(), 1000.0f);
    }
}

TEST_F(DrivetrainTest, ShiftIntoAndInTheTopGearIsNotGraded) {
    ZK_DragCarController& car = LaunchedCar();
    ASSERT_EQ(car.Gears.size(), 6u);
    // Four shifts take the car from first to fifth. It stands still, so its revs stay far below
    // the perfect window and no boost is left running for the checks below.
    for (int gear = 2; gear <= 5; ++gear) car.ShiftUp();
    ASSERT_EQ(car.CurrentGear(), 5);
    verdicts.clear();
    Changes ups;
    Log(car, ShiftEvent::Kind::Up, ups);

    car.SetCurrnetRPM(6500.0f);
    car.ShiftUp();  // fifth to sixth
    // Set again because the shift just made recomputed the revs from the standing wheel. Without
    // this the second press would happen at 1000, where a perfect grade could not show up.
    car.SetCurrnetRPM(6500.0f);
    car.ShiftUp();  // pressed in sixth
    EXPECT_TRUE(verdicts.empty());
    EXPECT_FALSE(car.boosted);
    EXPECT_EQ(car.CurrentGear(), 6);
    // The press in sixth changes no gear but is still announced, with sixth as its target.
    EXPECT_EQ(ups, (Changes{{6, 0.0f}, {6, 0.0f}}));
    EXPECT_EQ(car.CurrnetRPM(), 1000.0f);  // recomputed from the standing wheel
}

TEST_F(DrivetrainTest, GearChangesBeforeLaunchAndTheRaceClockTheyCarry) {
    TestStrip strip = BuildTestStrip();
    ZK_DragCarController& car = Car();
    // No step runs between here and the gear changes, so their events must carry exactly this
    // clock value.
    strip.timer->globaltime = 1.25f;
    Changes ups, downs;
    Log(car, ShiftEvent::Kind::Up, ups);
    Log(car, ShiftEvent::Kind::Down, downs);

    // Before launch an up-shift from neutral is dropped completely: no gear change and no event,
    // unlike the down-shifts that follow.
    car.ShiftUp();
    EXPECT_EQ(car.CurrentGear(), 0);
    EXPECT_TRUE(ups.empty());

    car.ShiftDown();  // from neutral into first
    car.ShiftDown();  // and first stays first
    EXPECT_EQ(car.CurrentGear(), 1);
    EXPECT_EQ(downs, (Changes{{1, 1.25f}, {1, 1.25f}}));
    EXPECT_FALSE(car.IsLaunched());
    // In gear but not launched: the engine revs freely from the standing
    // wheel's 1000 and drives nothing.
    car.StepOnGas();
    Steps(3);
    // Three steps of free revving give 1390. The torque check below shows that being in gear is
    // not enough to drive the wheels; the car must also be launched.
    EXPECT_EQ(car.CurrnetRPM(), 1000.0f + 3 * 130.0f);
    for (engine::WheelCollider* wheel : car.Wheels) EXPECT_EQ(wheel->motorTorque, 0.0f);
}

TEST_F(DrivetrainTest, LaunchedStepDrivesEveryDrivenWheelAndFirstGearKeepsTheLaunchTorque) {
    ZK_DragCarController& car = Car();
    car.SetCurrnetRPM(5000.0f);
    car.Launch();
    // Moves the revs away from the launch value, so the next check can tell the two apart: first
    // gear must still use 5000, while second gear uses the current 2000.
    car.SetCurrnetRPM(2000.0f);
    EXPECT_FLOAT_EQ(car.CurrentTorgue(), car.GetTorgue(5000.0f, 1));
    car.ShiftUp();
    car.SetCurrnetRPM(2000.0f);
    EXPECT_FLOAT_EQ(car.CurrentTorgue(), car.GetTorgue(2000.0f, 2));

    Steps(1);
    ASSERT_EQ(car.Wheels.size(), 2u);
    EXPECT_GT(car.Wheels[0]->motorTorque, 0.0f);
    EXPECT_EQ(car.Wheels[0]->motorTorque, car.Wheels[1]->motorTorque);
    // This front wheel is not one of the two driven wheels, so the step must leave its torque at
    // zero.
    EXPECT_EQ(rig.wheels[CarRig::kFrontLeft]->motorTorque, 0.0f);
    EXPECT_GT(car.CurrentVelocity(), 0.0f);
}

TEST_F(DrivetrainTest, NitroFiresOnceAfterLaunchForItsLevelPlusFiveSeconds) {
    // A level of -1 means no nitro, so the command has no effect even after launch.
    ZK_DragCarController& none = LaunchedCar(CarType::Player, -1);
    none.Nitro();
    EXPECT_TRUE(verdicts.empty());
    EXPECT_EQ(none.boostValue, 0.0f);

    ZK_DragCarController& car = Car(CarType::Player, 3);
    verdicts.clear();
    car.Nitro();  // before launch
    EXPECT_TRUE(verdicts.empty());
    car.Launch();
    verdicts.clear();
    car.Nitro();
    // The second call must neither add another 10 to the boost nor record a second verdict.
    car.Nitro();
    EXPECT_EQ(verdicts, Verdicts{"nitro"});
    EXPECT_TRUE(car.nitroUsed);
    EXPECT_EQ(car.boostValue, 10.0f);
    EXPECT_EQ(car.nitroBoost, 10.0f);

    // Level 3 lasts 3 + 5 = 8 s, or 400 steps. After 390 the shot is still on; after 20 more, at
    // 8.2 s, it has ended.
    Steps(390);  // 7.8 s
    EXPECT_EQ(car.boostValue, 10.0f);
    Steps(20);
    EXPECT_EQ(car.boostValue, 0.0f);
    EXPECT_EQ(car.nitroBoost, 0.0f);
    EXPECT_EQ(verdicts, (Verdicts{"nitro", "nitro-end"}));
    // The shot stays spent after it has run out, so this call records nothing new.
    car.Nitro();
    EXPECT_EQ(verdicts, (Verdicts{"nitro", "nitro-end"}));
}

TEST_F(DrivetrainTest, PerfectVerdictDuringABoostStretchesItWithoutASecondRoutine) {
    ZK_DragCarController& car = Car();
    car.SetCurrnetRPM(5000.0f);
    car.Launch();
    // The boost fades as 4 - 0.5 * boostTime. Its first tick of 0.02 s runs within Launch itself,
    // so the value is already 3.99 here.
    EXPECT_NEAR(car.boostValue, 4.0f - 0.5f * 0.02f, 1e-4f);
    const std::size_t routines = world.RunningRoutineCount();
    // Together with the tick made in Launch these are 150 ticks, or 3 s, and the value is 4 - 1.5
    // = 2.5.
    Steps(149);  // 3 s into the boost
    EXPECT_NEAR(car.boostTime, 3.0f, 1e-3f);
    EXPECT_NEAR(car.boostValue, 2.5f, 1e-3f);

    car.SetCurrnetRPM(6500.0f);
    car.ShiftUp();
    // The shift only sets the clock back to zero. The routine already running picks that up in the
    // next step, which is why the routine count must not change.
    EXPECT_EQ(car.boostTime, 0.0f);
    Steps(1);
    EXPECT_NEAR(car.boostValue, 4.0f - 0.5f * 0.02f, 1e-4f);
    EXPECT_EQ(world.RunningRoutineCount(), routines);

    Steps(195);  // 3.92 s after the shift: still running
    EXPECT_TRUE(car.boosted);
    // Brings the boost to 206 ticks, or 4.12 s after the shift. Its value does not fade to zero by
    // itself, as the formula still gives 2 at 4 s; it drops to zero when the boost ends.
    Steps(10);
    EXPECT_FALSE(car.boosted);
    EXPECT_EQ(car.boostValue, 0.0f);
    EXPECT_EQ(car.Horsepower.MaxHorsepower, car.basicMaxHorsePower());
    EXPECT_EQ(car.Torgue.MaxTorque, car.basicMaxHorsePower());
}

TEST_F(DrivetrainTest, NitroDuringABoostAddsItsShareToTheBoostsUntilBothEnd) {
    ZK_DragCarController& car = Car(CarType::Player, 5);
    car.SetCurrnetRPM(5000.0f);
    car.Launch();
    Steps(50);
    const float boost = car.boostValue;
    car.Nitro();
    // The nitro share is added at once, before a step runs. The next step works out the sum of
    // both shares afresh, so neither may overwrite the other.
    EXPECT_FLOAT_EQ(car.boostValue, boost + 10.0f);
    Steps(1);
    EXPECT_NEAR(car.boostValue, 4.0f - 0.5f * car.boostTime + 10.0f, 1e-5f);
    // The boost is now past 5 s and has ended, while the shot is only 4.02 s old. Its flat 10 must
    // survive the end of the boost.
    Steps(200);  // the boost is over, the 10 s shot is not
    EXPECT_FALSE(car.boosted);
    EXPECT_EQ(car.boostValue, 10.0f);
    // Level 5 gives 10 s, or 500 steps, and this makes 501 since the shot was fired.
    Steps(300);  // the shot is over too
    EXPECT_EQ(car.boostValue, 0.0f);
}

TEST_F(DrivetrainTest, TopVelocityOfAGearIsLearnedOnceAtTheRevLimit) {
    ZK_DragCarController& car = LaunchedCar();
    engine::WheelCollider& wheel = *car.Wheels[0];
    engine::Rigidbody& body = *rig.body;
    // First gear (8.6): the rev limit needs 7300 / 17.2 = 424 wheel rpm.
    wheel.SetAngularVelocity(60.0f);
    body.velocity = engine::Vector3(0.0f, 0.0f, 20.0f);
    // Called directly, so no physics runs and the wheel speed and velocity stay as set. At 60
    // rad/s the wheel turns at about 573 rpm, well past the 424 needed, so the revs are held at
    // the limit and the current 20 m/s is stored for this gear.
    car.LaunchedCarBehaviour();
    EXPECT_EQ(car.CurrnetRPM(), car.MaxRPM);
    EXPECT_EQ(car.VelocityPerGear[0], 20.0f);

    // Faster than learned: 200 off the revs and 1 m/s off, sideways motion cleared.
    body.velocity = engine::Vector3(0.5f, 0.2f, 25.0f);
    car.LaunchedCarBehaviour();
    EXPECT_EQ(car.VelocityPerGear[0], 20.0f);
    EXPECT_EQ(car.CurrnetRPM(), car.MaxRPM - 200.0f);
    EXPECT_EQ(body.velocity, engine::Vector3(0.0f, 0.0f, 24.0f));
    // 24 is still above the learned 20, so another 1 m/s comes off. The higher speed must not
    // replace the stored one.
    car.LaunchedCarBehaviour();
    EXPECT_EQ(body.velocity.z, 23.0f);
    EXPECT_EQ(car.VelocityPerGear[0], 20.0f);

    // A crawl learned in a wheelspin slows the car to a standstill, never past it.
    car.VelocityPerGear[0] = 0.4f;
    // Taking off the full 1 m/s would give -0.5 and send the car backwards, so the result is held
    // at zero.
    body.velocity = engine::Vector3(0.0f, 0.0f, 0.5f);
    car.LaunchedCarBehaviour();
    EXPECT_EQ(body.velocity.z, 0.0f);

    // Second gear (6.0) does not reach the limit at this wheel speed: nothing learned.
    car.ShiftUp();
    // Second gear turns 573 wheel rpm into about 573 * 12 = 6880 engine rpm, under the 7300 limit.
    // With no top speed stored for this gear, 23 m/s is not cut although it is above what first
    // gear allowed.
    body.velocity = engine::Vector3(0.0f, 0.0f, 23.0f);
    car.LaunchedCarBehaviour();
    EXPECT_LT(car.CurrnetRPM(), car.MaxRPM);
    EXPECT_EQ(car.VelocityPerGear[1], ZK_DragCarController::UNDEFINED);
    EXPECT_EQ(body.velocity.z, 23.0f);
}

TEST_F(DrivetrainTest, SixtyAndHundredAreTimedFromLaunchOnTheDisplayedSpeed) {
    ZK_DragCarController& car = LaunchedCar();
    engine::Rigidbody& body = *rig.body;
    // Moves game time past the launch. Zero stands for a time not yet taken, so a mark reached at
    // the moment of launch could not be told from a missing one.
    Steps(10);
    // The displayed speed is about 1.8 times the velocity in m/s, so this is just under 60 and
    // 33.334 just over it.
    body.velocity = engine::Vector3(0.0f, 0.0f, 33.333f);
    car.TrackCarPerfomance();
    EXPECT_EQ(car.Time60(), 0.0f);
    body.velocity = engine::Vector3(0.0f, 0.0f, 33.334f);
    EXPECT_GE(car.Speed(), 60.0f);
    car.TrackCarPerfomance();
    const float at60 = engine::Time::GameTime() - car.LaunchTime();
    EXPECT_FLOAT_EQ(car.Time60(), at60);
    EXPECT_EQ(car.Time100(), 0.0f);
    Steps(10);
    // Shows as about 100.8. This call also passes the 60 mark again, which must leave the first
    // time untouched.
    body.velocity = engine::Vector3(0.0f, 0.0f, 56.0f);
    car.TrackCarPerfomance();
    EXPECT_GT(car.Time100(), at60);
    EXPECT_FLOAT_EQ(car.Time60(), at60);  // set once
}

TEST_F(DrivetrainTest, PlayerEngineSoundsFollowTheRevsAndFallSilentAtTheFinish) {
    engine::AudioMixer mixer;
    engine::AudioMixerGroup* sfx = mixer.AddGroup("SFX");
    auto* holder = engine::GameObject::Create("DataHolder");
    holder->SetActive(false);  // never woken: only its race fields are used
    DataManager* data = holder->AddComponent<DataManager>();
    data->audioMixer = &mixer;
    // Has to be in place before Car() builds the drivetrain, because the SFX group the car plays
    // through comes from this manager's mixer.
    support::ScopedInstance<DataManager> instance(DataManager::Instance, data);

    for (const char* path : {"Audio/Engine", "Audio/Turbo"}) {
        if (engine::Resources::Exists(path)) continue;
        // The closure copies only the pointer. That is enough for a later load, since the paths
        // are string literals and outlive the loop.
        engine::Resources::Register(path, [path] {
            return engine::AudioClip::Generate(path, 0.1f, 8000, [](float) { return 0.0f; });
        });
    }

    ZK_DragCarController& car = Car();
    ASSERT_NE(car.engine, nullptr);
    ASSERT_NE(car.turbo, nullptr);
    EXPECT_EQ(car.SFX, sfx);
    for (engine::AudioSource* source : {car.engine, car.turbo}) {
        EXPECT_NE(source->clip, nullptr);
        EXPECT_TRUE(source->loop);
        EXPECT_TRUE(source->isPlaying());
        EXPECT_EQ(source->outputAudioMixerGroup, sfx);
        EXPECT_EQ(source->spatialBlend, 0.5f);
        EXPECT_EQ(source->maxDistance, 25.0f);
    }
    // r is the engine speed above the idle 800: 2450 - 800 = 1650. The engine then plays at volume
    // 0.638 and pitch 0.488, and the turbo at pitch 0.042.
    car.SetCurrnetRPM(2450.0f);  // r = 1650
    Steps(1);                    // idle: 65 off, r = 1585
    EXPECT_NEAR(car.engine->volume(), 1585.0f / 5500.0f + 0.35f, 1e-5f);
    EXPECT_NEAR(car.engine->pitch, 1585.0f / 5500.0f + 0.2f, 1e-5f);
    EXPECT_NEAR(car.turbo->pitch, 1585.0f / 11200.0f - 0.1f, 1e-5f);
    EXPECT_EQ(car.turbo->volume(), 0.0f);  // below zero, held at silence

    car.Launch();
    // The finish is given as a point in game time, not as a duration; raceTime() subtracts the
    // launch time from it.
    car.SetFinishTime(car.LaunchTime() + 12.5f);
    EXPECT_FLOAT_EQ(car.raceTime(), 12.5f);
    EXPECT_FALSE(car.engine->enabled());
    EXPECT_FALSE(car.turbo->enabled());

    ZK_DragCarController& bot = Car(CarType::Bot);
    EXPECT_EQ(bot.engine, nullptr);
    // rig now holds the bot's car, so this looks for sources on the opponent and not on the
    // player's car.
    EXPECT_EQ(rig.root->GetComponent<engine::AudioSource>(), nullptr);
}

TEST_F(DrivetrainTest, EveryGasPressIsAnnouncedEvenAfterLaunch) {
    ZK_DragCarController& car = Car();
    int presses = 0;
    car.OnThrottlePress.Subscribe([&](float) { ++presses; });
    car.StepOnGas();
    EXPECT_TRUE(car.IsGasPressed());
    car.ReleaseGas();
    car.Launch();
    car.StepOnGas();  // still taken after launch, though the step ignores it
    EXPECT_EQ(presses, 2);
}

TEST_F(DrivetrainTest, TheStepTakesTheDriversControlsOnce) {
    ZK_DragCarController& car = Car();
    int presses = 0, releases = 0;
    car.OnThrottlePress.Subscribe([&](float) { ++presses; });
    car.OnThrottleRelease.Subscribe([&](float) { ++releases; });
    std::vector<ShiftEvent::Kind> shifts;
    car.OnShift.Subscribe([&](const ShiftEvent& shift) { shifts.push_back(shift.kind); });

    // A held pedal is one press, however many steps it is held.
    car.controls.gas = true;
    // Writing to the record does nothing by itself; the car reads it in its next step.
    EXPECT_FALSE(car.IsGasPressed());
    Steps(3);
    EXPECT_TRUE(car.IsGasPressed());
    EXPECT_EQ(presses, 1);
    // A press and release between two steps still reaches the car.
    car.controls.ReleaseGas();
    Steps(1);
    EXPECT_EQ(releases, 1);
    // The pedal is up both before and after this pair of calls, so comparing its position from
    // step to step would miss the press. The record must remember the press itself.
    car.controls.PressGas();
    car.controls.ReleaseGas();
    Steps(1);
    EXPECT_EQ(presses, 2);
    EXPECT_EQ(releases, 2);
    EXPECT_FALSE(car.IsGasPressed());
    // An untouched record does not undo a command given directly.
    car.StepOnGas();
    // The record's pedal is still up while the car's gas is on. The step must act on changes to
    // the record and not copy its state, or it would release the gas here.
    Steps(1);
    EXPECT_TRUE(car.IsGasPressed());

    // Two presses before a step are one shift; the next step takes nothing.
    car.controls.shiftDown = true;
    // The request is a flag and not a count, so setting it twice asks for one shift.
    car.controls.shiftDown = true;
    Steps(1);
    // A flag left set would shift again here. The gear would not show it, since first stays first,
    // but the event list would hold a second Down.
    Steps(1);
    EXPECT_EQ(shifts, std::vector<ShiftEvent::Kind>{ShiftEvent::Kind::Down});
    car.SetCurrnetRPM(5000.0f);
    car.Launch();
    shifts.clear();
    car.controls.shiftUp = true;
    car.controls.nitro = true;
    Steps(1);
    EXPECT_EQ(shifts, std::vector<ShiftEvent::Kind>{ShiftEvent::Kind::Up});
    EXPECT_EQ(car.CurrentGear(), 2);
    EXPECT_FALSE(car.nitroUsed);  // this car has no nitro
}

TEST_F(DrivetrainTest, ModelWithoutItsPartsIsSwitchedOffInsteadOfCrashing) {
    world.BeginConstruction();
    engine::GameObject* broken = engine::GameObject::Create("Broken");
    auto* car = broken->AddComponent<ZK_DragCarController>();
    // Set before construction ends, so the car has a gear list and lacks only its parts.
    car->Gears = {3.0f};
    world.EndConstruction();
    EXPECT_FALSE(car->enabled());
    EXPECT_TRUE(log.Contains("RACE: car model 'Broken'"));
    car->Launch();
    car->ShiftUp();
    car->ShiftDown();
    Steps(2);
    // With a single ratio first is also the top gear, so the launch and both shifts leave the car
    // there.
    EXPECT_EQ(car->CurrentGear(), 1);
    EXPECT_EQ(car->Speed(), 0.0f);
}

// The tutorial's gate reaches the drivetrain through the context the car
// factory forms for a tutorial race.
class TutorialDrivetrainTest : public DrivetrainTest {
  protected:
    TutorialDrivetrainTest() {
        // Member initializers run before this body, so Instance already points at the inactive
        // manager declared below and the race type is written to that one.
        DataManager::Instance->raceType = DataManager::RaceType::Tutorial;
        // Reads thirdStep at each call, so a test can open the gate halfway through by setting the
        // member.
        ZK_CarFactory::TutorialThirdStep = [this] { return thirdStep; };
    }
    // The hook is static and holds a pointer to this fixture, so it must be cleared before the
    // fixture is gone.
    ~TutorialDrivetrainTest() override { ZK_CarFactory::TutorialThirdStep = nullptr; }
    static DataManager* InactiveManager() {
        auto* holder = engine::GameObject::Create("DataHolder");
        holder->SetActive(false);
        return holder->AddComponent<DataManager>();
    }
    ZK_DragCarController& TutorialCar(CarType type, int nitroLevel) {
        ZK_DragCarController& car = Car(type, nitroLevel);
        car.SetContext(ZK_CarFactory::CurrentDriveContext());
        return car;
    }
    bool thirdStep = false;
    support::ScopedInstance<DataManager> instance{DataManager::Instance, InactiveManager()};
};

TEST_F(TutorialDrivetrainTest, ShiftsWaitForTheThirdStepOrHighRevs) {
    ZK_DragCarController& car = TutorialCar(CarType::Player, -1);
    car.Launch();
    verdicts.clear();
    // The gate excludes its bound: 6300 is refused without a grade or gear change, and 6300.5
    // passes.
    car.SetCurrnetRPM(6300.0f);
    car.ShiftUp();
    EXPECT_EQ(car.CurrentGear(), 1);
    EXPECT_TRUE(verdicts.empty());
    car.SetCurrnetRPM(6300.5f);
    car.ShiftUp();
    EXPECT_EQ(car.CurrentGear(), 2);
    thirdStep = true;
    // The last shift left the revs at the standing wheel's 1000, so only the third step can let
    // this one through.
    car.ShiftUp();
    EXPECT_EQ(car.CurrentGear(), 3);
}

TEST_F(TutorialDrivetrainTest, NitroOnlyOnTheThirdStepAndASecondShotRestartsTheFirst) {
    ZK_DragCarController& car = TutorialCar(CarType::Player, -1);
    car.Nitro();
    EXPECT_TRUE(verdicts.empty());
    thirdStep = true;
    car.Nitro();  // before launch, with no nitro level: the tutorial allows it
    EXPECT_EQ(car.boostValue, 10.0f);
    // Level -1 gives -1 + 5 = 4 s, or 200 steps, so the first shot has 1 s left when the second
    // one starts.
    Steps(150);
    car.Nitro();
    EXPECT_EQ(car.boostValue, 10.0f);  // one shot's share, not two
    Steps(190);                        // a 4 s shot, restarted 3 s in
    EXPECT_EQ(car.boostValue, 10.0f);
    Steps(20);
    EXPECT_EQ(car.boostValue, 0.0f);
    // The restarted shot never reaches an end of its own, so two starts are followed by a single
    // end.
    EXPECT_EQ(verdicts, (Verdicts{"nitro", "nitro", "nitro-end"}));
}

}  // namespace
