#pragma once
// The wall clock the game sees (dates of ticket recovery, timestamps). It is
// the system clock plus an offset that the script driver and tests move, so a
// run can "wait" ten minutes of calendar time in no time at all.

#include <cstdint>
#include <functional>

namespace engine {

class WallClock {
  public:
    // Seconds since the Unix epoch (UTC), with fraction.
    static double Now();
    // Moves the clock the game sees; the system clock is untouched.
    static void Advance(double seconds);
    // Replaces the system clock (tests pin a fixed instant); an empty function
    // restores it. The offset stays in force on top of either.
    static void SetSource(std::function<double()> source);
    // Back to the system clock with no offset.
    static void Reset();
};

}  // namespace engine
