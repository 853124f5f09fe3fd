/*
 * Estimates how fast the revs climb from successive physics steps and turns the time left to the
 * aim point into a fill. The rate and the full mark belong to one gear.
 */
#include "race/drivetrain/shift_cue_gauge.h"

#include <algorithm>

float ShiftCueGauge::FillFor(float rpm, float revsPerSecond, const RevBand& band) {
    if (rpm >= band.high) return 0.0f;
    const float aim = AimPoint(band);
    if (rpm >= aim) return 1.0f;
    if (revsPerSecond <= 0.0f) return 0.0f;
    const float secondsToAim = (aim - rpm) / revsPerSecond;
    // At 2000 rev/s with the aim 1000 revs away, 0.5 s remain: 1 - (0.5 - 0.2) / 0.6 = 0.5.
    return std::clamp(1.0f - (secondsToAim - kLeadSeconds) / kFillSeconds, 0.0f, 1.0f);
}

void ShiftCueGauge::Step(float rpm, std::int32_t gear, float dt, const RevBand& band, bool graded) {
    justFilled_ = false;
    if (gear != gear_) {
        // The revs jump down with a shift: a rate across it means nothing.
        gear_ = gear;
        lastRpm_ = rpm;
        rate_ = 0.0f;
        fill_ = 0.0f;
        filledInGear_ = false;
        return;
    }
    if (dt > 0.0f) rate_ += ((rpm - lastRpm_) / dt - rate_) * kSmoothing;
    lastRpm_ = rpm;
    fill_ = graded ? FillFor(rpm, rate_, band) : 0.0f;
    // Revs that dip and refill the gauge signal nothing more until the gear changes.
    if (fill_ >= 1.0f && !filledInGear_) {
        filledInGear_ = true;
        justFilled_ = true;
    }
}

void ShiftCueGauge::Reset() { *this = ShiftCueGauge{}; }
