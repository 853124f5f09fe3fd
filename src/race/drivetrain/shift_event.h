#pragma once
// One gear change of one car, as its drivetrain announces it: the launch
// (out of neutral into first), an up-shift or a down-shift, with the revs
// it was graded on and the verdict. Listeners that care about one car (its
// cues, the tutorial, the recorder) subscribe to that car, so nothing about
// a shift is process-wide.

#include <cstdint>

#include "race/drivetrain/shift_band.h"

struct ShiftEvent {
    enum class Kind : std::int32_t { Launch = 0, Up, Down };

    Kind kind = Kind::Up;
    std::int32_t fromGear = 0;
    std::int32_t toGear = 0;
    // The engine speed when the change was made, before the revs were
    // matched to the new gear: what the verdict was given on.
    float rpm = 0.0f;
    // The race clock (the race timer's globaltime), not engine time.
    float clock = 0.0f;
    // None for a down-shift and for a shift into or within the top gear.
    ShiftVerdict verdict = ShiftVerdict::None;
};
