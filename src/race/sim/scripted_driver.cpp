/*
 * Turns a named strategy into controls, one physics step at a time, and logs what the car did.
 * Each step reads the car's state once, lets `Decide` judge it against the strategy, then writes
 * gas before the launch, or nitro and up-shifts after it. The launched steps also keep the gear
 * records and the tyre and speed log, with times counted from the launch. The factories only fill
 * in data, so the stepping code tests the strategy's fields and not its name.
 */
#include "race/sim/scripted_driver.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/wheel_collider.h"
#include "race/drivetrain/drag_car_controller.h"
#include "race/sim/drive_policy.h"

namespace driving {

Strategy Strategy::Perfect(bool nitro) {
    Strategy s;
    s.name = nitro ? "perfect+nitro" : "perfect";
    s.nitro = nitro;
    return s;
}

Strategy Strategy::Good(bool nitro) {
    Strategy s;
    s.name = nitro ? "good+nitro" : "good";
    s.offShiftGear = 1;
    s.offShiftRPM = kEarlyShift;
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

Strategy Strategy::AverageLate(bool nitro) {
    Strategy s = Average(nitro);
    s.name = nitro ? "average-late+nitro" : "average-late";
    s.shiftRPM = kLateShift;
    return s;
}

Strategy Strategy::HeldGasLaunch() {
    Strategy s;
    s.name = "held-gas launch";
    s.launch = Launch::HeldGas;
    return s;
}

Strategy Strategy::Idle() {
    Strategy s;
    s.name = "idle";
    s.launch = Launch::HeldGas;
    s.neverShift = true;
    return s;
}

bool Strategy::FromName(const std::string& name, Strategy& out) {
    if (name == "idle") {
        out = Idle();
        return true;
    }
    const std::string suffix = "+nitro";
    // The strict size test leaves a bare "+nitro" whole, to be refused below as an unknown name.
    // "good+nitro" has 10 characters and is compared from index 4, leaving "good". "idle+nitro" is
    // refused too, since "idle" is matched only as a full name, and a refusal leaves `out`
    // untouched.
    const bool nitro = name.size() > suffix.size() &&
                       name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
    const std::string base = nitro ? name.substr(0, name.size() - suffix.size()) : name;
    if (base == "perfect") {
        out = Perfect(nitro);
    } else if (base == "good") {
        out = Good(nitro);
    } else if (base == "average") {
        out = Average(nitro);
    } else if (base == "average-late") {
        out = AverageLate(nitro);
    } else {
        return false;
    }
    return true;
}

float ScriptedDriver::BandCrossing(int gear) const {
    for (const GearRecord& g : gears) {
        if (g.gear != gear) continue;
        // A gear shifted at 6450 in a band of 6300 to 6800 never gets its `bandLeftAt`, so it has
        // no crossing to report.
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
    const CarReading reading = CarReading::Of(car);
    const DriveDecision decision = Decide(strategy, reading);
    if (!reading.launched) {
        car.controls.gas = decision.gas;
        return;
    }
    const float t = engine::Time::GameTime() - car.LaunchTime();
    const float rpm = reading.rpm;
    const int gear = reading.gear;
    // No gear is recorded before the launch, so an empty list marks the first launched step; this
    // must come before the push below.
    if (gears.empty()) launchRPM = car.LaunchRMP();
    if (gears.empty() || gears.back().gear != gear) {
        // One gear's end is the next one's start, so the spans meet without a gap, and the gear
        // held last keeps -1.
        if (!gears.empty()) gears.back().leftAt = t;
        gears.push_back(GearRecord{gear, t});
    }
    // The drivetrain takes a press at the start of the step after it, before
    // this driver looks again: the step it fired in is the first that shows it.
    if (car.nitroUsed && nitroFiredAt < 0.0f) nitroFiredAt = t;
    if (decision.nitro && nitroFiredAt < 0.0f) car.controls.nitro = true;
    // Taken after the push, which may move the records in memory.
    GearRecord& current = gears.back();
    if (rpm > reading.perfectBand.low && current.bandEnteredAt < 0.0f) current.bandEnteredAt = t;
    if (rpm >= reading.perfectBand.high && current.bandLeftAt < 0.0f) current.bandLeftAt = t;
    Watch(car, t);
    bool shiftUp = decision.shiftUp;
    if (strategy.cueReaction >= 0.0f) {
        cue_.Step(rpm, gear, engine::Time::FixedDeltaTime(), reading.perfectBand,
                  gear < reading.gearCount);
        if (cue_.JustFilled()) cueShiftAt_ = t + strategy.cueReaction;
        // The cue replaces the decision's own shift. The small tolerance keeps float rounding from
        // delaying a due shift by a whole step: one due at 3.2 s still goes at 3.19995.
        shiftUp = cueShiftAt_ >= 0.0f && t >= cueShiftAt_ - 1e-4f;
        if (shiftUp) cueShiftAt_ = -1.0f;
    }
    if (shiftUp) {
        current.shiftRPM = rpm;
        // With six gears, the shift from 4 to 5 counts (5 < 6) and the one from 5 to 6 does not.
        if (gear + 1 < reading.gearCount) ++log.gradedShifts;
        car.controls.shiftUp = true;
    }
}

void ScriptedDriver::Watch(const ZK_DragCarController& car, float t) {
    // A `Speed()` of 50 gives 27.8 m/s, which is 100 km/h.
    const float metresPerSecond = car.Speed() / 1.8f;
    if (car.FinishTime() != 0.0f) {
        if (log.trapSpeed == 0.0f) log.trapSpeed = metresPerSecond * 3.6f;
        return;
    }
    if (log.time100 < 0.0f && metresPerSecond * 3.6f >= 100.0f) log.time100 = t;
    // Resizing fills only new entries with -1, so stretches already running survive from step to
    // step.
    spinSince_.resize(car.Wheels.size(), -1.0f);
    for (std::size_t i = 0; i < car.Wheels.size(); ++i) {
        const float slip = std::abs(car.Wheels[i]->forwardSlip());
        if (slip > log.maxSlip) log.maxSlip = slip;
        if (slip <= DriveLog::kSpinSlip) {
            spinSince_[i] = -1.0f;
            continue;
        }
        if (spinSince_[i] < 0.0f) spinSince_[i] = t;
        // A stretch counts from the step it began to the step it was last seen.
        const float stretch = t - spinSince_[i] + engine::Time::FixedDeltaTime();
        if (stretch > log.longestSpin) {
            log.longestSpin = stretch;
            log.spinningWheel = static_cast<int>(i);
        }
    }
}

}  // namespace driving
