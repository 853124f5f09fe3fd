#include "race/assembly/visual_wheel.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/wheel_collider.h"

namespace {

// World to local space of `parent`, from values read once per frame: every
// world-space setter walks the hierarchy again, and the mesh and its brake
// block share a parent.
struct ParentSpace {
    explicit ParentSpace(const engine::Transform& parent)
        : position(parent.Position()),
          inverse(parent.Rotation().Inverse()),
          scale(parent.LossyScale()) {}

    engine::Vector3 Point(engine::Vector3 world) const { return Direction(world - position); }
    engine::Vector3 Direction(engine::Vector3 world) const {
        const engine::Vector3 p = inverse * world;
        return {Divide(p.x, scale.x), Divide(p.y, scale.y), Divide(p.z, scale.z)};
    }
    static float Divide(float v, float s) { return s != 0.0f ? v / s : 0.0f; }

    engine::Vector3 position;
    engine::Quaternion inverse;
    engine::Vector3 scale;
};

}  // namespace

void ZK_VisualWheel::Start() {
    if (!BreakBlock) return;
    // Under the mesh's parent the block no longer inherits the wheel's spin.
    BreakBlock->transform()->SetParent(transform()->Parent(), true);
    _BreakBlockPosDif = transform()->Position() - BreakBlock->transform()->Position();
    _blockOffsetValid = false;
}

engine::Vector3 ZK_VisualWheel::BlockOffsetIn(const engine::Transform& parent) {
    // The offset is fixed in world space, so in the car's space it only
    // changes when the car turns or scales, which a race never does.
    const engine::Quaternion rotation = parent.Rotation();
    const engine::Vector3 scale = parent.LossyScale();
    if (!_blockOffsetValid || rotation != _blockOffsetRotation || scale != _blockOffsetScale) {
        _blockOffset = ParentSpace(parent).Direction(_BreakBlockPosDif);
        _blockOffsetRotation = rotation;
        _blockOffsetScale = scale;
        _blockOffsetValid = true;
    }
    return _blockOffset;
}

void ZK_VisualWheel::Update() {
    if (!wheel) return;
    if (_posedWheel.Get() != wheel) _posedWheel = wheel;
    _pose = wheel->poseState();
    engine::Transform* mesh = transform();
    mesh->SetDriver(this);
    mesh->DriveLater();
    engine::Transform* block = BreakBlock ? BreakBlock->transform() : nullptr;
    if (_drivenBlock.Get() != block) {
        if (engine::Transform* old = _drivenBlock.Get()) old->SetDriver(nullptr);
        _drivenBlock = block;
    }
    if (block) {
        block->SetDriver(this);
        block->DriveLater();
    }
}

void ZK_VisualWheel::OnDisable() {
    // A pose still due is the one this frame showed; it is set now, and the
    // mesh keeps it while the wheel no longer follows.
    transform()->SetDriver(nullptr);
    if (engine::Transform* block = _drivenBlock.Get()) block->SetDriver(nullptr);
    _drivenBlock.Reset();
}

void ZK_VisualWheel::DriveTransform(engine::Transform& /*transform*/) {
    // Setting the first of mesh and block asks for the other's pose too.
    if (_posing) return;
    _posing = true;
    Pose();
    _posing = false;
}

void ZK_VisualWheel::Pose() {
    const engine::WheelCollider* posed = _posedWheel.Get();
    if (!posed) return;
    engine::Transform* mesh = transform();
    engine::Transform* block = BreakBlock ? BreakBlock->transform() : nullptr;
    engine::Transform* parent = mesh->Parent();
    engine::Vector3 position;
    engine::Quaternion rotation;
    if (parent && posed->transform()->Parent() == parent) {
        // The rig's case: mesh and wheel hang from the car's root, so the
        // pose is taken in that space without a round trip through world
        // space.
        posed->GetLocalPose(_pose, position, rotation);
        mesh->SetLocalPosition(position);
        mesh->SetLocalRotation(rotation);
        if (!block) return;
        if (block->Parent() == parent) {
            block->SetLocalPosition(position - BlockOffsetIn(*parent));
        } else {
            block->SetPosition(mesh->Position() - _BreakBlockPosDif);
        }
        return;
    }
    posed->GetWorldPose(_pose, position, rotation);
    if (!parent) {
        mesh->SetPosition(position);
        mesh->SetRotation(rotation);
        if (block) block->SetPosition(position - _BreakBlockPosDif);
        return;
    }
    const ParentSpace space(*parent);
    mesh->SetLocalPosition(space.Point(position));
    mesh->SetLocalRotation(space.inverse * rotation);
    if (!block) return;
    if (block->Parent() == parent) {
        block->SetLocalPosition(space.Point(position - _BreakBlockPosDif));
    } else {
        block->SetPosition(position - _BreakBlockPosDif);
    }
}
