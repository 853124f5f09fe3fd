#pragma once
// How near the perfect band the revs are, in time rather than in revs. A
// light at fixed revs comes on early in a slow gear and too late in a fast
// one, where the band goes by in a few tenths; this gauge fills from how
// fast the revs are climbing, so it is full about the same moment before
// the band in every gear of every car. The dashboard shows it, and a
// scripted driver can follow it the way a player does.

#include <cstdint>

#include "race/drivetrain/shift_band.h"

class ShiftCueGauge {
  public:
    // Full this long before the revs reach the aim point, filling for this
    // long before that.
    static constexpr float kLeadSeconds = 0.2f;
    static constexpr float kFillSeconds = 0.6f;
    // The aim point's place in the band, from its bottom edge: a shift a
    // reaction time after the gauge fills lands early in the band and
    // leaves room for a slow hand.
    static constexpr float kAimShare = 0.25f;
    // The share of each step's rate reading taken in: enough smoothing that
    // one uneven physics step does not make the gauge flicker.
    static constexpr float kSmoothing = 0.35f;

    // The fill for revs rising at `revsPerSecond` towards `band`: 0 when
    // they fall or have passed the band, 1 from the aim point on.
    static float FillFor(float rpm, float revsPerSecond, const RevBand& band);
    static constexpr float AimPoint(const RevBand& band) {
        return band.low + (band.high - band.low) * kAimShare;
    }

    // One physics step of a launched car in `gear`. A shift starts the gauge
    // over; `graded` false (the top gear) keeps it empty.
    void Step(float rpm, std::int32_t gear, float dt, const RevBand& band, bool graded);
    void Reset();

    float Fill() const { return fill_; }
    // True in the one step the gauge became full, at most once per gear.
    bool JustFilled() const { return justFilled_; }

  private:
    std::int32_t gear_ = -1;
    float lastRpm_ = 0.0f;
    float rate_ = 0.0f;
    float fill_ = 0.0f;
    bool filledInGear_ = false;
    bool justFilled_ = false;
};
