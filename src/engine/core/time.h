#pragma once
// Game time as the game's rules see it. Scaled time stops while the time scale
// is 0; unscaled time does not. Inside a physics step the delta is the fixed
// step and the game time is the time of that step.

#include <cstdint>

namespace engine {

class Time {
  public:
    static constexpr float kFixedDeltaTime = 0.02f;  // seconds of game time per physics step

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

}  // namespace engine
