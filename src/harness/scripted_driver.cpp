/*
 * Plays the player's side of a race from a fixed Strategy. On each physics step the driver reads
 * the revs: before the launch it only works the gas, afterwards it notes gear changes and band
 * times, fires the nitro and shifts up. The records are written before the shift decision, so each
 * gear's entry is complete when the gear is left.
 */
#include "harness/scripted_driver.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "race/drivetrain/drag_car_controller.h"

namespace harness {

Strategy Strategy::Perfect(bool nitro) {
    Strategy s;
    s.name = nitro ? "perfect+nitro" : "perfect";
    s.nitro = nitro;
    return s;
}

Strategy Strategy::Good(bool nitro) {
    Strategy s;
    s.name = nitro ? "good+nitro" : "good";
    // Only the shift out of first goes at 6100; later ones keep the default 6450.
    s.earlyShiftGear = 1;
    s.nitro = nitro;
    return s;
}

Strategy Strategy::Average(bool nitro) {
    Strategy s;
    s.name = nitro ? "average+nitro" : "average";
    s.launch = Launch::HeldGas;
    s.shiftRPM = kEarlyShift;
    s.nitro = nitro;
    return s;
}

Strategy Strategy::HeldGasLaunch() {
    Strategy s;
    s.name = "held-gas launch";
    s.launch = Launch::HeldGas;
    return s;
}

// Revs that enter the band at 3.0 s and reach its top at 3.4 s give 0.4. A gear never reached also
// gives -1.
float ScriptedDriver::BandCrossing(int gear) const {
    for (const GearRecord& g : gears) {
        if (g.gear != gear) continue;
        if (g.bandEnteredAt < 0.0f || g.bandLeftAt < 0.0f) return -1.0f;
        return g.bandLeftAt - g.bandEnteredAt;
    }
    return -1.0f;
}

void ScriptedDriver::Awake() { car_ = GetComponent<ZK_DragCarController>(); }

void ScriptedDriver::FixedUpdate() {
    if (car_) Drive(*car_);
}

void ScriptedDriver::Drive(ZK_DragCarController& car) {
    const float rpm = car.CurrnetRPM();
    if (!car.IsLaunched()) {
        // The held gas settles at the limit less 1300; the perfect hold works
        // the pedal as the opponent's driver does, round the window's middle.
        if (strategy.launch == Strategy::Launch::HeldGas || rpm <= Strategy::kPerfectLaunchHold) {
            car.StepOnGas();
        } else {
            car.ReleaseGas();
        }
        return;
    }
    const float t = engine::Time::GameTime() - car.LaunchTime();
    const int gear = car.CurrentGear();
    // An empty list marks the first step after the launch, the one time the launch revs are taken.
    if (gears.empty()) launchRPM = car.LaunchRMP();
    if (gears.empty() || gears.back().gear != gear) {
        if (!gears.empty()) gears.back().leftAt = t;
        gears.push_back(GearRecord{gear, t});
        // This is tried only on the step that enters second gear, and the time is kept only if the
        // car took the nitro.
        if (gear == 2 && strategy.nitro && !strategy.nitroAfterBoost && nitroFiredAt < 0.0f) {
            car.Nitro();
            if (car.nitroUsed) nitroFiredAt = t;
        }
    }
    // Unlike the case above, this is tried again on each step until the nitro is used.
    if (strategy.nitro && strategy.nitroAfterBoost && gear >= 2 && !car.boosted &&
        nitroFiredAt < 0.0f) {
        car.Nitro();
        if (car.nitroUsed) nitroFiredAt = t;
    }
    GearRecord& current = gears.back();
    if (rpm > Strategy::kBandLow && current.bandEnteredAt < 0.0f) current.bandEnteredAt = t;
    if (rpm >= Strategy::kBandHigh && current.bandLeftAt < 0.0f) current.bandLeftAt = t;

    // The top gear has nothing to shift into: with six gears, gear 6 stops here.
    if (gear >= static_cast<int>(car.Gears.size())) return;
    float shiftAt = gear == strategy.earlyShiftGear ? Strategy::kEarlyShift : strategy.shiftRPM;
    // The probe wins over an early shift. Its threshold equals the band's top, which was recorded
    // just above, so the crossing is complete before the shift.
    if (gear == strategy.probeGear) shiftAt = Strategy::kBandHigh;
    if (rpm >= shiftAt) {
        current.shiftRPM = rpm;
        car.ShiftUp();
    }
}

}  // namespace harness
