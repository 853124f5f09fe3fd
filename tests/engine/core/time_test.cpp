#include <gtest/gtest.h>

#include <cmath>
#include <vector>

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

// Pauses a frame and a step apart, over and over: the game time a frame
// reads and the time of the last physics step never part by a step or
// more, so a time taken in a frame (a launch) and one taken in a step (the
// finish line) still measure the race however many pauses came before.
TEST(TimeTest, PausesKeepTheFramesClockAndTheStepsClockTogether) {
    struct Case {
        const char* what;
        double frame;      // seconds per frame
        int freezeAtStep;  // -1: paused between frames
    };
    const Case cases[] = {
        {"paused between frames at 60 frames a second", 1.0 / 60, -1},
        {"paused between frames at 144 frames a second", 1.0 / 144, -1},
        {"paused in a step of a long frame", 0.1, 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        World world;
        auto* c = GameObject::Create("A")->AddComponent<StepCounter>();
        for (int pause = 0; pause < 12; ++pause) {
            c->freezeAtStep = k.freezeAtStep < 0 ? -1 : c->steps + k.freezeAtStep;
            world.Frames(7 + pause, k.frame);
            if (k.freezeAtStep < 0) Time::SetTimeScale(0.0f);
            world.Frames(5, k.frame);
            Time::SetTimeScale(1.0f);
            world.Frames(3, k.frame);
            const float apart = Time::GameTime() - Time::FixedTime();
            EXPECT_GE(apart, -1e-4f) << "after pause " << pause;
            EXPECT_LT(apart, Time::kFixedDeltaTime) << "after pause " << pause;
        }
    }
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

// A front end's real frames handed over in whole ticks: every frame given is
// a whole number of ticks, exactly the quotient a replay computes, and what
// was not given yet is owed, so over many frames the game time is the real
// time but for less than a tick.
TEST(TimeTest, FrameTickerHandsOverWholeTicksAndOwesTheRest) {
    struct Case {
        const char* name;
        std::vector<double> frames;  // real seconds
    };
    const Case cases[] = {
        {"60 Hz", std::vector<double>(600, 1.0 / 60.0)},
        {"144 Hz", std::vector<double>(1440, 1.0 / 144.0)},
        {"a jittery 60 Hz with a hitch", {0.0171, 0.0158, 0.0169, 0.25, 0.0161, 0.0179, 0.0152}},
        {"quicker than a tick", {0.001, 0.001, 0.001, 0.001, 0.001, 0.001}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrameTicker ticker;
        double real = 0.0;
        double given = 0.0;
        for (double frame : c.frames) {
            real += frame;
            ticker.Add(frame);
            const double seconds = ticker.Take();
            const double ticks = std::round(seconds * Time::kFrameTicksPerSecond);
            EXPECT_EQ(seconds, ticks / Time::kFrameTicksPerSecond);
            given += seconds;
            EXPECT_GE(ticker.Owed(), -1e-12);
            EXPECT_LT(ticker.Owed(), FrameTicker::kTick);
        }
        EXPECT_NEAR(given + ticker.Owed(), real, 1e-9);
    }
}

}  // namespace
