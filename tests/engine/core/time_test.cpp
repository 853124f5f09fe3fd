/*
 * Drives a World with frames of known length and checks how many physics steps and how much game
 * and real time come out.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"

using namespace engine;

namespace {

struct StepCounter : Component {
    int steps = 0;
    // Steps are counted from 1, so -1 matches none and the clock is left alone.
    int freezeAtStep = -1;
    std::vector<float> deltas;
    void FixedUpdate() override {
        ++steps;
        deltas.push_back(Time::DeltaTime());
        if (steps == freezeAtStep) Time::SetTimeScale(0.0f);
    }
};

TEST(TimeTest, FixedStepsFollowScaledGameTime) {
    World world;
    auto* c = GameObject::Create("A")->AddComponent<StepCounter>();
    world.Frames(60);  // one second at 60 frames per second
    // 1 s of game time / 0.02 s = 50 steps. At half speed the next real second adds 0.5 s, so 25
    // more make 75.
    EXPECT_EQ(c->steps, 50);
    EXPECT_FLOAT_EQ(c->deltas.front(), 0.02f);
    EXPECT_NEAR(Time::GameTime(), 1.0f, 1e-5);
    EXPECT_EQ(Time::FrameCount(), 60);

    Time::SetTimeScale(0.5f);
    world.Frames(60);
    EXPECT_EQ(c->steps, 75);
    EXPECT_NEAR(Time::GameTime(), 1.5f, 1e-5);
    EXPECT_NEAR(Time::UnscaledTime(), 2.0f, 1e-5);
    EXPECT_NEAR(Time::DeltaTime(), 0.5f / 60, 1e-7);
    EXPECT_NEAR(Time::UnscaledDeltaTime(), 1.0f / 60, 1e-7);
}

TEST(TimeTest, TimeScaleZeroStopsFurtherStepsMidFrameAndNothingIsCaughtUp) {
    World world;
    auto* c = GameObject::Create("A")->AddComponent<StepCounter>();
    c->freezeAtStep = 2;
    // The second step sets the scale to zero, and the three steps still due are dropped, not
    // postponed.
    world.Frame(0.1);  // five steps are due in this frame
    EXPECT_EQ(c->steps, 2);
    world.Frames(30);
    EXPECT_EQ(c->steps, 2);
    float frozenAt = Time::GameTime();
    Time::SetTimeScale(1.0f);
    world.Frame(0.02);
    EXPECT_EQ(c->steps, 3);  // one step for one step's worth of time, no backlog
    EXPECT_NEAR(Time::GameTime(), frozenAt + 0.02f, 1e-5);
}

TEST(TimeTest, LongFrameIsCappedForGameTimeButNotRealTime) {
    World world;
    auto* c = GameObject::Create("A")->AddComponent<StepCounter>();
    world.Frame(5.0);
    EXPECT_NEAR(Time::GameTime(), World::kMaxDeltaTime, 1e-5);
    EXPECT_NEAR(Time::UnscaledTime(), 5.0f, 1e-5);
    // 16 steps of 0.02 s cover 0.32 s: steps follow the capped game time, while 5 real seconds
    // would have given 250.
    EXPECT_EQ(c->steps, 16);
}

}  // namespace
