#include "race/sim/drive_policy.h"

#include "race/drivetrain/drag_car_controller.h"

namespace driving {

CarReading CarReading::Of(const ZK_DragCarController& car) {
    CarReading r;
    r.launched = car.IsLaunched();
    r.rpm = car.CurrnetRPM();
    r.gear = car.CurrentGear();
    r.gearCount = static_cast<int>(car.Gears.size());
    r.boosted = car.boosted;
    r.hasNitro = car.NitroLevel >= 0 || car.Context().tutorialRace;
    r.nitroUsed = car.nitroUsed;
    r.perfectBand = car.Bands().perfectShift;
    return r;
}

DriveDecision Decide(const Strategy& strategy, const CarReading& car) {
    DriveDecision d;
    if (!car.launched) {
        // The held gas settles at the limit less 1300; the perfect hold works
        // the pedal as the opponent's driver does, round the window's middle.
        d.gas = strategy.launch == Strategy::Launch::HeldGas || car.rpm <= strategy.launchHold;
        return d;
    }
    // Once launched the drivetrain no longer reads the pedal; it stays down
    // as a player's foot would.
    d.gas = true;
    if (strategy.nitro && car.hasNitro && !car.nitroUsed && car.gear >= strategy.nitroGear) {
        // On entering the strategy's gear, or from there once the
        // perfect-shift boost is over, for a driver who wants the two apart.
        d.nitro = !strategy.nitroAfterBoost || !car.boosted;
    }
    if (car.gear >= car.gearCount || strategy.neverShift) return d;
    float shiftAt = car.gear == strategy.offShiftGear ? strategy.offShiftRPM : strategy.shiftRPM;
    if (car.gear == strategy.probeGear) shiftAt = car.perfectBand.high;
    d.shiftUp = car.rpm >= shiftAt;
    return d;
}

}  // namespace driving
