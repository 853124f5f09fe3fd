#pragma once
// A wheel mesh that follows its physics wheel: suspension travel, steering
// and spin. The brake block travels with the wheel but keeps its own
// rotation, so it never turns with the rim.

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class GameObject;
class Transform;
class WheelCollider;
}  // namespace engine

class ZK_VisualWheel : public engine::Component {
  public:
    engine::WheelCollider* wheel = nullptr;
    engine::GameObject* BreakBlock = nullptr;  // may be missing

    engine::Vector3 BreakBlockPosDif() const { return _BreakBlockPosDif; }

    void Start() override;
    void Update() override;
    const char* TypeName() const override { return "ZK_VisualWheel"; }

  private:
    // The brake block's offset in the space of its parent, kept for as long
    // as the parent's rotation and scale stay what they were.
    engine::Vector3 BlockOffsetIn(const engine::Transform& parent);

    engine::Vector3 _BreakBlockPosDif;
    engine::Vector3 _blockOffset;
    engine::Quaternion _blockOffsetRotation;
    engine::Vector3 _blockOffsetScale;
    bool _blockOffsetValid = false;
};
