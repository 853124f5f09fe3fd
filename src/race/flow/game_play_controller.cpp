/*
 * Runs one race from loading the player's car to booking the result. Events drive it: the
 * factory's load signal puts the car on the line, the first throttle press starts the countdown,
 * its end launches the cars and the finish trigger settles the outcome. Each step checks state_
 * before moving it on, so a repeated or early signal changes nothing. The car, the screen and the
 * opponent are all looked up at run time, and several paths go on without them.
 */
#include "race/flow/game_play_controller.h"

#include <algorithm>
#include <string>

#include "data/car_template.h"
#include "data/game_data.h"
#include "data/player_data.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "race/assembly/car_factory.h"
#include "race/drivetrain/drag_car_controller.h"
#include "race/flow/bot.h"
#include "race/flow/count_down_timer.h"
#include "race/flow/ghost_car_manager.h"
#include "race/flow/player_spawn_point.h"
#include "race/flow/race_follow_camera.h"
#include "race/flow/race_screen.h"
#include "race/flow/track_finish_point.h"

ZK_GameMode ZK_GamePlayController::Mode = ZK_GameMode::SinglePlayer;
ZK_GamePlayController* ZK_GamePlayController::_instance = nullptr;
engine::Event<> ZK_GamePlayController::OnCarLaunched = engine::Event<>::WithNoOpHandler();

namespace {

constexpr float kNitroPitchLow = 0.8f;
constexpr float kNitroPitchHigh = 2.5f;

// RaceScreen and RaceFollowCamera are not components themselves, so every component is tried with
// a cross-cast. The first match wins, and null means the scene has none.
template <class T>
T* FindInterface() {
    for (engine::Component* c : engine::FindObjectsOfType<engine::Component>(true)) {
        if (auto* t = dynamic_cast<T*>(c)) return t;
    }
    return nullptr;
}

}  // namespace

ZK_GamePlayController* ZK_GamePlayController::Instance() {
    if (!_instance) _instance = engine::FindObjectOfType<ZK_GamePlayController>();
    return _instance;
}

RaceScreen* ZK_GamePlayController::UIController() {
    if (!_UIController) _UIController = FindInterface<RaceScreen>();
    return _UIController;
}

// The pitch starts above its low end: at 0 s, k is 0.2 and the pitch 0.8 + 1.7 * 0.2 = 1.14. It
// reaches 2.5 at 3.2 s and stays there.
float ZK_GamePlayController::NitroPitch(float seconds) {
    const float k = std::clamp((seconds + 0.8f) * 0.25f, 0.0f, 1.0f);
    return kNitroPitchLow + (kNitroPitchHigh - kNitroPitchLow) * k;
}

// The finished flag has to be tested first. An opponent still on the track has FinishTime 0, so
// its raceTime() is minus its start time and would beat any real time.
bool ZK_GamePlayController::PlayerWins(float playerTime, float opponentTime,
                                       bool opponentFinished) {
    return !opponentFinished || playerTime < opponentTime;
}

// ---------------------------------------------------------------- lifecycle

void ZK_GamePlayController::Awake() {
    // A race left from a frozen result screen or a frozen tutorial step must
    // not start frozen: nothing in a new race would ever unfreeze it.
    engine::Time::SetTimeScale(1.0f);
    _instance = this;
    nitroTime = 0.0f;
}

void ZK_GamePlayController::Start() {
    _ghost = gameObject()->AddComponent<ZK_GhostCarManager>();
    // Subscribed before CreateCar is called, so the car is caught however soon the load completes.
    carLoaded_ = {ZK_CarFactory::CarLoadedAction,
                  [this](engine::GameObject* car) { HandleCarLoaded(car); }};
    // The record the player data falls back to for an id it does not know,
    // so a stale or foreign "MENU_CAR" still brings a car to the line.
    std::string id = ZK_GameData::MenuCarId();
    if (ZK_CarTemplate* car = ZK_PlayerData::Instance().GetCarTemplate(id)) id = car->Id();
    ZK_CarFactory::CreateCar(id, ZK_CarCreationMode::Garage);
}

void ZK_GamePlayController::Update() {
    if (!nitroEnabled) return;
    // Time adds up over all bursts of the race, so a second burst carries on at the pitch the
    // first one reached.
    nitroTime += engine::Time::DeltaTime();
    if (nitroSound) nitroSound->pitch = NitroPitch(nitroTime);
}

void ZK_GamePlayController::OnDestroy() {
    // Cleared only while it still points here; another controller's Awake may already have put
    // itself in the slot.
    if (_instance == this) _instance = nullptr;
    if (ZK_DragCarController* car = _player.Get()) {
        car->OnThrottlePress.Unsubscribe(this, &ZK_GamePlayController::HandleThrottle);
        car->OnShift.Unsubscribe(this, &ZK_GamePlayController::ShowShiftCue);
        car->OnNitroEnabled.Unsubscribe(this, &ZK_GamePlayController::EnableNitroSound);
        car->OnNitroEnded.Unsubscribe(this, &ZK_GamePlayController::DisableNitroSound);
    }
    // A scene left before the car arrived must not take the next scene's car.
    carLoaded_.Reset();
    if (TrackFinishPoint* finish = finish_.Get()) {
        finish->OnPointTriggered.Unsubscribe(this, &ZK_GamePlayController::HandleFinish);
    }
}

// ---------------------------------------------------------------- the car

void ZK_GamePlayController::HandleCarLoaded(engine::GameObject* car) {
    auto* controller = car ? car->GetComponent<ZK_DragCarController>() : nullptr;
    // An opponent's model still on its way from a scene left early is not
    // the player's car.
    if (!controller || controller->carType != ZK_DragCarController::CarType::Player) return;
    // One player car per race: from here on, later loads, the opponent's model among them, no
    // longer reach this handler.
    carLoaded_.Reset();

    PlayerSpawnPoint* spawn = engine::FindObjectOfType<PlayerSpawnPoint>();
    if (TrackFinishPoint* finish = engine::FindObjectOfType<TrackFinishPoint>()) {
        finish_ = finish;
        finish->OnPointTriggered.Subscribe(this, &ZK_GamePlayController::HandleFinish);
    }
    _player = controller;
    controller->OnThrottlePress.Subscribe(this, &ZK_GamePlayController::HandleThrottle);
    controller->OnShift.Subscribe(this, &ZK_GamePlayController::ShowShiftCue);
    controller->OnNitroEnabled.Subscribe(this, &ZK_GamePlayController::EnableNitroSound);
    controller->OnNitroEnded.Subscribe(this, &ZK_GamePlayController::DisableNitroSound);
    if (spawn) car->transform()->SetPosition(spawn->transform()->Position());
    SetupCar();
    // Set before the event is raised, because StartRace and an own-start LaunchEngines are refused
    // in any state but Line. The car is already in place and wired up when listeners hear of it.
    state_ = RaceState::Line;
    OnPlayerSpawned.Raise();
}

void ZK_GamePlayController::SetupCar() {
    ZK_DragCarController* car = _player.Get();
    if (RaceFollowCamera* camera = FindInterface<RaceFollowCamera>()) {
        camera->SetFollowTarget(car->transform());
    }
    RaceScreen* ui = UIController();
    // Without a screen the car still stands on the line and the spawn event still goes out; only
    // the controls and the restart button are missing.
    if (!ui) {
        engine::Log::Error("RACE: the race scene has no race screen; the car has no controls");
        return;
    }
    ui->ButtonRestartEvent.Subscribe(this, &ZK_GamePlayController::Restart);
    ui->SetupUI(car);
}

// ---------------------------------------------------------------- start

void ZK_GamePlayController::HandleThrottle(float) {
    // With ownStart set the press is not even recorded, so inputDetected stays false for the whole
    // race.
    if (inputDetected || ownStart) return;
    inputDetected = true;
    StartRace();
}

void ZK_GamePlayController::StartRace() {
    if (state_ != RaceState::Line) return;
    state_ = RaceState::Countdown;
    RaceScreen* ui = UIController();
    CountDownTimer* timer = ui ? ui->StartTimer : nullptr;
    if (!timer) {
        // No countdown to wait for: the state is already Countdown, so LaunchEngines accepts the
        // call and the cars leave at once.
        LaunchEngines();
        return;
    }
    timer->StartCountDown();
    timer->OnCountDownFinished.Subscribe(this, &ZK_GamePlayController::LaunchEngines);
}

void ZK_GamePlayController::LaunchEngines() {
    // A scene with its own start skips the countdown and may launch straight from Line; otherwise
    // only Countdown is accepted.
    const bool fromLine = ownStart && state_ == RaceState::Line;
    if (state_ != RaceState::Countdown && !fromLine) return;
    // Moved on before the events, so a listener that calls LaunchEngines again is turned away.
    state_ = RaceState::Racing;
    OnLevelStartedAction.Raise();
    OnCarLaunched.Raise();
    // The player's car goes last, after the listeners of both events have run.
    if (ZK_DragCarController* car = _player.Get()) car->Launch();
}

// ---------------------------------------------------------------- controls

void ZK_GamePlayController::Restart() {
    // Nothing is rewound by hand; the reloaded scene brings a new controller that begins in
    // Waiting.
    engine::SceneManager::LoadScene(engine::SceneManager::ActiveSceneName());
}

void ZK_GamePlayController::EnableNitroSound() {
    if (nitroSound) nitroSound->Play();
    nitroEnabled = true;
}

void ZK_GamePlayController::DisableNitroSound() {
    if (nitroSound) nitroSound->Stop();
    nitroEnabled = false;
}

// Cues are only switched on here; this controller never hides them again.
void ZK_GamePlayController::ShowCue(engine::GameObject* cue) {
    if (cue) cue->SetActive(true);
}

void ZK_GamePlayController::ShowShiftCue(const ShiftEvent& shift) {
    switch (shift.verdict) {
        case ShiftVerdict::Perfect:
            ShowCue(perfectShift);
            break;
        case ShiftVerdict::Early:
            ShowCue(earlyShift);
            break;
        case ShiftVerdict::Late:
            ShowCue(lateShift);
            break;
        case ShiftVerdict::None:
            break;
    }
}

// ---------------------------------------------------------------- finish

void ZK_GamePlayController::HandleFinish() {
    // A car whose colliders enter the trigger one after another must not be
    // paid, recorded and advertised once per collider.
    if (state_ == RaceState::Finished) return;
    state_ = RaceState::Finished;
    if (TrackFinishPoint* finish = finish_.Get()) {
        finish->OnPointTriggered.Unsubscribe(this, &ZK_GamePlayController::HandleFinish);
    }
    // The line can be crossed in the middle of a burst, so the sound and its pitch clock are
    // stopped here without waiting for the car's nitro to end.
    nitroEnabled = false;
    if (nitroSound) nitroSound->Stop();
    // Raised before the outcome is worked out: a listener that reads Won() or PlayerTime() now
    // still gets false and 0.
    OnLevelFinishedAction.Raise();
    RaceScreen* ui = UIController();
    if (ui) ui->ButtonGoToMainMenuEvent.Subscribe(this, &ZK_GamePlayController::GoToMainMenu);
    // In other modes the menu button works, but no times are compared and no result is shown or
    // reported.
    if (Mode != ZK_GameMode::SinglePlayer) return;

    ZK_DragCarController* car = _player.Get();
    // The finish point stamps the car's finish time before it raises its event, so raceTime() is
    // complete here.
    playerTime_ = car ? car->raceTime() : 0.0f;
    ZK_GhostCarManager* ghost = _ghost.Get();
    ZK_Bot* bot = ghost ? ghost->botRacer.Get() : nullptr;
    if (!bot) {
        // Nobody raced the player (the opponent's model or record is
        // missing): counted as an opponent that has not finished.
        engine::Log::Warning("RACE: no opponent at the finish; the player wins");
        won_ = true;
    } else {
        opponentTime_ = bot->raceTime();
        // A player time of 12.4 against 12.9 wins, and 12.9 against 12.9 loses. An opponent still
        // driving loses whatever the times say.
        won_ = PlayerWins(playerTime_, opponentTime_, bot->FinishTime != 0.0f);
    }
    // The outcome is stored by now, so Won() and the times can be read even when there is no
    // screen to show them.
    if (!ui) return;
    ui->ShowForSingleplayer(won_);
    ui->ReportLevelResult(won_);
}

void ZK_GamePlayController::GoToMainMenu() { engine::SceneManager::LoadScene(kMenuScene); }
