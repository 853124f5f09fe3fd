#pragma once
// Connects input and widgets to a world. Install exactly one per world, for
// as long as the world runs:
//
//     engine::World world;
//     engine::UiSystem ui(world);   // adds itself; removed when destroyed
//
// At each frame's start it clears the this-frame input flags, lays out every
// canvas for the current screen size, and applies the input queue in order:
// each event updates Input and is then dispatched to the widgets by this
// system's EventSystem, which is EventSystem::current() while it lives.
// Before drawing it lays out again, so the window draws this frame's layout
// when its renderer is added after this system.

#include "engine/core/engine_system.h"
#include "engine/ui/event_system.h"

namespace engine {

class World;

class UiSystem final : public EngineSystem {
  public:
    explicit UiSystem(World& world);
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    EventSystem& eventSystem() { return events_; }

    void FrameStart() override;
    void Draw() override;

  private:
    World& world_;
    EventSystem events_;
};

}  // namespace engine
