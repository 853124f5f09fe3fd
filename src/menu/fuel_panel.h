#pragma once
// The countdown to the next race ticket. It reads the ticket count every
// frame, and that reading is what lets tickets recover while the menu is
// open (the top strip follows through the ticket event).

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
}

class FuelPanel : public engine::Component {
  public:
    // Shown while tickets are below the maximum; its first text, searched in
    // the object and its children, shows the countdown. It must not be the
    // object that carries this component, or hiding it would stop the clock.
    engine::Ref<engine::GameObject> ticketTimer;

    void Update() override;
    const char* TypeName() const override { return "FuelPanel"; }
};

// "mm:ss" for the seconds left until the next ticket, written into `out`
// (at least 32 bytes); returns the length. Time already past shows 00:00.
std::size_t FormatTicketCountdown(float remaining, char* out, std::size_t size);
