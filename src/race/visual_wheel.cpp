/*
 * Copies the wheel collider's simulated pose onto the visible wheel each frame and carries the
 * brake block along at a fixed offset, without turning it.
 */
#include "race/visual_wheel.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/wheel_collider.h"

void ZK_VisualWheel::Start() {
    if (!BreakBlock) return;
    // Under the mesh's parent the block no longer inherits the wheel's spin.
    BreakBlock->transform()->SetParent(transform()->Parent(), true);
    // Wheel minus block, which is why Update subtracts it: a wheel at x = 2 and a block at 1.5
    // give 0.5, so a wheel at 3 puts the block at 2.5.
    _BreakBlockPosDif = transform()->Position() - BreakBlock->transform()->Position();
}

void ZK_VisualWheel::Update() {
    if (!wheel) return;
    engine::Vector3 position;
    engine::Quaternion rotation;
    wheel->GetWorldPose(position, rotation);
    transform()->SetPosition(position);
    transform()->SetRotation(rotation);
    if (BreakBlock) BreakBlock->transform()->SetPosition(position - _BreakBlockPosDif);
}
