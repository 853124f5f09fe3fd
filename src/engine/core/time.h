#pragma once
// Game time as the game's rules see it. Scaled time stops while the time scale
// is 0; unscaled time does not. Inside a physics step the delta is the fixed
// step and the game time is the time of that step.

#include <cstdint>

namespace engine {

// The clock a world advances; Time reads the current world's.
struct TimeState {
    // Frame times are sums of doubles and waits are given as floats; a wait
    // that is due "now" must not slip a frame because of the last bits.
    static constexpr double kEpsilon = 1e-6;

    double time = 0.0;  // scaled game time
    double unscaledTime = 0.0;
    double fixedTime = 0.0;
    double fixedAccumulator = 0.0;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    std::int64_t frameCount = 0;
    bool inFixedStep = false;
    bool inEndOfFrame = false;  // end-of-frame routines are being resumed
};

class Time {
  public:
    static constexpr float kFixedDeltaTime = 0.02f;  // seconds of game time per physics step
    // A window hands its world frames of whole ticks, so a recorded race's
    // frames can be kept as small numbers and run again exactly.
    static constexpr int kFrameTicksPerSecond = 240;

    static float GameTime();           // seconds of scaled game time since the start
    static float DeltaTime();          // scaled seconds of this frame (fixed step inside one)
    static float UnscaledTime();       // seconds since the start, ignoring the scale
    static float UnscaledDeltaTime();  // seconds of this frame, ignoring the scale
    static float FixedDeltaTime() { return kFixedDeltaTime; }
    static float FixedTime();  // game time of the last physics step
    static float RealtimeSinceStartup();
    static float TimeScale();
    static void SetTimeScale(float scale);  // negative values are taken as 0
    static std::int64_t FrameCount();       // frames begun since the start
    static bool InFixedStep();
};

// Real time as a front end hands it to its world: in whole frame ticks, what
// a frame leaves over carried to the next, so game time keeps up with the
// wall clock.
class FrameTicker {
  public:
    static constexpr double kTick = 1.0 / Time::kFrameTicksPerSecond;

    void Add(double realSeconds) { owed_ += realSeconds; }
    double Owed() const { return owed_; }
    // The whole ticks owed, in seconds (0 when less than one is), no longer owed.
    double Take();

  private:
    double owed_ = 0.0;
};

}  // namespace engine
