#include "content/sound_effects_race.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "content/game_mixer.h"
#include "content/sound_effects.h"
#include "content/sounds.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "race/drivetrain/drag_car_controller.h"
#include "race/flow/count_down_timer.h"
#include "race/flow/game_play_controller.h"
#include "race/flow/race_screen.h"

namespace content {
namespace {

std::shared_ptr<engine::AudioClip> LoadClip(const char* path) {
    return engine::Resources::Exists(path) ? engine::Resources::Load<engine::AudioClip>(path)
                                           : nullptr;
}

// Moves `value` towards `target` with time constant `seconds`.
float Approach(float value, float target, float dt, float seconds) {
    const float k = seconds > 0.0f ? std::min(1.0f, dt / seconds) : 1.0f;
    return value + (target - value) * k;
}

// The driving controls answer with the car itself; a click on every shift
// would bury the gearbox.
bool IsDrivingControl(std::string_view name) {
    return name == "GearUp" || name == "GearDown" || name == "Nitro";
}

}  // namespace

void RaceSounds::OnDestroy() {
    if (ZK_DragCarController* car = car_.Get())
        car->OnShift.Unsubscribe(this, &RaceSounds::OnShift);
}

// The player's car announces every change of gear with its verdict: the
// gearbox is heard on each up-shift, the verdict's blip on each graded one
// (the launch's included).
void RaceSounds::OnShift(const ShiftEvent& shift) {
    if (shift.kind == ShiftEvent::Kind::Up) OnGearUp(shift.toGear, shift.clock);
    switch (shift.verdict) {
        case ShiftVerdict::Perfect:
            OnPerfectShift();
            break;
        case ShiftVerdict::Early:
            OnEarlyShift();
            break;
        case ShiftVerdict::Late:
            OnLateShift();
            break;
        case ShiftVerdict::None:
            break;
    }
}

engine::AudioSource* RaceSounds::AddSource(const char* clipPath, bool loop) {
    auto* source = gameObject()->AddComponent<engine::AudioSource>();
    source->clip = clipPath ? LoadClip(clipPath) : nullptr;
    source->loop = loop;
    source->outputAudioMixerGroup = GameMixerGroup(kSfxGroup);
    if (loop) {
        source->SetVolume(0.0f);
        source->Play();
    }
    return source;
}

void RaceSounds::Start() {
    race_ = engine::FindObjectOfType<ZK_GamePlayController>();
    cues_ = AddSource(nullptr, false);
    load_layer_ = AddSource(kEngineLoadSoundPath, true);
    spool_ = AddSource(kTurboSpoolSoundPath, true);
    beep_ = LoadClip(kCountdownBeepPath);
    go_ = LoadClip(kCountdownGoPath);
    perfect_ = LoadClip(kPerfectShiftSoundPath);
    late_ = LoadClip(kLateShiftSoundPath);
    gear_ = LoadClip(kGearShiftSoundPath);
    blowOff_ = LoadClip(kBlowOffSoundPath);
    won_ = LoadClip(kWonSoundPath);
    lost_ = LoadClip(kLostSoundPath);
    click_ = LoadClip(kClickSoundPath);
    ClickEveryButton();
}

void RaceSounds::ClickEveryButton() {
    if (!click_) return;
    const int scene = gameObject()->sceneId();
    for (engine::Button* button : engine::FindObjectsOfType<engine::Button>(true)) {
        engine::GameObject* o = button->gameObject();
        // The notices and dialogs kept from earlier scenes are not the race's
        // to answer: each race would add its click to them again.
        if (o->sceneId() != scene) continue;
        if (IsDrivingControl(o->Name())) continue;
        button->onClick.Subscribe([ref = engine::Ref<RaceSounds>(this)] {
            if (RaceSounds* self = ref.Get()) self->Cue(self->click_, 0.8f);
        });
    }
}

void RaceSounds::Cue(const std::shared_ptr<engine::AudioClip>& clip, float scale) {
    if (cues_ && clip) cues_->PlayOneShot(clip, scale);
}

void RaceSounds::LateUpdate() {
    ZK_GamePlayController* race = race_.Get();
    if (!race) return;
    if (!car_ && race->Player()) {
        car_ = race->Player();
        car_->OnShift.Subscribe(this, &RaceSounds::OnShift);
    }
    FollowCountdown();
    FollowCar(engine::Time::UnscaledDeltaTime());
    if (race->State() == ZK_GamePlayController::RaceState::Finished && !resultHeard_) {
        // Looked at a frame after the line, once the controller has decided.
        resultHeard_ = true;
        Cue(race->Won() ? won_ : lost_, 1.0f);
    }
}

void RaceSounds::FollowCountdown() {
    ZK_GamePlayController* race = race_.Get();
    if (race->State() != ZK_GamePlayController::RaceState::Countdown) return;
    RaceScreen* screen = race->UIController();
    CountDownTimer* timer = screen ? screen->StartTimer : nullptr;
    if (!timer || timer->CurrentTime == count_ || timer->CurrentTime >= CountDownTimer::kStartValue)
        return;
    count_ = timer->CurrentTime;
    Cue(count_ == 0 ? go_ : beep_, 0.75f);
}

void RaceSounds::FollowCar(float dt) {
    ZK_DragCarController* car = car_.Get();
    ZK_GamePlayController* race = race_.Get();
    if (!car || !load_layer_ || !spool_) return;
    const bool finished = race->State() == ZK_GamePlayController::RaceState::Finished;
    // The drivetrain's own note, whose pitch the layers share so they are
    // heard as one engine.
    const float pitch =
        car->engine ? car->engine->pitch : (car->CurrnetRPM() - 800.0f) / 5500.0f + 0.2f;
    const float rpm = car->CurrnetRPM();

    if (finished && !finished_) {
        finished_ = true;
        finishPitch_ = pitch;
        runDown_ = 0.0f;
    }
    if (finished_) {
        // Off the throttle past the line: the engine winds down and goes.
        runDown_ += dt;
        const float left = std::max(0.0f, 1.0f - runDown_ / kRunDownSeconds);
        load_layer_->pitch = std::max(0.2f, finishPitch_ * (0.55f + 0.45f * left));
        load_layer_->SetVolume(kLoadVolume * 0.8f * left * left);
        boost_ = left > 0.0f ? Approach(boost_, 0.0f, dt, 0.15f) : 0.0f;
        spool_->SetVolume(kSpoolVolume * boost_);
        return;
    }

    // How hard the engine works: all of it once launched (the drivetrain
    // always applies full torque), a good part when revved on the line, a
    // little when idling, nothing for the instant of a shift.
    float target = car->IsLaunched() ? 1.0f : (car->IsGasPressed() ? 0.6f : 0.12f);
    if (shift_ > 0.0f) {
        shift_ -= dt;
        target = 0.1f;
    }
    load_ = Approach(load_, target, dt, shift_ > 0.0f ? 0.02f : 0.06f);
    load_layer_->pitch = pitch;
    load_layer_->SetVolume(kLoadVolume * load_);

    // Boost builds with load and revs, slower than the throttle opens.
    const float wanted = load_ > 0.5f ? std::clamp((rpm - 2500.0f) / 4000.0f, 0.0f, 1.0f) : 0.0f;
    boost_ = Approach(boost_, wanted * load_, dt, wanted > boost_ ? 0.5f : 0.12f);
    spool_->pitch = 0.55f + 0.6f * boost_;
    spool_->SetVolume(kSpoolVolume * boost_);
}

void RaceSounds::OnGearUp(std::int32_t /*gear*/, float /*clock*/) {
    if (finished_) return;
    Cue(gear_, 0.6f);
    // The throttle shuts: whatever boost there was goes out of the valve.
    if (boost_ > 0.25f) Cue(blowOff_, 0.3f + 0.4f * boost_);
    boost_ *= 0.35f;
    shift_ = kShiftSeconds;
}

// A step below the gearbox and the dump valve they come with.
void RaceSounds::OnPerfectShift() { Cue(perfect_, 0.6f); }
void RaceSounds::OnEarlyShift() { Cue(late_, 0.45f); }
void RaceSounds::OnLateShift() { Cue(late_, 0.6f); }

}  // namespace content
