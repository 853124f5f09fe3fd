#pragma once
// What a race sounds like beyond the drivetrain's own engine and turbo loops,
// which follow the revs alone: the countdown's beeps, the engine's load (a
// harsher layer over the engine loop, full while the power is on, gone for
// the instant of a shift), the turbo spooling up with boost and dumping it
// at every shift, the gearbox's knock, the perfect / late blips, the engine
// running down after the line and the phrase that greets the result. Every
// press of a button of the race screen clicks, apart from the driving
// controls, which have the car to answer them.
//
// It sits on an object of its own in the race scene and works from what
// the race controller and the player's car show each frame, so it needs no
// change to either. Its sources go through the game mixer's SFX group and
// are heard everywhere alike (the car's own loops carry the placing). It
// allocates nothing once the car is on the line.

#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "race/drivetrain/shift_event.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

class ZK_DragCarController;
class ZK_GamePlayController;

namespace content {

class RaceSounds : public engine::Component {
  public:
    // The layers at full load and boost, below the engine loop they sit on.
    static constexpr float kLoadVolume = 0.5f;
    static constexpr float kSpoolVolume = 0.3f;
    // How long a shift takes the power off, and how long the engine runs
    // down after the line, in seconds of real time (the result freezes the
    // game's clock).
    static constexpr float kShiftSeconds = 0.12f;
    static constexpr float kRunDownSeconds = 1.4f;

    // For tests: the layers' current levels, 0..1.
    float Load() const { return load_; }
    float Boost() const { return boost_; }

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;
    const char* TypeName() const override { return "RaceSounds"; }

  private:
    engine::AudioSource* AddSource(const char* clipPath, bool loop);
    void Cue(const std::shared_ptr<engine::AudioClip>& clip, float scale);
    void ClickEveryButton();
    void FollowCountdown();
    void FollowCar(float dt);
    void OnShift(const ShiftEvent& shift);
    void OnGearUp(std::int32_t gear, float clock);
    void OnPerfectShift();
    void OnEarlyShift();
    void OnLateShift();

    engine::Ref<ZK_GamePlayController> race_;
    engine::Ref<ZK_DragCarController> car_;
    engine::AudioSource* cues_ = nullptr;
    engine::AudioSource* load_layer_ = nullptr;
    engine::AudioSource* spool_ = nullptr;
    std::shared_ptr<engine::AudioClip> beep_, go_, perfect_, late_, gear_, blowOff_, won_, lost_,
        click_;
    int count_ = -1;  // the countdown's figure last heard
    float load_ = 0.0f;
    float boost_ = 0.0f;
    float shift_ = 0.0f;        // seconds left of the shift's power cut
    float runDown_ = 0.0f;      // seconds since the line, once crossed
    float finishPitch_ = 1.0f;  // the engine's pitch as it crossed the line
    bool finished_ = false;
    bool resultHeard_ = false;
};

}  // namespace content
