#pragma once
// Lives for the whole run and carries the three level events that the race
// flow raises for the advert and analytics listeners.

#include "engine/core/component.h"
#include "engine/core/event.h"

class GameStateManager : public engine::Component {
  public:
    using GameState = engine::Event<>;

    static GameStateManager* instance;
    static GameState OnLevelLoading;
    static GameState OnLevelCompleated;
    static GameState OnLevelFailed;

    void Awake() override;
    void OnDestroy() override;
    const char* TypeName() const override { return "GameStateManager"; }
};
