#pragma once
// A headless race run in phases that a caller may stop between any two
// frames and resume: the start-up (the world settles, then the caller's
// set-up places the cars), the countdown (the drivers work the gas), the
// launch, and the race until both cars are past the line or the give-up
// time. The balance harness runs one to its end at once; the honest odds
// run theirs a slice of a frame's budget at a time, in a world beside the
// game's. Nothing in a race reaches past its own world, so any number of
// stepped races live side by side.

#include <chrono>
#include <functional>

#include "engine/core/object.h"

namespace engine {
class World;
}  // namespace engine

class ZK_Bot;
class ZK_DragCarController;

namespace driving {

class RaceStepper {
  public:
    // The frame a simulated race is run at.
    static constexpr double kFrame = 1.0 / 60.0;
    // The data manager brings back the last car half a second into its life.
    static constexpr double kStartUpSeconds = 0.6;
    // The countdown: both drivers work the gas meanwhile.
    static constexpr double kCountdownSeconds = 3.0;
    // A car slower than this never arrives.
    static constexpr double kGiveUpSeconds = 40.0;

    enum class Phase { StartUp, Countdown, Racing, Done };

    struct Outcome {
        bool playerFinished = false;
        bool opponentFinished = false;
        float playerTime = 0.0f;  // launch to line, engine game time
        float opponentTime = 0.0f;
    };

    // Places the cars once the start-up is over, inside the race's world;
    // either may be left out (a time trial of one car).
    using SetUp = std::function<void(RaceStepper&)>;
    // Called at the end of the countdown, just before the cars launch.
    using AtLaunch = std::function<void()>;
    // The length of the next frame, in unscaled seconds; it may set the
    // world's time scale for that frame. Every frame is kFrame without one.
    using Frames = std::function<double()>;

    RaceStepper(engine::World& world, SetUp setUp, AtLaunch atLaunch = {});

    void SetPlayer(ZK_DragCarController* car);
    void SetOpponent(ZK_Bot* bot);
    void SetFrames(Frames frames);
    ZK_DragCarController* Player() const { return car_.Get(); }
    ZK_Bot* Opponent() const { return bot_.Get(); }

    // Runs frames until the race is done or `until` has passed (looked at
    // every few frames); true once it is done.
    bool Work(std::chrono::steady_clock::time_point until);
    // Runs the race to its end at once.
    void Finish();

    Phase phase() const { return phase_; }
    bool Done() const { return phase_ == Phase::Done; }
    const Outcome& outcome() const { return outcome_; }

  private:
    bool FramesUntil(double unscaledEnd, std::chrono::steady_clock::time_point until);
    void Frame();
    bool Arrived() const;
    void TakeOutcome();

    engine::World& world_;
    SetUp setUp_;
    AtLaunch atLaunch_;
    Frames frames_;
    engine::Ref<ZK_DragCarController> car_;
    engine::Ref<ZK_Bot> bot_;
    Phase phase_ = Phase::StartUp;
    double phaseEnd_ = 0.0;
    Outcome outcome_;
};

}  // namespace driving
