/*
 * Answers time queries from the current world's clock, with game time and delta switching to the
 * step's values inside a physics step. FrameTicker turns uneven real time into whole ticks.
 */
#include "engine/core/time.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"

namespace engine {
namespace {
const TimeState& State() { return World::Current().time(); }
}  // namespace

float Time::GameTime() {
    const TimeState& t = State();
    return static_cast<float>(t.inFixedStep ? t.fixedTime : t.time);
}
float Time::DeltaTime() {
    const TimeState& t = State();
    return t.inFixedStep ? kFixedDeltaTime : t.deltaTime;
}
float Time::UnscaledTime() { return static_cast<float>(State().unscaledTime); }
float Time::UnscaledDeltaTime() { return State().unscaledDeltaTime; }
float Time::FixedTime() { return static_cast<float>(State().fixedTime); }
float Time::RealtimeSinceStartup() { return static_cast<float>(State().unscaledTime); }
float Time::TimeScale() { return State().timeScale; }
void Time::SetTimeScale(float scale) { World::Current().time().timeScale = std::max(0.0f, scale); }
std::int64_t Time::FrameCount() { return State().frameCount; }
bool Time::InFixedStep() { return State().inFixedStep; }

double FrameTicker::Take() {
    // With 0.01 s owed, 2.4 ticks round down to 2: the call returns 2/240 s and 0.4 of a tick
    // stays owed.
    const double ticks = std::floor(owed_ * Time::kFrameTicksPerSecond);
    // Negated so that a NaN debt also returns 0.
    if (!(ticks >= 1.0)) return 0.0;
    owed_ -= ticks * kTick;
    // Seconds as the count's own quotient: the same ticks are the same time.
    return ticks / Time::kFrameTicksPerSecond;
}

}  // namespace engine
