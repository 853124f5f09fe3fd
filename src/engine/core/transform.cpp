/*
 * Keeps the local pose as the source of truth and derives the world pose from the parent chain on
 * demand. Setters take a due driver pose first, write local values and mark the subtree stale; a
 * world read of a stale transform then goes through Refresh, which reads the parent and so
 * refreshes stale ancestors first. World setters convert into the parent's space and store only
 * local values. Changing the parent also passes on the scene id and has the world recompute which
 * objects are active.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

void Transform::MarkSubtreeStale() {
    stale_ = true;
    for (Transform* child : children_) child->MarkStale();
}

void Transform::Drive() const {
    // Cleared before the call, because the driver's setters call Pull themselves and would
    // otherwise enter Drive again without end.
    driveDue_ = false;
    // The pose is this transform's own state, only set late, so even a
    // const read may be what sets it.
    driver_->DriveTransform(const_cast<Transform&>(*this));
}

void Transform::Refresh() const {
    Pull();
    if (!parent_) {
        worldPosition_ = localPosition_;
        worldRotation_ = localRotation_;
        lossyScale_ = localScale_;
    } else {
        // The same operations, in the same order, as composing the chain on
        // every read did, so cached values are bit for bit what they were.
        const Vector3 parentScale = parent_->LossyScale();
        const Quaternion parentRotation = parent_->Rotation();
        // With an unrotated parent at x = 10 and scale 2, a local x of 1 lands at 10 + 2 * 1 = 12.
        worldPosition_ =
            parent_->Position() + parentRotation * Vector3::Scale(parentScale, localPosition_);
        worldRotation_ = parentRotation * localRotation_;
        lossyScale_ = Vector3::Scale(parentScale, localScale_);
    }
    stale_ = false;
}

void Transform::SetPosition(Vector3 world) {
    // Without this, a pose still due would be taken at the next read and overwrite the position
    // set here.
    Pull();
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
    MarkStale();
}

void Transform::SetRotation(Quaternion world) {
    Pull();
    localRotation_ = Unit(parent_ ? parent_->Rotation().Inverse() * world : world);
    MarkStale();
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    return Position() + Rotation() * Vector3::Scale(LossyScale(), local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 scale = LossyScale();
    Vector3 p = Rotation().Inverse() * (world - Position());
    // An axis scaled to 0 has lost its coordinate, so it reads back as 0 instead of infinity.
    auto safeDiv = [](float v, float s) { return s != 0.0f ? v / s : 0.0f; };
    return {safeDiv(p.x, scale.x), safeDiv(p.y, scale.y), safeDiv(p.z, scale.z)};
}

void Transform::LookAt(Vector3 worldTarget, Vector3 worldUp) {
    Vector3 dir = worldTarget - Position();
    if (dir.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) return;
    // A hierarchy lives in one world; its objects are owned and updated there.
    if (parent && &parent->gameObject()->world() != &gameObject()->world()) {
        Log::Error("CORE: '" + gameObject()->Name() + "' cannot join a hierarchy of another world");
        return;
    }
    Pull();
    // Read while the old parent is still attached; afterwards the old world pose can no longer be
    // derived.
    Vector3 worldPos = Position();
    Quaternion worldRot = Rotation();
    Vector3 worldScale = LossyScale();
    DetachFromParent();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    MarkStale();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vector3 ps = parent_ ? parent_->LossyScale() : Vector3::One();
        // World scale 2 under a parent scale of 4 becomes 0.5. Under a parent scale of 0 no factor
        // would do, so the world value is kept as the local one.
        auto safeDiv = [](float v, float s) { return s != 0.0f ? v / s : v; };
        localScale_ = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y),
                       safeDiv(worldScale.z, ps.z)};
        MarkStale();
    }
    GameObject* self = gameObject();
    if (parent_) self->sceneId_ = parent_->gameObject()->sceneId_;
    // Comes last because it reads the new parent's activity and may run OnEnable or OnDisable.
    self->world().RefreshActive(self);
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        // "Body/Wheel" yields "Body", then "Wheel". Among children sharing a name the first wins,
        // and a dead end below it is not retried on the others. An empty path returns this
        // transform.
        std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->children_) {
            if (child->gameObject()->Name() == name) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == ancestor) return true;
    }
    return false;
}

std::size_t Transform::SiblingIndex() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    return static_cast<std::size_t>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetAsLastSibling() {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    s.push_back(this);
}

}  // namespace engine
