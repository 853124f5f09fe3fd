#pragma once
// The UI's event system: the current selection, and the pointer rules that
// turn presses, moves and releases into widget events (event_interfaces.h).
// Every pointer is followed on its own: the mouse, and each finger by its
// id, up to Input::kMaxTouches of them at once.
//
// There is always a current event system: the installed UI system's
// (ui_system.h), or a stand-in that keeps a selection but sees no pointer.

#include <array>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/event_interfaces.h"
#include "engine/ui/input.h"

namespace engine {

class GameObject;

class EventSystem {
  public:
    // Movement from the press point beyond which a press becomes a drag.
    static constexpr float kDragThreshold = 10.0f;

    EventSystem() = default;
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    static EventSystem* current();

    GameObject* currentSelectedGameObject() const { return selected_.Get(); }
    // Null clears the selection. The object left gets OnDeselect, the new
    // one OnSelect; a selection made from inside those calls is ignored.
    void SetSelectedGameObject(GameObject* object);

    // The mouse as the UI saw it last.
    Vector2 pointerPosition() const { return pointers_[0].position; }
    bool pointerHeld() const { return pointers_[0].held; }
    // The object that received the pointer's current press, or null; the
    // mouse unless a finger's id is given.
    GameObject* pointerPressReceiver(int pointer = kMousePointerId) const;
    // Is the mouse over a raycast target of some canvas?
    bool IsPointerOverGameObject() const;

    // Fed by the UI system, in queue order, per pointer.
    void PointerDown(Vector2 position, int pointer = kMousePointerId);
    void PointerUp(Vector2 position, int pointer = kMousePointerId);
    void PointerMove(Vector2 position, int pointer = kMousePointerId);
    // The press in progress ends without a click, wherever the pointer is.
    void PointerCancel(int pointer);
    // Drops every press and drag in progress (the pointers' widgets are gone).
    void ResetPointer();

  private:
    friend class UiSystem;
    static EventSystem* Installed();
    static void SetCurrent(EventSystem* system);

    struct Pointer {
        int id = kMousePointerId;
        bool inUse = false;  // a finger's slot; the mouse's is always in use
        Vector2 position;
        Vector2 pressPosition;
        bool held = false;
        bool dragging = false;
        bool eligibleForClick = false;
        Ref<GameObject> pressReceiver;
        Ref<GameObject> clickReceiver;
        Ref<GameObject> dragReceiver;
        Ref<GameObject> hovered;
    };

    // The pointer's slot; a finger without one gets a free one when `claim`.
    Pointer* Find(int pointer, bool claim);
    const Pointer* Find(int pointer) const;
    PointerEventData Data(const Pointer& p, Vector2 position, Vector2 delta) const;
    void UpdateHover(Pointer& p, GameObject* hit, const PointerEventData& data);
    void Move(Pointer& p, Vector2 position);
    void Release(Pointer& p, Vector2 position, bool cancelled);
    void EndFinger(Pointer& p);

    Ref<GameObject> selected_;
    bool selecting_ = false;

    // The mouse first, then one slot per finger.
    std::array<Pointer, Input::kMaxTouches + 1> pointers_{};
    EventSystem* previous_ = nullptr;
};

}  // namespace engine
