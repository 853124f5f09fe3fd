#pragma once
// The race scene's controller. This is its first slice: the instance and the
// members the drivetrain and the race clock reach. The race-controller work
// fills in the rest and keeps these working.

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace engine {
class AudioSource;
}

class ZK_GamePlayController : public engine::Component {
  public:
    static ZK_GamePlayController* _instance;
    // The controller of the current race scene, looked up once when unset;
    // null outside a race scene.
    static ZK_GamePlayController* Instance();

    engine::Event<> OnLevelStartedAction = engine::Event<>::WithNoOpHandler();
    engine::Event<> OnLevelFinishedAction = engine::Event<>::WithNoOpHandler();

    engine::AudioSource* nitroSound = nullptr;
    bool inputDetected = false;
    bool nitroEnabled = false;

    // Starts the countdown on the player's first gas press.
    void StartRace();

    void Awake() override;
    void OnDestroy() override;
    const char* TypeName() const override { return "ZK_GamePlayController"; }
};
