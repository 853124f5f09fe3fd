#pragma once
// The opponent's manager, added by the race controller to its own object.
// Once the player's car stands on the line it asks the car factory for the
// opponent's model (the chosen enemy's or boss's car, or the tutorial's),
// places it in the next lane on layer "Ghost", launches it with the player
// and lets go of the race events at the finish.
//
// idle -> requested (IsGhostExist) -> opponent present (botRacer) ->
// launched -> detached (the player finished).

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

class ZK_Bot;
class ZK_GamePlayController;

class ZK_GhostCarManager : public engine::Component {
  public:
    // The neighbouring lane, to the +X side of the player's spawn point.
    static constexpr float kLaneOffset = 4.8f;
    static constexpr const char* kDefaultTutorialEnemy = "Tier1_Car3_Color1";

    // The race scene's manager; null once it is gone.
    static ZK_GhostCarManager* Instance;
    // The tutorial's opponent model; the tutorial may name another.
    static std::string TutorialEnemyCarName;

    engine::Ref<ZK_Bot> botRacer;
    bool IsGhostExist = false;

    void HandleOnSpawnPlayer();
    void HandleOnLevelStartedAction();
    void HandleOnLevelFinishedAction();
    void HandleActionGhostCarLoaded(engine::GameObject* car);
    void CreateGhostPlayer();

    // The model the current race context races against (empty: none).
    std::string OpponentCarName() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    const char* TypeName() const override { return "ZK_GhostCarManager"; }

  private:
    void StopListeningForCar();
    bool TrainingRace() const;

    engine::Ref<ZK_GamePlayController> race_;
    engine::EventToken carLoadedToken_ = 0;
};
