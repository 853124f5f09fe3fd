#pragma once
// The balance tool's player: drives a car by a fixed strategy, one decision
// per physics step (as the opponent's driver does), and records what a
// person at the wheel would notice: the launch revs, each gear's span and
// how long the revs take to cross the perfect band.

#include <string>
#include <vector>

#include "engine/core/component.h"

class ZK_DragCarController;

namespace harness {

struct Strategy {
    enum class Launch { Perfect, HeldGas };

    // Engine speeds with the 7300 limit every car runs with.
    static constexpr float kPerfectLaunchHold = 5000.0f;  // inside 4500..5500
    static constexpr float kPerfectShift = 6450.0f;       // in 6300..6800, as the opponent shifts
    static constexpr float kEarlyShift = 6100.0f;         // the limit less 1200
    static constexpr float kBandLow = 6300.0f;
    static constexpr float kBandHigh = 6800.0f;

    const char* name = "perfect";
    Launch launch = Launch::Perfect;
    float shiftRPM = kPerfectShift;
    // The up-shift out of this gear goes at kEarlyShift (0: none).
    int earlyShiftGear = 0;
    bool nitro = false;
    // Fire the nitro as soon as the perfect-shift boost has run out instead
    // of on entering second gear: the boost hides the nitro while it runs.
    bool nitroAfterBoost = false;
    // Probe: in this gear the revs run on through the whole band before the
    // shift (0: none), so its crossing time can be measured.
    int probeGear = 0;
    // Keeps first gear to the line: the idle strategy.
    bool neverShift = false;

    static Strategy Perfect(bool nitro);
    // Perfect launch, the shift out of first gear early, the rest perfect.
    static Strategy Good(bool nitro);
    // Launch from the held gas (6000), every shift at the limit less 1200.
    static Strategy Average(bool nitro);
    // The held-gas launch with perfect shifts: what the launch alone costs.
    static Strategy HeldGasLaunch();
    // The gas held down from the first press, never a shift.
    static Strategy Idle();
    // "perfect", "good", "average" or "idle", each with "+nitro" but idle;
    // false for any other name.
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

class ScriptedDriver : public engine::Component {
  public:
    Strategy strategy;

    float launchRPM = 0.0f;
    float nitroFiredAt = -1.0f;
    std::vector<GearRecord> gears;

    // Seconds the revs took from the bottom to the top of the band in `gear`,
    // or -1 when they did not cross it whole.
    float BandCrossing(int gear) const;

    void Awake() override;
    void FixedUpdate() override;
    const char* TypeName() const override { return "ScriptedDriver"; }

  private:
    void Drive(ZK_DragCarController& car);

    ZK_DragCarController* car_ = nullptr;
};

}  // namespace harness
