#pragma once
// Position, rotation and scale of a scene object, and its place in the
// hierarchy. World values are derived from the parent chain and kept until
// something above or at this transform changes: a change marks the transform
// and everything below it stale, and the next read recomputes from the
// nearest fresh ancestor down. Headless races read wheel poses every step, so
// walking the whole chain per read was most of a race's cost.

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Transform;

// Sets a transform's pose when it is needed rather than when it changes. A
// mesh that follows a physics body changes every frame, but a headless race
// never reads it: posing it on demand makes that free.
class TransformDriver {
  public:
    // Called just before `transform` is read or changed, once per DriveLater;
    // it sets the pose through the usual setters.
    virtual void DriveTransform(Transform& transform) = 0;

  protected:
    ~TransformDriver() = default;
};

class Transform final : public Component {
  public:
    Vector3 LocalPosition() const {
        Pull();
        return localPosition_;
    }
    void SetLocalPosition(Vector3 p) {
        Pull();
        localPosition_ = p;
        MarkStale();
    }
    Quaternion LocalRotation() const {
        Pull();
        return localRotation_;
    }
    void SetLocalRotation(Quaternion q) {
        Pull();
        localRotation_ = Unit(q);
        MarkStale();
    }
    Vector3 LocalEulerAngles() const { return LocalRotation().EulerAngles(); }
    void SetLocalEulerAngles(Vector3 deg) {
        Pull();
        localRotation_ = Quaternion::Euler(deg);
        MarkStale();
    }
    Vector3 LocalScale() const {
        Pull();
        return localScale_;
    }
    void SetLocalScale(Vector3 s) {
        Pull();
        localScale_ = s;
        MarkStale();
    }

    // The driver that poses this transform on demand, or null. It must stay
    // alive while set; a pose still due is taken before the driver changes.
    void SetDriver(TransformDriver* driver) {
        if (driver == driver_) return;
        Pull();
        driver_ = driver;
    }
    // The driver's pose is due: it is asked for it at the next read or change
    // of this transform or anything below it. Without a driver, nothing.
    void DriveLater() {
        if (!driver_) return;
        driveDue_ = true;
        MarkStale();
    }

    Vector3 Position() const {
        if (stale_) Refresh();
        return worldPosition_;
    }
    void SetPosition(Vector3 world);
    Quaternion Rotation() const {
        if (stale_) Refresh();
        return worldRotation_;
    }
    void SetRotation(Quaternion world);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 deg) { SetRotation(Quaternion::Euler(deg)); }
    Vector3 LossyScale() const {
        if (stale_) Refresh();
        return lossyScale_;
    }

    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }
    void Translate(Vector3 worldDelta) { SetPosition(Position() + worldDelta); }
    void Rotate(Vector3 eulerDeg) {
        Pull();
        localRotation_ = localRotation_ * Quaternion::Euler(eulerDeg);
        MarkStale();
    }
    void LookAt(Vector3 worldTarget, Vector3 worldUp = Vector3::Up());
    void LookAt(const Transform& target, Vector3 worldUp = Vector3::Up()) {
        LookAt(target.Position(), worldUp);
    }

    Transform* Parent() const { return parent_; }
    // Keeps the world pose when worldPositionStays, else the local one.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* Root();
    std::size_t ChildCount() const { return children_.size(); }
    Transform* GetChild(std::size_t index) const { return children_.at(index); }
    const std::vector<Transform*>& Children() const { return children_; }
    // A child by name, or a path of names separated by '/', active or not.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* ancestor) const;
    std::size_t SiblingIndex() const;
    void SetAsLastSibling();

    const char* TypeName() const override { return "Transform"; }

  private:
    friend class GameObject;
    friend class World;
    // q.Normalized(), bit for bit. Most rotations handed in are unit to the
    // last bit already: a squared length of exactly 1 has a root of exactly
    // 1, and dividing by it changes nothing. The root and the four divisions
    // were most of the cost of posing a wheel mesh every frame.
    static Quaternion Unit(Quaternion q) {
        const float squared = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
        return squared == 1.0f ? q : q.Normalized();
    }
    void DetachFromParent();
    // A stale transform has only stale transforms below it, so marking stops
    // at the first one already marked.
    void MarkStale() {
        if (!stale_) MarkSubtreeStale();
    }
    void MarkSubtreeStale();
    void Refresh() const;
    // A due pose is always marked stale too, so world reads reach Pull
    // through Refresh.
    void Pull() const {
        if (driveDue_) Drive();
    }
    void Drive() const;

    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::One();
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;

    mutable Vector3 worldPosition_;
    mutable Quaternion worldRotation_;
    mutable Vector3 lossyScale_ = Vector3::One();
    mutable bool stale_ = true;
    TransformDriver* driver_ = nullptr;
    mutable bool driveDue_ = false;
};

}  // namespace engine
