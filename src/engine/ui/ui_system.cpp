#include "engine/ui/ui_system.h"

#include <vector>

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
    // By index: a handler may queue more input (for the next frame) or
    // reset Input, and the queue handed over stays the one walked.
    const std::vector<InputEvent>& queue = Input::TakeQueue();
    for (std::size_t i = 0; i < queue.size(); ++i) {
        const InputEvent e = queue[i];
        if (!Input::Apply(e)) continue;
        // Only the mouse's left button works widgets; a finger always does.
        if (e.pointer == kMousePointerId && e.button != 0) continue;
        switch (e.kind) {
            case InputEvent::Kind::PointerDown:
                events_.PointerDown(e.position, e.pointer);
                break;
            case InputEvent::Kind::PointerUp:
                events_.PointerUp(e.position, e.pointer);
                break;
            case InputEvent::Kind::PointerMove:
                events_.PointerMove(e.position, e.pointer);
                break;
            case InputEvent::Kind::PointerCancel:
                events_.PointerCancel(e.pointer);
                break;
            case InputEvent::Kind::KeyDown:
            case InputEvent::Kind::KeyUp:
                break;
        }
    }
}

void UiSystem::Draw() { SyncUiLayout(); }

}  // namespace engine
