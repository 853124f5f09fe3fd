#pragma once
// A push button: `onClick` is raised when the player clicks it while it is
// interactable. Game code that "triggers the click" raises onClick itself.

#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace engine {

class Button final : public Selectable, public IPointerClickHandler {
  public:
    Event<> onClick;

    void OnPointerClick(const PointerEventData& data) override;

    const char* TypeName() const override { return "Button"; }
};

}  // namespace engine
