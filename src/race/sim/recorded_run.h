#pragma once
// A run kept as what its driver did: the car as it was set up, the track,
// the build that raced it, and the driver controls the car took in every
// physics step, stored as changes only (a step index and the controls from
// that step on). The simulation is deterministic, so the controls are the
// run: replayed into the same car they give the same time and the same
// slip, bit for bit.
//
// The recorder sits on the car and reads what the car's step took; the
// replay driver sits on a car and writes the recorded controls into its
// controls record before each step. Steps are counted from the car's first
// step; the launch step ties the two together, so a run recorded on a line
// longer or shorter than the replay's still launches in the same step.
//
// The perfect-shift boost and the nitro run once a frame on the frame's
// time, so a launched race depends on its frames as well as its steps: the
// run keeps the frame time current at the launch, where the launch fell
// between two steps, and the length of every frame from there to the
// finish in whole frame ticks. A replay that steps its world with those
// frames from that phase reaches the line in the recorded step.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "race/drivetrain/driver_controls.h"

class ZK_DragCarController;
struct ShiftEvent;

namespace driving {

// The controls of one step in a byte: gas, gas pressed, shift up, shift
// down, nitro, from the lowest bit up.
std::uint8_t PackControls(const DriverControls& controls);
DriverControls UnpackControls(std::uint8_t bits);
inline constexpr std::uint8_t kControlsMask = 0x1f;

struct ControlsChange {
    std::int32_t step = 0;
    std::uint8_t controls = 0;

    bool operator==(const ControlsChange&) const = default;
};

// Frames of one length in a row; a frame with its time stopped (a pause)
// has kPausedTicks.
struct FrameRun {
    static constexpr std::int32_t kPausedTicks = -1;

    std::int32_t ticks = 0;
    std::int32_t count = 0;

    bool operator==(const FrameRun&) const = default;
};

// A frame's game time in whole frame ticks (nullopt for a time that is
// none), and a number of ticks in seconds as the window hands them over.
std::optional<std::int32_t> FrameTicks(float deltaTime);
double TickSeconds(std::int32_t ticks);

struct RunCar {
    static constexpr int kPartCount = 7;

    std::string id;
    // Upgrade level of each part, by part type: -1 as sold.
    std::array<int, kPartCount> levels{-1, -1, -1, -1, -1, -1, -1};

    bool operator==(const RunCar&) const = default;
};

struct RecordedRun {
    // Far more than a run's changes: a shift is two, the gas a few more.
    static constexpr std::size_t kMaxChanges = 4096;
    // A window's frames vary, but rarely every frame for long.
    static constexpr std::size_t kMaxFrameRuns = 4096;
    // The game time runs ahead of the last step by the step accumulator but
    // for the rounding of a long session's frames, which stays far below
    // this. The race's times count on it, so a run whose two differ by more
    // is no run the game raced.
    static constexpr double kMaxClockDrift = 0.001;
    // The longest frame the engine runs, in ticks.
    static constexpr std::int32_t kMaxFrameTicks = 80;

    RunCar car;
    std::string track;  // the race scene's name
    std::string build;  // the game's build that raced it
    std::vector<ControlsChange> changes;
    std::int32_t steps = 0;        // physics steps recorded
    std::int32_t launchStep = -1;  // the first step the car ran launched; -1: never
    // The engine's revs before the first recorded step: before the launch
    // the controls only move the revs, from wherever they stood.
    float startRPM = 1000.0f;
    // Seconds from the launch to the first launched step: a race scene
    // launches at a frame, between two steps, and its time counts from there.
    float launchLead = 0.0f;
    // The world's clock at the launch: the time toward the next step
    // already gone, how far the game time ran ahead of the last step's (what
    // the race's times count from), and the frame time the launch's boost
    // started on.
    double phase = 0.0;
    double unstepped = 0.0;
    float launchDelta = 0.0f;
    // Every frame after the launch's, to the frame of the finish.
    std::vector<FrameRun> frames;
    // A frame that was no whole number of ticks (a tool's odd frame) is
    // kept as the nearest; a replay of such a run may not match.
    bool framesExact = true;
    // The run as raced: crossed the line, and the time from launch to line.
    bool finished = false;
    float time = 0.0f;

    // The controls the car took in `step`; before the first recorded step
    // the first step's pedal without any press.
    std::uint8_t ControlsAt(std::int32_t step) const;
    // Steps in order, inside [0, steps), each a change from the one before,
    // a launch inside the steps, frames of a length the engine runs and a
    // phase inside a step; what a replay may rely on.
    bool WellFormed() const;

    bool operator==(const RecordedRun&) const = default;
};

// Records the controls the car takes each step into `run`; room for the
// changes is made before the first step, so recording never allocates. A
// run with more changes than kMaxChanges stops recording (and is Full).
// The frames from the launch on are recorded the same way; a run with more
// frame runs than kMaxFrameRuns is Full as well.
class ControlsRecorder : public engine::Component {
  public:
    void Record(RecordedRun& run);
    bool Full() const { return full_; }

    void Awake() override;
    void FixedUpdate() override;
    void Update() override;
    void OnDestroy() override;
    const char* TypeName() const override { return "ControlsRecorder"; }

  private:
    void HandleShift(const ShiftEvent& shift);
    void RecordFrame();

    ZK_DragCarController* car_ = nullptr;
    RecordedRun* run_ = nullptr;
    engine::Ref<ZK_DragCarController> watched_;  // whose shifts are heard
    std::int64_t launchFrame_ = -1;              // the frame the car launched in; -1: not yet
    std::int64_t lastFrame_ = -1;                // the last frame recorded
    bool full_ = false;
    bool stopped_ = false;
    bool framesDone_ = false;
};

// Drives its car with a recorded run. `launchAt` is the step (counted from
// this car's first) in which this car will first run launched: the
// recording is shifted so its own launch step falls there. A recording
// that stood on the line longer than this car will has its first idle
// steps run at once, by the drivetrain's own idle step; one that stood
// there shorter keeps this car's revs where the recording began until it
// begins. Either way the car reaches the launch as the recorded car did.
class ReplayDriver : public engine::Component {
  public:
    void Play(const RecordedRun& run, std::int32_t launchAt);
    // This car's own lead from its launch to its first launched step.
    float LaunchLead() const { return lead_; }

    void Awake() override;
    void FixedUpdate() override;
    const char* TypeName() const override { return "ReplayDriver"; }

  private:
    void Write();
    std::int32_t Recorded() const { return step_ + shift_; }

    ZK_DragCarController* car_ = nullptr;
    const RecordedRun* run_ = nullptr;
    std::int32_t shift_ = 0;  // recorded step = own step + shift_
    std::int32_t step_ = 0;   // the step the controls are written for
    float lead_ = 0.0f;
    bool launched_ = false;
};

}  // namespace driving
