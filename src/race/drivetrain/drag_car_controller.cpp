#include "race/drivetrain/drag_car_controller.h"

#include <algorithm>
#include <string>
#include <utility>

#include "data/data_manager.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "race/assembly/visual_wheel.h"
#include "race/flow/race_timer.h"

namespace {

// Empties a curve but keeps its storage, so the rebuild at the end of every
// boost does not touch the heap in the middle of a race.
void ClearCurve(engine::AnimationCurve& curve) {
    while (curve.Length() > 0) curve.RemoveKey(curve.Length() - 1);
}

// Seconds of a boost after the last perfect verdict.
constexpr float kBoostSeconds = 4.0f;
// Joins the torque before the gear ratio is applied, so in a gear of 8.6 it adds 86.
constexpr float kNitroShare = 10.0f;

}  // namespace

// ---------------------------------------------------------------- creation

void ZK_DragCarController::Awake() {
    nitroUsed = false;
    _visualWheels = gameObject()->GetComponentsInChildren<ZK_VisualWheel>(true);
    MaxRPM = kRaceMaxRPM;
    rigidbody_ = GetComponent<engine::Rigidbody>();
    if (!rigidbody_ || !COM || Wheels.empty() || Gears.empty()) {
        // Not a valid car model; switched off so it cannot take a race down with it.
        engine::Log::Error("RACE: car model '" + Name() +
                           "' needs a rigid body, COM, driven wheels and gears");
        SetEnabled(false);
        return;
    }
    rigidbody_->centerOfMass = COM->LocalPosition();
    VelocityPerGear.assign(Gears.size(), UNDEFINED);
    SetupCarPower(Multiplayer);
    SetupAudio();
}

void ZK_DragCarController::SetupAudio() {
    if (carType == CarType::Bot) return;
    if (DataManager::Instance && DataManager::Instance->audioMixer) {
        auto groups = DataManager::Instance->audioMixer->FindMatchingGroups("SFX");
        if (!groups.empty()) SFX = groups.front();
    }
    // The member engine does not hide the engine namespace: before :: C++ looks up only namespaces
    // and types.
    engine = AddEngineSound("Audio/Engine");
    turbo = AddEngineSound("Audio/Turbo");
}

engine::AudioSource* ZK_DragCarController::AddEngineSound(const char* clipPath) {
    auto* source = gameObject()->AddComponent<engine::AudioSource>();
    source->clip = engine::Resources::Load<engine::AudioClip>(clipPath);
    source->loop = true;
    source->outputAudioMixerGroup = SFX;
    source->spatialBlend = 0.5f;
    source->rolloffMode = engine::AudioRolloffMode::Linear;
    source->maxDistance = 25.0f;
    source->SetVolume(0.0f);
    // Added while the car wakes, the source may not be enabled yet; it then
    // starts as soon as it is.
    source->playOnAwake = true;
    source->Play();
    return source;
}

// ---------------------------------------------------------------- power model

void ZK_DragCarController::UpdatePowerCurve() {
    // PowerCurve has to be finished before the last three torque keys, two of which come from its
    // value at 5252 rpm, where horsepower and pound-foot torque are numerically equal. With a
    // MaxTorque of 280 the key at 1000 rpm is 168.
    ClearCurve(TorgueCureve);
    TorgueCureve.AddKey(0.0f, 0.0f);
    TorgueCureve.AddKey(static_cast<float>(Torgue.RPM), Torgue.MaxTorque);
    ClearCurve(PowerCurve);
    PowerCurve.AddKey(0.0f, 0.0f);
    PowerCurve.AddKey(static_cast<float>(Horsepower.RPM), Horsepower.MaxHorsepower);
    const float c = PowerCurve.Evaluate(5252.0f);
    TorgueCureve.AddKey(5252.0f, c);
    TorgueCureve.AddKey(1000.0f, 0.6f * Torgue.MaxTorque);
    TorgueCureve.AddKey(8000.0f, c / 1.5f);
}

// Scales the current maxima in place, so repeated calls compound: Awake passes Multiplayer once
// and Launch passes 1. The saved horsepower is what the end of a perfect-shift boost restores.
void ZK_DragCarController::SetupCarPower(float multiplayer) {
    Torgue.MaxTorque *= multiplayer;
    Horsepower.MaxHorsepower *= multiplayer;
    basicMaxHorsePower_ = Horsepower.MaxHorsepower;
    UpdatePowerCurve();
}

// A gear outside the list yields no torque. With 280 from the curve, a boost of 4 and a ratio of
// 8.6, the result is 284 * 8.6 = 2442.4.
float ZK_DragCarController::GetTorgue(float rmp, std::int32_t gear) const {
    if (gear < 1 || gear > static_cast<std::int32_t>(Gears.size())) return 0.0f;
    return (TorgueCureve.Evaluate(rmp) + boostValue) * Gears[static_cast<std::size_t>(gear - 1)];
}

float ZK_DragCarController::CurrentTorgue() const {
    float rpm = _CurrnetRPM;
    // In first gear the launch revs act as a floor: launched at 5500, the car gets the torque of
    // 5500 even while the wheels hold the revs near 1000.
    if (_CurrentGear == 1 && rpm < _LaunchRMP) rpm = _LaunchRMP;
    return GetTorgue(rpm, _CurrentGear);
}

float ZK_DragCarController::CurrentGearRatio() const {
    if (_CurrentGear < 1 || _CurrentGear > static_cast<std::int32_t>(Gears.size())) return 0.0f;
    return Gears[static_cast<std::size_t>(_CurrentGear - 1)];
}

// ---------------------------------------------------------------- physics step

void ZK_DragCarController::FixedUpdate() {
    TakeControls();
    if (_IsLaunched) {
        LaunchedCarBehaviour();
    } else {
        IdleCarBehaviour();
    }
    _CurrnetRPM = engine::Clamp(_CurrnetRPM, 800.0f, MaxRPM);
    if (carType == CarType::Player) DriveEngineSound();
}

void ZK_DragCarController::TakeControls() {
    DriverControls& c = controls;
    taken_ = c;
    // Only a change of the pedal is a command, so a tool that works the
    // commands directly is not overruled by an untouched record.
    const bool pressed = c.gasPressed || (c.gas && !gasTaken_);
    if (pressed) StepOnGas();
    if (!c.gas && (gasTaken_ || pressed)) ReleaseGas();
    gasTaken_ = c.gas;
    c.gasPressed = false;
    if (std::exchange(c.shiftUp, false)) ShiftUp();
    if (std::exchange(c.shiftDown, false)) ShiftDown();
    if (std::exchange(c.nitro, false)) Nitro();
}

// Holding the gas settles the revs at MaxRPM - 1300, which Launch already grades as late, so a
// perfect launch has to come while the revs rise or fall through its window.
void ZK_DragCarController::IdleCarBehaviour() {
    if (_IsGasPressed) {
        // The last rise may overshoot the ceiling by up to 130; the next step pulls it back.
        if (_CurrnetRPM < MaxRPM - 1300.0f) {
            _CurrnetRPM += 130.0f;
        } else {
            _CurrnetRPM = MaxRPM - 1300.0f;
        }
    } else {
        _CurrnetRPM -= 65.0f;
    }
}

void ZK_DragCarController::LaunchedCarBehaviour() {
    ApplayTorgue(CurrentTorgue());
    // Wheels at 300 rpm in a gear of 6.0 ask for 300 * 6 * 2 = 3600. Torque was applied first, so
    // it used the revs of the previous step.
    const float target = engine::Clamp(WheelRPM() * CurrentGearRatio() * 2.0f, 1000.0f, MaxRPM);
    // The engine follows the wheels up at once but winds down slowly after an up-shift.
    if (_CurrnetRPM > target) {
        _CurrnetRPM -= (_CurrnetRPM - target) / 70.0f;
    } else {
        _CurrnetRPM = target;
    }
    TrackCarPerfomance();
    ApplaySpeedLimitation();
}

void ZK_DragCarController::ApplayTorgue(float torgue) {
    for (engine::WheelCollider* wheel : Wheels) wheel->motorTorque = torgue;
}

void ZK_DragCarController::TrackCarPerfomance() {
    // Zero marks a time not yet taken, so each is stored once. Speed() multiplies by 1.8, so 60 is
    // reached at a velocity of about 33.3.
    const float speed = Speed();
    if (speed >= 60.0f && _Time60 == 0.0f) _Time60 = engine::Time::GameTime() - _LaunchTime;
    if (speed >= 100.0f && _Time100 == 0.0f) _Time100 = engine::Time::GameTime() - _LaunchTime;
}

void ZK_DragCarController::ApplaySpeedLimitation() {
    // In range after a launch, because Launch sets gear 1 and ProcessGirShift clamps each change.
    float& top = VelocityPerGear[static_cast<std::size_t>(_CurrentGear - 1)];
    // The exact comparison works because the revs are assigned a target clamped to MaxRPM itself.
    if (_CurrnetRPM == MaxRPM && top == UNDEFINED) top = CurrentVelocity();
    if (top != UNDEFINED && CurrentVelocity() > top) {
        _CurrnetRPM -= 200.0f;
        // A top velocity learned while the wheels spun at the start can be a
        // crawl; slowing by 1 m/s from there must not send the car backwards.
        SetCurrentVelocity(std::max(CurrentVelocity() - 1.0f, 0.0f));
    }
}

void ZK_DragCarController::DriveEngineSound() {
    const float r = _CurrnetRPM - 800.0f;
    if (engine) {
        engine->SetVolume(r / 5500.0f + 0.35f);
        engine->pitch = r / 5500.0f + 0.2f;
    }
    if (turbo) {
        turbo->SetVolume(r / 127200.0f - 0.05f);
        turbo->pitch = r / 11200.0f - 0.1f;
    }
}

// ---------------------------------------------------------------- commands

void ZK_DragCarController::Launch() {
    SetupCarPower(1.0f);
    ShiftEvent shift;
    shift.kind = ShiftEvent::Kind::Launch;
    shift.fromGear = _CurrentGear;
    _CurrentGear = 1;
    _LaunchRMP = _CurrnetRPM;
    _IsLaunched = true;
    _LaunchTime = engine::Time::GameTime();
    shift.toGear = _CurrentGear;
    shift.rpm = _LaunchRMP;
    shift.clock = RaceClock();
    shift.verdict = VerdictIn(Bands().launch, _LaunchRMP);
    if (shift.verdict == ShiftVerdict::Perfect) Boost();
    OnShift.Raise(shift);
}

void ZK_DragCarController::StepOnGas() {
    _IsGasPressed = true;
    OnThrottlePress.Raise(RaceClock());
}

void ZK_DragCarController::ReleaseGas() {
    _IsGasPressed = false;
    OnThrottleRelease.Raise(RaceClock());
}

void ZK_DragCarController::ShiftUp() {
    if (!_IsLaunched) return;
    if (context_.tutorialRace && !context_.TutorialThirdStep() &&
        !(_CurrnetRPM > Bands().perfectShift.low))
        return;
    ShiftEvent shift;
    shift.fromGear = _CurrentGear;
    shift.rpm = _CurrnetRPM;
    _CurrentGear += 1;
    shift.verdict = ShowGearShiftInfo();
    if (shift.verdict == ShiftVerdict::Perfect) Boost();
    ProcessGirShift();
    shift.toGear = _CurrentGear;
    shift.clock = RaceClock();
    OnShift.Raise(shift);
}

ShiftVerdict ZK_DragCarController::ShowGearShiftInfo() {
    // The shift into the top gear, and any press in it, is not graded.
    if (_CurrentGear >= static_cast<std::int32_t>(Gears.size())) return ShiftVerdict::None;
    return VerdictIn(Bands().perfectShift, _CurrnetRPM);
}

void ZK_DragCarController::Boost() {
    boostTime = 0.0f;
    if (!boosted) StartRoutine(disablePerfectShiftBoost());
}

void ZK_DragCarController::ProcessGirShift() {
    _CurrentGear = engine::Clamp(_CurrentGear, 1, static_cast<std::int32_t>(Gears.size()));
    _CurrnetRPM = engine::Clamp(WheelRPM() * CurrentGearRatio() * 2.0f, 1000.0f, MaxRPM);
}

void ZK_DragCarController::ShiftDown() {
    ShiftEvent shift;
    shift.kind = ShiftEvent::Kind::Down;
    shift.fromGear = _CurrentGear;
    shift.rpm = _CurrnetRPM;
    _CurrentGear -= 1;
    ProcessGirShift();
    shift.toGear = _CurrentGear;
    shift.clock = RaceClock();
    OnShift.Raise(shift);
}

void ZK_DragCarController::Nitro() {
    if (context_.tutorialRace) {
        if (!context_.TutorialThirdStep()) return;
    } else if (!_IsLaunched || nitroUsed || NitroLevel < 0) {
        return;
    }
    OnNitroEnabled.Raise();
    nitroUsed = true;
    // A shot fired while one burns (only the tutorial allows it) restarts the
    // shot instead of stacking a second share that nothing would take back.
    if (nitroBoost > 0.0f) {
        nitroElapsed_ = 0.0f;
        return;
    }
    nitroBoost = kNitroShare;
    boostValue += kNitroShare;
    StartRoutine(EndOfNitro());
}

void ZK_DragCarController::SetupNitro() {
    if ((NitroLevel < 0 && carType != CarType::Bot) || context_.tutorialRace) SetNitroGauge(0.0f);
}

void ZK_DragCarController::SetNitroGauge(float fill) {
    nitroGauge_ = fill;
    if (OnNitroGaugeChanged.HasSubscribers()) OnNitroGaugeChanged.Raise(fill);
}

float ZK_DragCarController::raceTime() {
    // Reading the time also silences the car, so this belongs after the finish.
    if (engine) engine->SetEnabled(false);
    if (turbo) turbo->SetEnabled(false);
    return _FinishTime - _LaunchTime;
}

// ---------------------------------------------------------------- routines

engine::Routine ZK_DragCarController::disablePerfectShiftBoost() {
    boosted = true;
    while (boostTime < kBoostSeconds) {
        boostTime += engine::Time::DeltaTime();
        // The nitro's share rides on top: writing the boost's share alone would
        // wipe a shot the player paid for whenever a perfect shift keeps the
        // boost running, which for a good driver is most of the race.
        boostValue = (2.0f - 0.25f * boostTime) * 2.0f + nitroBoost;
        co_await engine::NextFrame{};
    }
    boosted = false;
    boostValue = nitroBoost;
    Horsepower.MaxHorsepower = basicMaxHorsePower_;
    // The game keeps no separate basic torque; every set-up car has equal maxima anyway.
    Torgue.MaxTorque = basicMaxHorsePower_;
    UpdatePowerCurve();
}

engine::Routine ZK_DragCarController::EndOfNitro() {
    const float duration = static_cast<float>(NitroLevel + 5);
    nitroElapsed_ = 0.0f;
    while (nitroElapsed_ < duration) {
        nitroElapsed_ += engine::Time::DeltaTime();
        SetNitroGauge(1.0f - nitroElapsed_ / duration);
        co_await engine::NextFrame{};
    }
    boostValue -= nitroBoost;
    nitroBoost = 0.0f;
    OnNitroEnded.Raise();
}

// ---------------------------------------------------------------- readings

float ZK_DragCarController::Speed() const {
    return rigidbody_ ? rigidbody_->velocity.Magnitude() * kSpeedPerMetrePerSecond : 0.0f;
}

float ZK_DragCarController::CurrentVelocity() const {
    // Signed speed along the world's Z axis only, unlike Speed().
    return rigidbody_ ? rigidbody_->velocity.z : 0.0f;
}

void ZK_DragCarController::SetCurrentVelocity(float value) {
    // Sideways and vertical motion are dropped as well.
    if (rigidbody_) rigidbody_->velocity = engine::Vector3(0.0f, 0.0f, value);
}

float ZK_DragCarController::RaceClock() const {
    RaceTimer* timer = RaceTimer::Instance();
    // Only the clock of this car's own race: a race simulated beside the
    // game's is not timed by the game's clock.
    if (!timer || &timer->gameObject()->world() != &gameObject()->world()) return 0.0f;
    return timer->globaltime;
}

// One driven wheel speaks for all, so its wheelspin raises the revs too.
float ZK_DragCarController::WheelRPM() const {
    return Wheels.empty() ? 0.0f : Wheels.front()->rpm();
}
