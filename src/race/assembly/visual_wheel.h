#pragma once
// A wheel mesh that follows its physics wheel: suspension travel, steering
// and spin. The brake block travels with the wheel but keeps its own
// rotation, so it never turns with the rim.
//
// Each frame takes the wheel's pose as it stands; the mesh and the block are
// set from it only when something reads them (the renderer, a test), so a
// headless race does none of that work.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/wheel_collider.h"

namespace engine {
class GameObject;
}  // namespace engine

class ZK_VisualWheel : public engine::Component, private engine::TransformDriver {
  public:
    engine::WheelCollider* wheel = nullptr;
    engine::GameObject* BreakBlock = nullptr;  // may be missing

    engine::Vector3 BreakBlockPosDif() const { return _BreakBlockPosDif; }

    void Start() override;
    void Update() override;
    void OnDisable() override;
    const char* TypeName() const override { return "ZK_VisualWheel"; }

  private:
    void DriveTransform(engine::Transform& transform) override;
    // Sets the mesh and the block from the pose taken in the last Update.
    void Pose();
    // The brake block's offset in the space of its parent, kept for as long
    // as the parent's rotation and scale stay what they were.
    engine::Vector3 BlockOffsetIn(const engine::Transform& parent);

    engine::Vector3 _BreakBlockPosDif;
    engine::Vector3 _blockOffset;
    engine::Quaternion _blockOffsetRotation;
    engine::Vector3 _blockOffsetScale;
    bool _blockOffsetValid = false;

    engine::Ref<engine::WheelCollider> _posedWheel;
    engine::WheelCollider::PoseState _pose;
    engine::Ref<engine::Transform> _drivenBlock;
    bool _posing = false;  // the mesh and the block ask for the same pose
};
