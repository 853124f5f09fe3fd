#pragma once
// Where a launch or an up-shift is perfect, for a car's rev limit, and the
// verdict an engine speed earns against it. The drivetrain grades by it,
// and everything that shows, teaches, records or aims for the band (the
// dashboard, the tutorial, the recorder, the scripted drivers, the balance
// tool) asks it here rather than keeping a copy of the numbers.

#include <cstdint>

// An open interval of engine speeds, rev/min: both edges are outside.
struct RevBand {
    float low = 0.0f;
    float high = 0.0f;

    constexpr bool Holds(float rpm) const { return rpm > low && rpm < high; }
};

enum class ShiftVerdict : std::int32_t { None = 0, Early, Perfect, Late };

// Up to the bottom edge is early, from the top edge on late.
constexpr ShiftVerdict VerdictIn(const RevBand& band, float rpm) {
    if (rpm <= band.low) return ShiftVerdict::Early;
    if (rpm < band.high) return ShiftVerdict::Perfect;
    return ShiftVerdict::Late;
}

struct ShiftBands {
    RevBand perfectShift;  // an up-shift, graded on the revs before it
    RevBand launch;        // the revs held when the countdown ends
};

constexpr ShiftBands ShiftBandsFor(float maxRpm) {
    return {{maxRpm - 1000.0f, maxRpm - 500.0f}, {maxRpm - 2800.0f, maxRpm - 1800.0f}};
}
