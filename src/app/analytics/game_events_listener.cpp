#include "app/analytics/game_events_listener.h"

#include "app/game_state_manager.h"
#include "engine/core/scene_manager.h"

namespace tolvek {

void GameEventsListener::OnEnable() {
    if (subscribed_) return;
    subscribed_ = true;
    // Through lambdas, so each concrete listener's overrides are the ones
    // called, and the tokens remove exactly these subscriptions.
    loading_ = {GameStateManager::OnLevelLoading, [this] { OnLevelLoading(); }};
    completed_ = {GameStateManager::OnLevelCompleated, [this] { OnLevelCompleated(); }};
    failed_ = {GameStateManager::OnLevelFailed, [this] { OnLevelFailed(); }};
    scene_ = {engine::SceneManager::ActiveSceneChanged(),
              [this](const std::string& name) { SceneLoaded(name); }};
}

void GameEventsListener::OnDisable() { Unsubscribe(); }

void GameEventsListener::OnDestroy() { Unsubscribe(); }

void GameEventsListener::Unsubscribe() {
    if (!subscribed_) return;
    subscribed_ = false;
    loading_.Reset();
    completed_.Reset();
    failed_.Reset();
    scene_.Reset();
}

}  // namespace tolvek
