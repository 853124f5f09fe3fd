#include "race/sim/recorded_run.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "race/drivetrain/drag_car_controller.h"
#include "race/drivetrain/shift_event.h"

namespace driving {
namespace {

constexpr std::uint8_t kGas = 1;
constexpr std::uint8_t kGasPressed = 2;
constexpr std::uint8_t kShiftUp = 4;
constexpr std::uint8_t kShiftDown = 8;
constexpr std::uint8_t kNitro = 16;

}  // namespace

double TickSeconds(std::int32_t ticks) {
    return static_cast<double>(ticks) / engine::Time::kFrameTicksPerSecond;
}

std::optional<std::int32_t> FrameTicks(float deltaTime) {
    const double ticks =
        std::round(static_cast<double>(deltaTime) * engine::Time::kFrameTicksPerSecond);
    if (!(ticks >= 0.0 && ticks <= RecordedRun::kMaxFrameTicks)) return std::nullopt;
    const auto whole = static_cast<std::int32_t>(ticks);
    // The frame's time is kept as a float: a whole number of ticks is one
    // that comes back as the same float.
    if (static_cast<float>(TickSeconds(whole)) != deltaTime) return std::nullopt;
    return whole;
}

std::uint8_t PackControls(const DriverControls& c) {
    return static_cast<std::uint8_t>((c.gas ? kGas : 0) | (c.gasPressed ? kGasPressed : 0) |
                                     (c.shiftUp ? kShiftUp : 0) | (c.shiftDown ? kShiftDown : 0) |
                                     (c.nitro ? kNitro : 0));
}

DriverControls UnpackControls(std::uint8_t bits) {
    DriverControls c;
    c.gas = (bits & kGas) != 0;
    c.gasPressed = (bits & kGasPressed) != 0;
    c.shiftUp = (bits & kShiftUp) != 0;
    c.shiftDown = (bits & kShiftDown) != 0;
    c.nitro = (bits & kNitro) != 0;
    return c;
}

std::uint8_t RecordedRun::ControlsAt(std::int32_t step) const {
    if (changes.empty()) return 0;
    if (step < changes.front().step) return changes.front().controls & kGas;
    // The last change at or before the step.
    auto after = std::upper_bound(
        changes.begin(), changes.end(), step,
        [](std::int32_t s, const ControlsChange& change) { return s < change.step; });
    return std::prev(after)->controls;
}

bool RecordedRun::WellFormed() const {
    if (steps <= 0 || launchStep < 0 || launchStep >= steps) return false;
    if (changes.empty() || changes.size() > kMaxChanges || changes.front().step != 0) return false;
    for (std::size_t i = 0; i < changes.size(); ++i) {
        const ControlsChange& c = changes[i];
        if (c.step < 0 || c.step >= steps || (c.controls & ~kControlsMask) != 0) return false;
        if (i > 0 && (c.step <= changes[i - 1].step || c.controls == changes[i - 1].controls))
            return false;
    }
    // A step taken a hair early leaves the phase a hair below zero.
    if (!(phase >= -engine::TimeState::kEpsilon && phase < engine::Time::kFixedDeltaTime))
        return false;
    if (!(std::fabs(unstepped - phase) <= kMaxClockDrift)) return false;
    if (!(launchDelta >= 0.0f && launchDelta <= TickSeconds(kMaxFrameTicks))) return false;
    if (frames.empty() || frames.size() > kMaxFrameRuns) return false;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const FrameRun& f = frames[i];
        if (f.ticks < FrameRun::kPausedTicks || f.ticks > kMaxFrameTicks || f.count <= 0)
            return false;
        if (i > 0 && f.ticks == frames[i - 1].ticks) return false;
    }
    return true;
}

void ControlsRecorder::Awake() { car_ = GetComponent<ZK_DragCarController>(); }

void ControlsRecorder::Record(RecordedRun& run) {
    run_ = &run;
    run.changes.clear();
    run.changes.reserve(RecordedRun::kMaxChanges);
    run.frames.clear();
    run.frames.reserve(RecordedRun::kMaxFrameRuns);
    run.framesExact = true;
    run.steps = 0;
    run.launchStep = -1;
    run.startRPM = car_ ? car_->CurrnetRPM() : 1000.0f;
    launchFrame_ = -1;
    lastFrame_ = -1;
    full_ = false;
    stopped_ = false;
    framesDone_ = false;
    if (car_ && !watched_) {
        car_->OnShift.Subscribe(this, &ControlsRecorder::HandleShift);
        watched_ = car_;
    }
}

void ControlsRecorder::OnDestroy() {
    if (ZK_DragCarController* car = watched_.Get())
        car->OnShift.Unsubscribe(this, &ControlsRecorder::HandleShift);
    watched_ = nullptr;
}

void ControlsRecorder::HandleShift(const ShiftEvent& shift) {
    if (!run_ || shift.kind != ShiftEvent::Kind::Launch || launchFrame_ >= 0) return;
    // The launch comes between two steps (or inside one, whose steps left in
    // the frame run as a replay's first frame runs them): the time gone
    // toward the next step and the frame time a boost started here runs on.
    const engine::TimeState& clock = engine::World::Current().time();
    run_->phase = clock.fixedAccumulator;
    run_->unstepped = clock.time - clock.fixedTime;
    run_->launchDelta = engine::Time::DeltaTime();
    launchFrame_ = engine::Time::FrameCount();
}

void ControlsRecorder::RecordFrame() {
    if (!run_ || launchFrame_ < 0 || framesDone_) return;
    const engine::TimeState& clock = engine::World::Current().time();
    if (clock.frameCount <= launchFrame_ || clock.frameCount == lastFrame_) return;
    lastFrame_ = clock.frameCount;
    RecordedRun& run = *run_;
    std::int32_t ticks = FrameRun::kPausedTicks;
    if (clock.timeScale > 0.0f) {
        const std::optional<std::int32_t> whole = FrameTicks(clock.deltaTime);
        if (!whole) run.framesExact = false;
        ticks = whole ? *whole
                      : std::clamp(static_cast<std::int32_t>(std::lround(
                                       clock.deltaTime * engine::Time::kFrameTicksPerSecond)),
                                   0, RecordedRun::kMaxFrameTicks);
    }
    if (!run.frames.empty() && run.frames.back().ticks == ticks) {
        ++run.frames.back().count;
    } else if (run.frames.size() < RecordedRun::kMaxFrameRuns) {
        run.frames.push_back({ticks, 1});
    } else {
        full_ = stopped_ = framesDone_ = true;
    }
}

// A frame without a step is seen here.
void ControlsRecorder::Update() { RecordFrame(); }

void ControlsRecorder::FixedUpdate() {
    if (!car_ || !run_ || stopped_) return;
    // A frame with steps is recorded at its first, so the frame of the
    // finish is in the run as the step that crosses the line ends it: who
    // keeps the run at the line may look before this frame's updates.
    RecordFrame();
    if (stopped_) return;
    RecordedRun& run = *run_;
    // Runs after the car's own step: what it took is what it acted on.
    const std::uint8_t bits = PackControls(car_->TakenControls());
    if (run.changes.empty() || run.changes.back().controls != bits) {
        if (run.changes.size() >= RecordedRun::kMaxChanges) {
            full_ = stopped_ = true;
            return;
        }
        run.changes.push_back({run.steps, bits});
    }
    if (run.launchStep < 0 && car_->IsLaunched()) {
        run.launchStep = run.steps;
        run.launchLead = engine::Time::FixedTime() - car_->LaunchTime();
    }
    ++run.steps;
    // The step that crossed the line is the run's last, its frame the last
    // frame.
    if (car_->FinishTime() != 0.0f) stopped_ = framesDone_ = true;
}

void ReplayDriver::Awake() { car_ = GetComponent<ZK_DragCarController>(); }

void ReplayDriver::Play(const RecordedRun& run, std::int32_t launchAt) {
    run_ = &run;
    shift_ = run.launchStep - launchAt;
    step_ = 0;
    if (!car_) return;
    car_->SetCurrnetRPM(run.startRPM);
    // The idle steps the line is too short for, as the car's step runs them.
    for (std::int32_t r = 0; r < shift_ && r < run.launchStep; ++r) {
        car_->controls = UnpackControls(run.ControlsAt(r));
        car_->TakeControls();
        car_->IdleCarBehaviour();
        car_->SetCurrnetRPM(std::clamp(car_->CurrnetRPM(), 800.0f, car_->MaxRPM));
    }
    Write();
}

void ReplayDriver::Write() {
    if (!car_ || !run_) return;
    car_->controls =
        Recorded() < 0 ? DriverControls{} : UnpackControls(run_->ControlsAt(Recorded()));
}

void ReplayDriver::FixedUpdate() {
    if (car_ && run_ && Recorded() < 0) car_->SetCurrnetRPM(run_->startRPM);
    if (car_ && !launched_ && car_->IsLaunched()) {
        launched_ = true;
        lead_ = engine::Time::FixedTime() - car_->LaunchTime();
    }
    // The car has taken this step's controls; the next step's go in now.
    ++step_;
    Write();
}

}  // namespace driving
