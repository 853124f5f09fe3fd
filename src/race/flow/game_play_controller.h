#pragma once
// The one controller of a race scene. It asks the car factory for the
// player's car, stands it on the line, hands it to the race screen (whose
// controls drive it), starts the countdown on the car's first gas press,
// launches the cars, shows the shift cues, plays and pitches the nitro
// sound and, when the player crosses the line, decides the winner and
// hands the result to the race screen.
//
// States, never left backwards: waiting for the car, on the line, countdown,
// racing, finished. A new race always means loading the scene again.

#include <cstdint>

#include "data/game_scenes.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

class RaceScreen;
class TrackFinishPoint;
class ZK_DragCarController;
class ZK_GhostCarManager;
struct ShiftEvent;

enum class ZK_GameMode : std::int32_t { SinglePlayer = 0, Multiplayer = 1 };

class ZK_GamePlayController : public engine::Component {
  public:
    enum class RaceState { Waiting, Line, Countdown, Racing, Finished };

    // The scene the result screen's menu button goes back to.
    static constexpr const char* kMenuScene = kMenuSceneName.data();

    static ZK_GameMode Mode;
    static ZK_GamePlayController* _instance;
    // The controller of the current race scene, looked up once when unset;
    // null outside a race scene.
    static ZK_GamePlayController* Instance();
    // Raised at launch, after OnLevelStartedAction; outlives the scene.
    static engine::Event<> OnCarLaunched;

    engine::Event<> OnLevelStartedAction = engine::Event<>::WithNoOpHandler();
    engine::Event<> OnLevelFinishedAction = engine::Event<>::WithNoOpHandler();
    engine::Event<> OnPlayerSpawned = engine::Event<>::WithNoOpHandler();

    // Scene objects; any of the cues may be missing.
    engine::GameObject* perfectShift = nullptr;
    engine::GameObject* earlyShift = nullptr;
    engine::GameObject* lateShift = nullptr;
    engine::AudioSource* nitroSound = nullptr;
    // The training track: its opponent is the tutorial's fixed row and its
    // result books nothing, whatever career race was chosen last.
    bool trainingRace = false;
    // The scene starts the race itself (a practice tree): the first gas
    // press starts no countdown, and the car leaves from the line when the
    // scene calls LaunchEngines().
    bool ownStart = false;

    bool inputDetected = false;
    bool nitroEnabled = false;
    float nitroTime = 0.0f;  // seconds of nitro sound, never reset

    ZK_GhostCarManager* GhostManager() const { return _ghost.Get(); }
    ZK_DragCarController* Player() const { return _player.Get(); }
    RaceScreen* UIController();
    RaceState State() const { return state_; }
    // Set once the finish has been handled: the race's outcome.
    bool Won() const { return won_; }
    float PlayerTime() const { return playerTime_; }
    float OpponentTime() const { return opponentTime_; }

    // Starts the countdown; the player's car's first gas press calls it.
    void StartRace();
    void LaunchEngines();
    void Restart();
    void EnableNitroSound();
    void DisableNitroSound();
    // Shows the cue of the player's graded launch or up-shift.
    void ShowShiftCue(const ShiftEvent& shift);

    // Pitch of the nitro sound after `seconds` of nitro.
    static float NitroPitch(float seconds);
    // The race's rule: the player wins by being faster, or when the
    // opponent never arrived; a tie is no win.
    static bool PlayerWins(float playerTime, float opponentTime, bool opponentFinished);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    const char* TypeName() const override { return "ZK_GamePlayController"; }

  private:
    void HandleCarLoaded(engine::GameObject* car);
    void HandleThrottle(float clock);
    void SetupCar();
    void HandleFinish();
    void GoToMainMenu();
    void ShowCue(engine::GameObject* cue);

    engine::Ref<ZK_GhostCarManager> _ghost;
    engine::Ref<ZK_DragCarController> _player;
    RaceScreen* _UIController = nullptr;
    engine::Ref<TrackFinishPoint> finish_;
    engine::ScopedSubscription<engine::GameObject*> carLoaded_;
    RaceState state_ = RaceState::Waiting;
    bool won_ = false;
    float playerTime_ = 0.0f;
    float opponentTime_ = 0.0f;
};
