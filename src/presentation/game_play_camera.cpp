/*
 * Each physics step finds a look target if none was taken yet, turns the gap along z between the
 * two cars into an offset, and moves the camera smoothly towards the followed car plus that
 * offset. The scene's own offset must be saved in Start before the first step, because every step
 * overwrites `positionOffset` from it.
 */
#include "presentation/game_play_camera.h"

#include <algorithm>

#include "app/camera_settings.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "race/flow/bot.h"
#include "race/flow/ghost_car_manager.h"

void ZK_GamePlayCamera::Start() { defaultPositionOffset = positionOffset; }

void ZK_GamePlayCamera::OnEnable() {
    // The fastest view distances on every device: the far end of the strip
    // is fog anyway, and the race must hold its frame rate.
    CameraSettings::SetCullingDistances(gameObject(), "Fastest");
}

void ZK_GamePlayCamera::FixedUpdate() {
    if (!lookTaken_ && LookTraget) lookTaken_ = true;
    if (!lookTaken_ && ZK_GhostCarManager::Instance) {
        if (ZK_Bot* bot = ZK_GhostCarManager::Instance->botRacer.Get()) {
            LookTraget = bot->transform();
            lookTaken_ = true;
        }
    }
    engine::Transform* follow = FollowTarget.Get();
    engine::Transform* look = LookTraget.Get();
    if (!follow || !look) return;

    const engine::Vector3 followPosition = follow->Position();
    const engine::Vector3 lookPosition = look->Position();
    // With the opponent 30 units ahead the gap is held to 15 and the camera drops back 15; with it
    // 30 behind, the gap is held to -10 and the camera moves 10 forward.
    offset.z = std::clamp(lookPosition.z - followPosition.z, kGapBehind, kGapAhead);
    positionOffset = defaultPositionOffset - offset;
    const engine::Vector3 target =
        followPosition + engine::Vector3(0.0f, 0.0f, -1.0f) * kBackNudge + positionOffset;
    engine::Transform* self = transform();
    self->SetPosition(engine::Vector3::SmoothDamp(self->Position(), target, vel, kSmoothTime,
                                                  engine::Time::FixedDeltaTime()));
    self->LookAt(lookPosition);
}
