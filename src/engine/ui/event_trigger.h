#pragma once
// Pointer events as event lists, for scene builders that bind a widget to a
// handler without writing a component (the gas pedal: held on press, let go
// on release).

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/ui/event_interfaces.h"

namespace engine {

class EventTrigger final : public Component,
                           public IPointerDownHandler,
                           public IPointerUpHandler,
                           public IPointerClickHandler {
  public:
    Event<const PointerEventData&> onPointerDown;
    Event<const PointerEventData&> onPointerUp;
    Event<const PointerEventData&> onPointerClick;

    void OnPointerDown(const PointerEventData& d) override { onPointerDown.Raise(d); }
    void OnPointerUp(const PointerEventData& d) override { onPointerUp.Raise(d); }
    void OnPointerClick(const PointerEventData& d) override { onPointerClick.Raise(d); }

    const char* TypeName() const override { return "EventTrigger"; }
};

}  // namespace engine
