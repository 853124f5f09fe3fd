#pragma once
// Pointer events a component can take by implementing one of these
// interfaces next to Component:
//
//   class GasPedal : public engine::Component,
//                    public engine::IPointerDownHandler, public engine::IPointerUpHandler {...};
//
// The event system hits the topmost graphic under the pointer, then hands
// each event to the nearest object, from the hit one up through its parents,
// that has an enabled component taking that kind of event; every such
// component on that object receives it. A hit graphic whose chain takes no
// event of the kind swallows it: nothing beneath receives it.
//
// Each pointer (the mouse, every finger) presses and releases on its own:
// a finger holding one widget is not disturbed by another finger's taps.
// A press is followed by exactly one release to whoever received the press,
// wherever the pointer is then, also when the system cancels the touch. A click follows the release
// when the pointer comes up over the same click receiver it went down on and no drag took the press
// over. A drag starts once the pointer has moved kDragThreshold pixels from where it went down.

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class GameObject;

struct PointerEventData {
    Vector2 position;       // screen pixels, bottom-left origin
    Vector2 delta;          // since the previous pointer event
    Vector2 pressPosition;  // where the pointer went down
    int button = 0;
    int pointerId = -1;  // kMousePointerId (input.h), or the finger's id
    bool dragging = false;
    Ref<GameObject> hit;  // the graphic's object under the pointer, if any
};

class IPointerDownHandler {
  public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};
class IPointerUpHandler {
  public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};
class IPointerClickHandler {
  public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};
class IPointerEnterHandler {
  public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& data) = 0;
};
class IPointerExitHandler {
  public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& data) = 0;
};
class IBeginDragHandler {
  public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& data) = 0;
};
class IDragHandler {
  public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& data) = 0;
};
class IEndDragHandler {
  public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& data) = 0;
};

// The event system's current selection arriving at or leaving an object.
class ISelectHandler {
  public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};
class IDeselectHandler {
  public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

}  // namespace engine
