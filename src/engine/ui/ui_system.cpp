#include "engine/ui/ui_system.h"

#include "engine/core/world.h"
#include "engine/ui/input.h"
#include "engine/ui/ui_draw_order.h"

namespace engine {

// Input and the current event system are the world's own; the scope makes
// sure they are this world's even when another world is the current one.
UiSystem::UiSystem(World& world) : world_(world) {
    World::Scope scope(world_);
    Input::Reset();  // nothing held or queued from before the UI began
    events_.previous_ = EventSystem::Installed();
    EventSystem::SetCurrent(&events_);
    world_.AddSystem(this);
}

UiSystem::~UiSystem() {
    World::Scope scope(world_);
    world_.RemoveSystem(this);
    EventSystem::SetCurrent(events_.previous_);
    Input::Reset();
}

void UiSystem::FrameStart() {
    Input::BeginFrame();
    SyncUiLayout();
    for (const InputEvent& e : Input::TakeQueue()) {
        Input::Apply(e);
        if (e.button != 0) continue;
        switch (e.kind) {
            case InputEvent::Kind::PointerDown:
                events_.PointerDown(e.position);
                break;
            case InputEvent::Kind::PointerUp:
                events_.PointerUp(e.position);
                break;
            case InputEvent::Kind::PointerMove:
                events_.PointerMove(e.position);
                break;
            case InputEvent::Kind::KeyDown:
            case InputEvent::Kind::KeyUp:
                break;
        }
    }
}

void UiSystem::Draw() { SyncUiLayout(); }

}  // namespace engine
