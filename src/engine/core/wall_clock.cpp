/*
 * Now adds one offset to either the set source or, when that is empty, the system clock. Both live
 * in a single state shared by the whole process and nothing locks it, so changes must not overlap
 * calls from another thread.
 */
#include "engine/core/wall_clock.h"

#include <chrono>

namespace engine {
namespace {

struct ClockState {
    std::function<double()> source;
    double offset = 0.0;
};

ClockState& State() {
    static ClockState state;
    return state;
}

double SystemNow() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

double WallClock::Now() {
    ClockState& s = State();
    return (s.source ? s.source() : SystemNow()) + s.offset;
}

void WallClock::Advance(double seconds) { State().offset += seconds; }

void WallClock::SetSource(std::function<double()> source) { State().source = std::move(source); }

void WallClock::Reset() {
    State().source = nullptr;
    State().offset = 0.0;
}

}  // namespace engine
