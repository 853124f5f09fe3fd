#include "engine/ui/ui_system.h"

#include "engine/core/world.h"
#include "engine/ui/input.h"
#include "engine/ui/ui_draw_order.h"

namespace engine {

UiSystem::UiSystem(World& world) : world_(world) {
    // Input is process-wide; a new world starts with nothing held or queued.
    Input::Reset();
    events_.previous_ = EventSystem::Installed();
    EventSystem::SetCurrent(&events_);
    world_.AddSystem(this);
}

UiSystem::~UiSystem() {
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
