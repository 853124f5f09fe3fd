#include "presentation/race_look_point.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "presentation/game_play_camera.h"
#include "race/drivetrain/drag_car_controller.h"
#include "race/flow/bot.h"
#include "race/flow/game_play_controller.h"
#include "race/flow/ghost_car_manager.h"

void RaceLookPoint::FixedUpdate() {
    ZK_GamePlayController* race = ZK_GamePlayController::Instance();
    ZK_DragCarController* player = race ? race->Player() : nullptr;
    ZK_GamePlayCamera* camera = rig.Get();
    if (!player || !camera) return;
    const float dt = engine::Time::FixedDeltaTime();
    const engine::Vector3 p = player->transform()->Position();
    ZK_GhostCarManager* ghost = ZK_GhostCarManager::Instance;
    ZK_Bot* bot = ghost ? ghost->botRacer.Get() : nullptr;
    const engine::Vector3 o = bot ? bot->transform()->Position() : p;
    const float lead = p.z - o.z;

    if (!ahead_ && bot && lead > kGoAhead) ahead_ = true;
    if (ahead_ && (!bot || lead < kDropBack)) ahead_ = false;
    const float goal = ahead_ ? kAhead : -kChase;
    const float before = place_;
    place_ =
        placed_ ? before + std::clamp(goal - before, -kSweepSpeed * dt, kSweepSpeed * dt) : goal;
    placed_ = true;
    const float sweep = (place_ - before) / dt;

    // The rig's target trails the wanted place by the smoothing's lag.
    const float velocity = player->Body() ? player->CurrentVelocity() : 0.0f;
    const float target = place_ + (velocity + sweep) * ZK_GamePlayCamera::kSmoothTime;
    const engine::Vector3 rest = camera->defaultPositionOffset;
    const float gap = std::clamp(rest.z - ZK_GamePlayCamera::kBackNudge - target,
                                 ZK_GamePlayCamera::kGapBehind, ZK_GamePlayCamera::kGapAhead);
    // Where the rig will be after its step, by its own rules.
    const engine::Vector3 aim = p + engine::Vector3(0.0f, 0.0f, -ZK_GamePlayCamera::kBackNudge) +
                                rest - engine::Vector3(0.0f, 0.0f, gap);
    engine::Vector3 vel = camera->vel;
    const engine::Vector3 eye = engine::Vector3::SmoothDamp(
        camera->transform()->Position(), aim, vel, ZK_GamePlayCamera::kSmoothTime, dt);

    engine::Vector3 focus = p + engine::Vector3(0.0f, kCarMiddle - kAimBelow, 0.0f);
    if (bot && std::fabs(lead) < kRivalReach) {
        // Ahead of the player's car the rival sits behind it in the same
        // direction and needs little pull; while the rig is still on its
        // way, the full pull keeps both cars in as it passes them.
        const float still = std::min(std::fabs(goal - place_) / kPullFade, 1.0f);
        const float pull =
            ahead_ ? kRivalPullAhead + (kRivalPull - kRivalPullAhead) * still : kRivalPull;
        focus = focus + (o - p) * pull;
    }
    // On the ray from the rig's next place through the focus, at the lead
    // that moves the rig where it is wanted. While the rig passes the focus
    // along the track no such point exists: it is put far out to the side
    // instead, so that the rig looks straight across at the cars.
    const float lookZ = p.z + gap;
    const engine::Vector3 toFocus = focus - eye;
    const float along = lookZ - eye.z;
    engine::Vector3 look;
    if (std::fabs(toFocus.z) > 0.05f && toFocus.z * along > 0.0f) {
        look = eye + toFocus * (along / toFocus.z);
    } else {
        const float out = std::max(1.0f, std::fabs(along) / kAcross);
        look = eye + engine::Vector3(toFocus.x * out, toFocus.y * out, along);
    }
    transform()->SetPosition(look);
}
