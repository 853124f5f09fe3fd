#pragma once
// The UI's event system: the current selection, and the pointer rules that
// turn presses, moves and releases into widget events (event_interfaces.h).
// One pointer drives the widgets: mouse button 0, or a finger.
//
// There is always a current event system: the installed UI system's
// (ui_system.h), or a stand-in that keeps a selection but sees no pointer.

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/event_interfaces.h"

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

    // The pointer as the UI saw it last.
    Vector2 pointerPosition() const { return position_; }
    bool pointerHeld() const { return held_; }
    // The object that received the current press, or null.
    GameObject* pointerPressReceiver() const { return pressReceiver_.Get(); }
    // Is the pointer over a raycast target of some canvas?
    bool IsPointerOverGameObject() const;

    // Fed by the UI system, in queue order.
    void PointerDown(Vector2 position);
    void PointerUp(Vector2 position);
    void PointerMove(Vector2 position);
    // Drops the press and drag in progress (the pointer's widgets are gone).
    void ResetPointer();

  private:
    friend class UiSystem;
    static EventSystem* Installed();
    static void SetCurrent(EventSystem* system);

    PointerEventData Data(Vector2 position, Vector2 delta) const;
    void UpdateHover(GameObject* hit, const PointerEventData& data);

    Ref<GameObject> selected_;
    bool selecting_ = false;

    Vector2 position_;
    Vector2 pressPosition_;
    bool held_ = false;
    bool dragging_ = false;
    bool eligibleForClick_ = false;
    Ref<GameObject> pressReceiver_;
    Ref<GameObject> clickReceiver_;
    Ref<GameObject> dragReceiver_;
    Ref<GameObject> hovered_;
    EventSystem* previous_ = nullptr;
};

}  // namespace engine
