/*
 * Keeps the first manager as the persistent instance and destroys the object of a later one.
 */
#include "app/game_state_manager.h"

#include "engine/core/world.h"

GameStateManager* GameStateManager::instance = nullptr;
GameStateManager::GameState GameStateManager::OnLevelLoading;
GameStateManager::GameState GameStateManager::OnLevelCompleated;
GameStateManager::GameState GameStateManager::OnLevelFailed;

void GameStateManager::Awake() {
    if (instance) {
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(gameObject());
}

void GameStateManager::OnDestroy() {
    // A rejected duplicate also ends here and must not clear the kept instance.
    if (instance == this) instance = nullptr;
}
