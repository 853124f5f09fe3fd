/*
 * Every physics step places this object midway between the lanes and ahead of the player's car,
 * and leaves it where it is while there is no player.
 */
#include "presentation/race_look_point.h"

#include <cmath>

#include "engine/core/transform.h"
#include "race/drivetrain/drag_car_controller.h"
#include "race/flow/bot.h"
#include "race/flow/game_play_controller.h"
#include "race/flow/ghost_car_manager.h"

void RaceLookPoint::FixedUpdate() {
    ZK_GamePlayController* race = ZK_GamePlayController::Instance();
    ZK_DragCarController* player = race ? race->Player() : nullptr;
    if (!player) return;
    const engine::Vector3 p = player->transform()->Position();
    float x = p.x + kLaneGap * 0.5f;
    float gap = 0.0f;
    ZK_GhostCarManager* ghost = ZK_GhostCarManager::Instance;
    if (ZK_Bot* bot = ghost ? ghost->botRacer.Get() : nullptr) {
        const engine::Vector3 o = bot->transform()->Position();
        x = (p.x + o.x) * 0.5f;
        // The distance has no sign: with the player at z 100 and the opponent at 88 or 112, the
        // gap is 12 and the point lands at 116.
        gap = std::fabs(o.z - p.z);
    }
    transform()->SetPosition({x, kHeight, p.z + gap + kAhead});
}
