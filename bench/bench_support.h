#pragma once
// What the benchmarks that run the game's scenes headless share: wall and
// thread time, the race scene brought to its start line, and the heap
// allocations of a race apart per physics step and per frame. Include once
// per benchmark program, in place of alloc_counter.h.

#include <benchmark/benchmark.h>
#include <time.h>

#include <chrono>
#include <string>

#include "alloc_counter.h"
#include "content/game_content.h"
#include "engine/automation/script_driver.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/input.h"
#include "engine/ui/rect_transform.h"
#include "race/flow/game_play_controller.h"

namespace bench {

using Clock = std::chrono::steady_clock;
constexpr double kFrame = 1.0 / 60.0;

inline double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

inline double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The game's content, registered once per program with the logs quiet but
// for errors; `more` adds what the benchmark needs beside it.
inline void RegisterGame(void (*more)() = nullptr) {
    static bool done = false;
    if (done) return;
    done = true;
    engine::Log::SetEchoLevel(engine::LogLevel::Error);
    content::RegisterGameContent();
    if (more) more();
}

// A whole race through the on-screen controls, as a script plays it: the
// scene loaded from the menu, then `drive perfect`. False if a line failed.
inline bool DrivePerfect(engine::ScriptDriver& driver, const std::string& scene) {
    return driver.RunLine("load-scene " + scene) && driver.RunLine("wait-scene " + scene) &&
           driver.RunLine("drive perfect");
}

// Loads the race scene and runs until the player's car is on the line;
// null if it is not there within 10 s.
inline ZK_GamePlayController* LoadToLine(engine::World& world, const char* scene) {
    engine::SceneManager::LoadScene(scene);
    for (int i = 0; i < 600; ++i) {
        world.Frame(kFrame);
        ZK_GamePlayController* race = ZK_GamePlayController::Instance();
        if (race && race->State() == ZK_GamePlayController::RaceState::Line) return race;
    }
    return nullptr;
}

// The player holds the gas through the countdown and the race; the
// opponent's rule shifts. Frames of one and of ten physics steps alternate
// while both cars race, so what a frame costs (layout, drawing) and what a
// physics step costs come apart: per step = (ten-step frame - one-step
// frame) / 9.
class RacingAllocations {
  public:
    static constexpr int kLongFrameSteps = 10;

    // From the line to the race under way, the frame of the launch (its
    // routines and cue) settled: not counted.
    static void HoldGasToRacing(engine::World& world, ZK_GamePlayController* race) {
        engine::GameObject* gas = engine::GameObject::Find("Gas");
        const engine::Vector2 at =
            gas->GetComponent<engine::RectTransform>()->ScreenRect().center();
        engine::Input::QueuePointerDown(at.x, at.y);
        while (race->State() != ZK_GamePlayController::RaceState::Racing) world.Frame(kFrame);
        world.Frames(3, engine::Time::kFixedDeltaTime);
    }

    // One race of a benchmark's loop, its timing paused on entry: the
    // scene to the line and the gas held untimed, then every racing frame
    // counted. False, with the benchmark told `missing`, when the car is not
    // on the line or `ready` finds the scene short of something.
    template <class Ready>
    bool Race(benchmark::State& state, engine::World& world, const char* scene, Ready&& ready,
              const char* missing) {
        ZK_GamePlayController* race = LoadToLine(world, scene);
        if (!race || !ready()) {
            state.ResumeTiming();
            state.SkipWithError(missing);
            return false;
        }
        HoldGasToRacing(world, race);
        state.ResumeTiming();
        Count(world, race);
        return true;
    }

    // Counts every frame until the race is over.
    void Count(engine::World& world, ZK_GamePlayController* race) {
        for (bool longFrame = false; race->State() == ZK_GamePlayController::RaceState::Racing;
             longFrame = !longFrame) {
            const long long before = Allocations();
            world.Frame(engine::Time::kFixedDeltaTime * (longFrame ? kLongFrameSteps : 1));
            (longFrame ? multi_ : single_) += Allocations() - before;
            ++(longFrame ? multiFrames_ : singleFrames_);
        }
    }

    double PerStep() const { return (PerLongFrame() - PerShortFrame()) / (kLongFrameSteps - 1); }
    double PerFrame() const { return PerShortFrame() - PerStep(); }

  private:
    double PerShortFrame() const {
        return singleFrames_ ? static_cast<double>(single_) / static_cast<double>(singleFrames_)
                             : 0.0;
    }
    double PerLongFrame() const {
        return multiFrames_ ? static_cast<double>(multi_) / static_cast<double>(multiFrames_) : 0.0;
    }

    long long single_ = 0, singleFrames_ = 0, multi_ = 0, multiFrames_ = 0;
};

}  // namespace bench
