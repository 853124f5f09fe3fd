#include "race/flow/game_play_controller.h"

#include "engine/core/world.h"

ZK_GamePlayController* ZK_GamePlayController::_instance = nullptr;

ZK_GamePlayController* ZK_GamePlayController::Instance() {
    if (!_instance) _instance = engine::FindObjectOfType<ZK_GamePlayController>();
    return _instance;
}

void ZK_GamePlayController::StartRace() {}

void ZK_GamePlayController::Awake() { _instance = this; }

void ZK_GamePlayController::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}
