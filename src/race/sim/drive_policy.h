#pragma once
// The decision rule of a scripted player: given what the driver sees of the
// car, whether the gas is down and whether to shift up or fire the nitro
// now. One rule serves the balance tool's driver (which works the car
// directly, once per physics step) and the script driver's `drive` (which
// works the on-screen controls, once per frame), so both mean the same by a
// strategy.

#include "race/drivetrain/shift_band.h"
#include "race/sim/scripted_driver.h"

class ZK_DragCarController;

namespace driving {

struct CarReading {
    bool launched = false;
    float rpm = 0.0f;
    int gear = 0;
    int gearCount = 0;
    bool boosted = false;   // the perfect-shift boost is running
    bool hasNitro = false;  // a nitro part, or the tutorial's free nitro
    bool nitroUsed = false;
    RevBand perfectBand;  // the car's perfect up-shift band

    static CarReading Of(const ZK_DragCarController& car);
};

struct DriveDecision {
    bool gas = false;
    bool shiftUp = false;
    bool nitro = false;
};

DriveDecision Decide(const Strategy& strategy, const CarReading& car);

}  // namespace driving
