#pragma once
// The drivetrain every car model carries, the player's and the opponents'.
// Once per physics step it turns gas, gear and launch into an engine speed
// and a motor torque on the driven wheel colliders; it grades the launch and
// every up-shift, runs the perfect-shift boost and the nitro, caps each
// gear's top speed, times 0-60 and 0-100 and, on the player's car, pitches
// the engine and turbo sounds by the revs. Everything it announces is an
// event of this car: whoever cares about a car listens to that car.
//
// The power model (curves, peaks, torque lookup) lives here too because the
// drivetrain is its only user.

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/animation_curve.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "race/drivetrain/drive_context.h"
#include "race/drivetrain/driver_controls.h"
#include "race/drivetrain/enigine_max_horsepower.h"
#include "race/drivetrain/enigine_max_torgue.h"
#include "race/drivetrain/shift_band.h"
#include "race/drivetrain/shift_event.h"

namespace engine {
class AudioMixerGroup;
class AudioSource;
class Rigidbody;
class Transform;
class WheelCollider;
}  // namespace engine

class ZK_VisualWheel;

class ZK_DragCarController : public engine::Component {
  public:
    enum class CarType : std::int32_t { Player = 0, Bot = 1 };

    static constexpr float UNDEFINED = -1.0f;
    // Every model is raced with this rev limit, whatever it was built with.
    static constexpr float kRaceMaxRPM = 7300.0f;

    CarType carType = CarType::Player;
    // Written by whoever drives the car; taken at the start of each physics step.
    DriverControls controls;

    // Every float argument is the race clock at that moment, not engine time.
    // The launch, each accepted up-shift and each down-shift, graded or not.
    engine::Event<const ShiftEvent&> OnShift;
    engine::Event<float> OnThrottlePress = engine::Event<float>::WithNoOpHandler();
    engine::Event<float> OnThrottleRelease = engine::Event<float>::WithNoOpHandler();
    engine::Event<> OnNitroEnabled;
    engine::Event<> OnNitroEnded;
    // The nitro gauge's fill (0 to 1) whenever the drivetrain sets it: at
    // set-up for a car without nitro or in the tutorial, and every frame while
    // a shot burns. Raised only with subscribers; NitroGauge() keeps the last.
    engine::Event<float> OnNitroGaugeChanged;

    engine::Transform* COM = nullptr;
    engine::AnimationCurve TorgueCureve;
    engine::AnimationCurve PowerCurve;
    ZK_EnigineMaxTorgue Torgue;
    ZK_EnigineMaxHorsepower Horsepower;
    std::int32_t NitroLevel = -1;
    std::vector<float> Gears;
    float MaxRPM = 8000.0f;
    // Element 0 is the wheel whose rotation sets the engine speed.
    std::vector<engine::WheelCollider*> Wheels;
    float Multiplayer = 1.0f;

    // Learned top forward velocity of each gear; UNDEFINED until learned.
    std::vector<float> VelocityPerGear;
    float boostTime = 0.0f;
    bool boosted = false;
    bool nitroUsed = false;
    float nitroBoost = 0.0f;
    float boostValue = 0.0f;
    engine::AudioMixerGroup* SFX = nullptr;
    engine::AudioSource* engine = nullptr;
    engine::AudioSource* turbo = nullptr;

    // Commands, as the physics step carries out the controls (and tools and
    // tests may call them directly). None of them reports a refusal: a
    // command not allowed in the current state does nothing.
    void Launch();
    void StepOnGas();
    void ReleaseGas();
    void ShiftUp();
    void ShiftDown();
    void Nitro();
    void SetupNitro();
    // The race this car runs in; set by the car factory before SetupNitro.
    void SetContext(DriveContext context) { context_ = std::move(context); }
    const DriveContext& Context() const { return context_; }
    // Silences the engine and turbo and returns finish minus launch, in
    // seconds of engine game time.
    float raceTime();

    void UpdatePowerCurve();
    void SetupCarPower(float Multiplayer);
    float GetTorgue(float rmp, std::int32_t gear) const;
    float CurrentTorgue() const;
    float CurrentGearRatio() const;
    float basicMaxHorsePower() const { return basicMaxHorsePower_; }
    // The perfect band and the launch window of this car's rev limit.
    ShiftBands Bands() const { return ShiftBandsFor(MaxRPM); }
    // The gauge fill the drivetrain last set, or UNDEFINED when it has not
    // touched the gauge: a dashboard attached late starts from it.
    float NitroGauge() const { return nitroGauge_; }
    void SetbasicMaxHorsePower(float value) { basicMaxHorsePower_ = value; }

    bool IsLaunched() const { return _IsLaunched; }
    bool IsGasPressed() const { return _IsGasPressed; }
    float CurrnetRPM() const { return _CurrnetRPM; }
    void SetCurrnetRPM(float value) { _CurrnetRPM = value; }
    std::int32_t CurrentGear() const { return _CurrentGear; }
    float LaunchRMP() const { return _LaunchRMP; }
    float LaunchTime() const { return _LaunchTime; }
    float Time60() const { return _Time60; }
    float Time100() const { return _Time100; }
    float FinishTime() const { return _FinishTime; }
    void SetFinishTime(float value) { _FinishTime = value; }
    const std::vector<ZK_VisualWheel*>& VisualWheels() const { return _visualWheels; }
    // kSpeedPerMetrePerSecond x metres per second: what the 60 and 100
    // marks are measured against.
    static constexpr float kSpeedPerMetrePerSecond = 1.8f;
    float Speed() const;
    // Velocity along the track (+Z); setting it also clears sideways and
    // vertical motion.
    float CurrentVelocity() const;
    void SetCurrentVelocity(float value);
    engine::Rigidbody* Body() const { return rigidbody_; }

    // The pieces of one physics step, public so tools can drive a step by hand.
    void TakeControls();
    // The controls as the last physics step took them, presses included: a
    // recorder reads what the car acted on, whoever wrote it and when.
    const DriverControls& TakenControls() const { return taken_; }
    void IdleCarBehaviour();
    void LaunchedCarBehaviour();
    void ApplayTorgue(float torgue);
    void TrackCarPerfomance();
    void ApplaySpeedLimitation();
    // The verdict an up-shift at the current revs into the current gear earns.
    ShiftVerdict ShowGearShiftInfo();
    void ProcessGirShift();

    void Awake() override;
    void FixedUpdate() override;
    const char* TypeName() const override { return "ZK_DragCarController"; }

  private:
    engine::Routine disablePerfectShiftBoost();
    engine::Routine EndOfNitro();
    void Boost();
    void SetNitroGauge(float fill);
    void SetupAudio();
    engine::AudioSource* AddEngineSound(const char* clipPath);
    void DriveEngineSound();
    float RaceClock() const;
    float WheelRPM() const;

    std::int32_t _CurrentGear = 0;
    float _CurrnetRPM = 1000.0f;
    float _LaunchRMP = 0.0f;
    bool _IsLaunched = false;
    bool _IsGasPressed = false;
    std::vector<ZK_VisualWheel*> _visualWheels;
    float _Time60 = 0.0f;
    float _Time100 = 0.0f;
    float _LaunchTime = 0.0f;
    float _FinishTime = 0.0f;
    float basicMaxHorsePower_ = 0.0f;

    engine::Rigidbody* rigidbody_ = nullptr;
    float nitroElapsed_ = 0.0f;
    float nitroGauge_ = UNDEFINED;
    bool gasTaken_ = false;  // the pedal as the last step took it from the controls
    DriverControls taken_;
    DriveContext context_;
};
