#pragma once
// Behaviour attached to a scene object. The engine calls the lifecycle steps
// below in the order the frame loop documents (world.h):
//
//   Awake          the component exists on an active object ("when created")
//   OnEnable       after Awake, and whenever component and object become active again
//   Start          once, before the first FixedUpdate or Update ("when first activated")
//   FixedUpdate    every physics step
//   Update / LateUpdate   every rendered frame
//   OnTriggerEnter a collider entered this object's trigger during a physics step
//   OnApplicationFocus    the window (or the script) gained or lost focus
//   OnDisable / OnDestroy on deactivation / destruction

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {

class Collider;
class GameObject;
class Transform;

namespace detail {
enum FrameCallback : std::uint8_t {
    kFixedUpdate = 1,
    kUpdate = 2,
    kLateUpdate = 4,
    kEveryFrameCallback = 7
};
}  // namespace detail

class Component : public Object {
  public:
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& Name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object that is active in the hierarchy, and awake.
    bool IsActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Routines (routine.h). StartRoutine on an inactive object logs and does nothing.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // Calls fn after `seconds` of game time, unless cancelled or destroyed first.
    void Invoke(std::function<void()> fn, float seconds);
    void CancelInvoke();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // The component's type for tools (the driver's tree listing).
    virtual const char* TypeName() const;

  protected:
    Component() = default;

  private:
    friend class GameObject;
    friend class World;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enableNotified_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroyRequested_ = false;
    bool updates_ = true;  // false for transforms: they take no frame callbacks
    // The frame callbacks the component's class declares (FrameCallbacksOf):
    // the frame's passes skip the rest without a call.
    std::uint8_t frameCallbacks_ = detail::kEveryFrameCallback;
    std::size_t worldIndex_ = 0;  // slot in the world's update list
    std::size_t frameIndex_ =
        static_cast<std::size_t>(-1);  // slot among those with frame callbacks
};

namespace detail {
// A callback that T leaves at Component's empty default needs no call: name
// lookup for it in T then finds Component's own declaration. One that T or a
// class between it and Component declares counts, and so does one this
// cannot see (private, or ambiguous through a second base).
#define SHIFTPOINT_FRAME_CALLBACK(T, name, flag)                                           \
    if constexpr (requires { &T::name; }) {                                                \
        if (!std::is_same_v<decltype(&T::name), void (Component::*)()>) callbacks |= flag; \
    } else {                                                                               \
        callbacks |= flag;                                                                 \
    }
template <class T>
constexpr std::uint8_t FrameCallbacksOf() {
    std::uint8_t callbacks = 0;
    SHIFTPOINT_FRAME_CALLBACK(T, FixedUpdate, kFixedUpdate)
    SHIFTPOINT_FRAME_CALLBACK(T, Update, kUpdate)
    SHIFTPOINT_FRAME_CALLBACK(T, LateUpdate, kLateUpdate)
    return callbacks;
}
#undef SHIFTPOINT_FRAME_CALLBACK
}  // namespace detail

}  // namespace engine
