#pragma once
// The balance tool's player: drives a car by a fixed strategy, one decision
// per physics step (as the opponent's driver does), and records what a
// person at the wheel would notice: the launch revs, each gear's span and
// how long the revs take to cross the perfect band.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "race/drivetrain/shift_cue_gauge.h"

class ZK_DragCarController;

namespace driving {

struct Strategy {
    enum class Launch { Perfect, HeldGas };

    // Engine speeds with the 7300 limit every car runs with.
    static constexpr float kPerfectLaunchHold = 5000.0f;  // inside 4500..5500
    static constexpr float kPerfectShift = 6450.0f;       // in 6300..6800, as the opponent shifts
    static constexpr float kEarlyShift = 6100.0f;         // the limit less 1200
    // A shift made plainly off the band, either side: what one missed shift costs.
    static constexpr float kLateShift = 7250.0f;
    static constexpr float kLowShift = 6000.0f;

    const char* name = "perfect";
    Launch launch = Launch::Perfect;
    // Revs the perfect launch holds the pedal round (the balance tool sweeps it).
    float launchHold = kPerfectLaunchHold;
    float shiftRPM = kPerfectShift;
    // The up-shift out of this gear goes at offShiftRPM instead (0: none).
    int offShiftGear = 0;
    float offShiftRPM = kEarlyShift;
    bool nitro = false;
    // The nitro goes on entering this gear (1: at the launch)...
    int nitroGear = 2;
    // ...or, from that gear on, once the perfect-shift boost has run out:
    // the nitro then burns on its own.
    bool nitroAfterBoost = false;
    // Probe: in this gear the revs run on through the whole band before the
    // shift (0: none), so its crossing time can be measured.
    int probeGear = 0;
    // Keeps first gear to the line: the idle strategy.
    bool neverShift = false;
    // Shifts up this long after the dashboard's shift cue fills, the revs
    // unread, as a player who watches the cue does (< 0: by the revs).
    float cueReaction = -1.0f;

    static Strategy Perfect(bool nitro);
    // Perfect launch, the shift out of first gear early, the rest perfect.
    static Strategy Good(bool nitro);
    // Launch from the held gas (6000), every shift at the limit less 1200.
    static Strategy Average(bool nitro);
    // Launch from the held gas, every shift late (kLateShift).
    static Strategy AverageLate(bool nitro);
    // The held-gas launch with perfect shifts: what the launch alone costs.
    static Strategy HeldGasLaunch();
    // The gas held down from the first press, never a shift.
    static Strategy Idle();
    // "perfect", "good", "average", "average-late" or "idle", each with
    // "+nitro" but idle; false for any other name.
    static bool FromName(const std::string& name, Strategy& out);
};

struct GearRecord {
    int gear = 0;
    float enteredAt = 0.0f;  // seconds after launch
    float leftAt = -1.0f;    // -1: still in it at the line
    float bandEnteredAt = -1.0f;
    float bandLeftAt = -1.0f;  // the revs reached the top of the band
    float shiftRPM = 0.0f;     // revs when the shift out of it was pressed
};

// What the driver saw of the tyres and the speed over one race.
struct DriveLog {
    // The longest stretch any driven wheel spent past kSpinSlip, in seconds,
    // and the highest slip seen.
    float longestSpin = 0.0f;
    float maxSlip = 0.0f;
    int spinningWheel = -1;  // index into the drivetrain's wheels, -1: none
    // Seconds from the launch to 100 km/h (27.8 m/s), -1 if never.
    float time100 = -1.0f;
    // Speed in km/h in the first step after the line, 0 before.
    float trapSpeed = 0.0f;
    // Up-shifts that earned a verdict (every one but the one into the top gear).
    int gradedShifts = 0;

    static constexpr float kSpinSlip = 0.5f;
};

class ScriptedDriver : public engine::Component {
  public:
    Strategy strategy;

    float launchRPM = 0.0f;
    float nitroFiredAt = -1.0f;
    std::vector<GearRecord> gears;
    DriveLog log;

    // Seconds the revs took from the bottom to the top of the band in `gear`,
    // or -1 when they did not cross it whole.
    float BandCrossing(int gear) const;

    void Awake() override;
    void FixedUpdate() override;
    const char* TypeName() const override { return "ScriptedDriver"; }

  private:
    void Drive(ZK_DragCarController& car);
    void Watch(const ZK_DragCarController& car, float t);

    ZK_DragCarController* car_ = nullptr;
    std::vector<float> spinSince_;
    ShiftCueGauge cue_;
    float cueShiftAt_ = -1.0f;
};

}  // namespace driving
