#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"

using namespace engine;

namespace {

// Records the frame and clocks at which each step of a routine ran.
struct Probe : Component {
    std::vector<std::string> log;
    void Mark(const std::string& what) {
        log.push_back(what + "@" + std::to_string(Time::FrameCount()));
    }
    Routine Scaled(float s) {
        Mark("begin");
        co_await WaitForSeconds(s);
        Mark("scaled");
    }
    Routine Real(float s) {
        co_await WaitForSecondsRealtime(s);
        Mark("real");
    }
    Routine FrameSteps() {
        Mark("a");
        co_await NextFrame();
        Mark("b");
        co_await WaitForEndOfFrame();
        Mark("end");
        co_await WaitForEndOfFrame();
        Mark("end2");
    }
    void LateUpdate() override { Mark("late"); }
};

class RoutineTest : public ::testing::Test {
  protected:
    World world;
    Probe* probe = GameObject::Create("P")->AddComponent<Probe>();
};

TEST_F(RoutineTest, RunsSynchronouslyToFirstWaitAndResumesAfterScaledTime) {
    probe->StartRoutine(probe->Scaled(0.1f));
    EXPECT_EQ(probe->log, (std::vector<std::string>{"begin@0"}));
    world.Frames(5);  // 0.083 s: not yet
    probe->log.clear();
    world.Frames(2);  // 0.1 s is reached in frame 6; routines resume before LateUpdate
    EXPECT_EQ(probe->log, (std::vector<std::string>{"scaled@6", "late@6", "late@7"}));
}

TEST_F(RoutineTest, ScaledWaitsStandStillAtTimeScaleZeroRealWaitsDoNot) {
    probe->StartRoutine(probe->Scaled(0.05f));
    probe->StartRoutine(probe->Real(0.05f));
    Time::SetTimeScale(0.0f);
    world.Frames(10);
    auto has = [&](const std::string& s) {
        for (const auto& l : probe->log) {
            if (l.rfind(s, 0) == 0) return true;
        }
        return false;
    };
    EXPECT_TRUE(has("real@3"));
    EXPECT_FALSE(has("scaled"));
    Time::SetTimeScale(1.0f);
    world.Frames(3);
    EXPECT_TRUE(has("scaled@13"));
}

TEST_F(RoutineTest, NextFrameAndEndOfFrameOrder) {
    world.Frame(1.0 / 60);
    probe->log.clear();
    probe->StartRoutine(probe->FrameSteps());  // between frames: "a" now
    world.Frames(2);
    // b resumes after Update of frame 2 and before its LateUpdate; the first
    // end-of-frame wait ends in that same frame, the second one a frame later.
    std::vector<std::string> expected{"a@1", "b@2", "late@2", "end@2", "late@3", "end2@3"};
    EXPECT_EQ(probe->log, expected);
}

TEST_F(RoutineTest, StopsWithItsObjectAndOnStopRoutine) {
    probe->StartRoutine(probe->Scaled(0.02f));
    RoutineId id = probe->StartRoutine(probe->Real(0.02f));
    probe->StopRoutine(id);
    probe->gameObject()->SetActive(false);
    EXPECT_EQ(world.RunningRoutineCount(), 0u);
    probe->gameObject()->SetActive(true);
    world.Frames(5);
    EXPECT_EQ(probe->log, (std::vector<std::string>{"begin@0", "late@1", "late@2", "late@3",
                                                    "late@4", "late@5"}));
    // On an inactive object a routine does not start at all.
    probe->gameObject()->SetActive(false);
    LogCapture capture;
    EXPECT_EQ(probe->StartRoutine(probe->Scaled(0.0f)), 0u);
    EXPECT_TRUE(capture.Contains("inactive"));
}

TEST_F(RoutineTest, RoutineThatDeactivatesItsOwnObjectEndsAtThatWait) {
    struct Quitter : Component {
        int after = 0;
        Routine Run() {
            co_await NextFrame();
            gameObject()->SetActive(false);
            ++after;  // the routine finishes its current step
            co_await NextFrame();
            ++after;
        }
    };
    auto* q = GameObject::Create("Q")->AddComponent<Quitter>();
    q->StartRoutine(q->Run());
    world.Frames(3);
    EXPECT_EQ(q->after, 1);
    EXPECT_EQ(world.RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, DelayedCallsUseGameTimeAndDieWithTheirComponent) {
    int calls = 0;
    probe->Invoke([&] { ++calls; }, 0.05f);
    world.Frames(3);  // 0.05 s
    EXPECT_EQ(calls, 1);
    probe->Invoke([&] { ++calls; }, 0.01f);
    DestroyImmediate(probe);
    world.Frames(3);
    EXPECT_EQ(calls, 1);
}

}  // namespace
