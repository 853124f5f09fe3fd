/*
 * Turns pointer positions into widget callbacks and keeps one selected object. Each press, move or
 * release is raycast to a graphic, the parent chain is searched for a component implementing the
 * matching interface, and the event goes to the components on that object which implement it.
 * PointerDown stores the press, click and drag receivers, PointerMove may turn the press into a
 * drag, and PointerUp completes whatever is left and clears them. Receivers are held as Refs and
 * looked up again before use, because handlers may destroy objects between events.
 */
#include "engine/ui/event_system.h"

#include <algorithm>
#include <vector>

#include "engine/core/engine_context.h"
#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_draw_order.h"

namespace engine {
namespace {

// The world's UI system installs its event system; until then, or in a
// world without one, a stand-in of that world's own keeps the selection.
struct CurrentEventSystem final : ContextPart {
    // Ignores its argument, so a new context starts with nothing installed and an empty selection.
    explicit CurrentEventSystem(const CurrentEventSystem*) {}
    EventSystem* installed = nullptr;
    EventSystem standIn;
};

CurrentEventSystem& Slot() { return EngineContext::Current().Part<CurrentEventSystem>(); }

GameObject* ParentOf(const GameObject* o) {
    const Transform* p = o->transform()->Parent();
    return p ? p->gameObject() : nullptr;
}

// The handler interfaces don't derive from Component, hence the dynamic_cast. Disabled components
// don't count, so an event passes up to the parent when its only taker here is disabled.
template <class I>
bool TakesEvent(const GameObject* o) {
    for (const auto& c : o->Components()) {
        if (c->IsActiveAndEnabled() && dynamic_cast<I*>(c.get())) return true;
    }
    return false;
}

template <class I>
GameObject* ReceiverOf(GameObject* start) {
    for (GameObject* o = start; o; o = ParentOf(o)) {
        if (TakesEvent<I>(o)) return o;
    }
    return nullptr;
}

// Handlers may add or destroy components, so the list is taken first and
// each entry checked again before its call.
template <class I, class F>
void Send(GameObject* o, F&& call) {
    if (!o) return;
    std::vector<Ref<Component>> targets;
    for (const auto& c : o->Components()) {
        if (dynamic_cast<I*>(c.get())) targets.emplace_back(c.get());
    }
    // The enabled state is read just before each call, so a handler that disables a sibling also
    // stops the event from reaching it.
    for (const Ref<Component>& ref : targets) {
        Component* c = ref.Get();
        if (c && c->IsActiveAndEnabled()) call(*dynamic_cast<I*>(c));
    }
}

// Lists the object first and its topmost ancestor last; UpdateHover depends on this order.
std::vector<GameObject*> ChainOf(GameObject* o) {
    std::vector<GameObject*> chain;
    for (; o; o = ParentOf(o)) chain.push_back(o);
    return chain;
}

GameObject* HitObject(Vector2 p) {
    Graphic* g = RaycastUi(p);
    return g ? g->gameObject() : nullptr;
}

}  // namespace

EventSystem* EventSystem::current() {
    CurrentEventSystem& slot = Slot();
    return slot.installed ? slot.installed : &slot.standIn;
}

EventSystem* EventSystem::Installed() { return Slot().installed; }
void EventSystem::SetCurrent(EventSystem* system) { Slot().installed = system; }

void EventSystem::SetSelectedGameObject(GameObject* object) {
    // The flag stops a handler from changing the selection halfway through and starting a nested
    // round of calls.
    if (selecting_ || object == selected_.Get()) return;
    selecting_ = true;
    GameObject* old = selected_.Get();
    // Stored before the callbacks run, so both OnDeselect and OnSelect already see the new
    // selection.
    selected_ = object;
    Send<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    Send<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
    selecting_ = false;
}

bool EventSystem::IsPointerOverGameObject() const { return RaycastUi(position_) != nullptr; }

PointerEventData EventSystem::Data(Vector2 position, Vector2 delta) const {
    PointerEventData d;
    d.position = position;
    d.delta = delta;
    d.pressPosition = pressPosition_;
    d.dragging = dragging_;
    return d;
}

// Compares the old and new parent chains and notifies only the objects where they differ. Moving
// from a button to its child label sends an enter to the label alone, since the button is in both
// chains. Exits run from the innermost object outwards, enters from the outermost inwards.
void EventSystem::UpdateHover(GameObject* hit, const PointerEventData& data) {
    if (hit == hovered_.Get()) return;
    const std::vector<GameObject*> before = ChainOf(hovered_.Get());
    const std::vector<GameObject*> after = ChainOf(hit);
    hovered_ = hit;
    for (GameObject* o : before) {
        if (std::find(after.begin(), after.end(), o) == after.end()) {
            Send<IPointerExitHandler>(o, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
        }
    }
    for (auto it = after.rbegin(); it != after.rend(); ++it) {
        if (std::find(before.begin(), before.end(), *it) == before.end()) {
            Send<IPointerEnterHandler>(*it,
                                       [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
        }
    }
}

void EventSystem::PointerMove(Vector2 position) {
    const Vector2 delta = position - position_;
    position_ = position;
    PointerEventData data = Data(position, delta);
    GameObject* hit = HitObject(position);
    data.hit = hit;
    UpdateHover(hit, data);
    GameObject* drag = dragReceiver_.Get();
    // Hover is updated with or without a press; the drag steps need a held pointer and a receiver
    // found at the press.
    if (!held_ || !drag) return;
    // Measured from the press point, not per move: three moves of 4 pixels in one direction reach
    // 12 and start the drag on the third. That same move then also sends the first OnDrag.
    if (!dragging_ && (position - pressPosition_).Magnitude() >= kDragThreshold) {
        dragging_ = true;
        data.dragging = true;
        Send<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        // The drag takes the press over: the pressed widget is let go and
        // will not be clicked (a button inside a scroll view being scrolled).
        if (pressReceiver_.Get() != drag) {
            Send<IPointerUpHandler>(pressReceiver_.Get(),
                                    [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
            pressReceiver_.Reset();
            eligibleForClick_ = false;
        }
    }
    if (dragging_) Send<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::PointerDown(Vector2 position) {
    // A press without the release of the one before (an event lost by the
    // window) first finishes that one, so every press gets its release.
    if (held_) PointerUp(position_);
    position_ = position;
    PointerEventData data = Data(position, {});
    GameObject* hit = HitObject(position);
    data.hit = hit;
    UpdateHover(hit, data);

    // Pressing inside the selected object keeps the selection; pressing elsewhere clears it.
    // Nothing is selected here: that is left to the widgets.
    if (ReceiverOf<ISelectHandler>(hit) != selected_.Get()) SetSelectedGameObject(nullptr);

    held_ = true;
    dragging_ = false;
    eligibleForClick_ = true;
    pressPosition_ = position;
    // Data() copied the previous press point, so the new one is filled in by hand.
    data.pressPosition = position;
    GameObject* down = ReceiverOf<IPointerDownHandler>(hit);
    clickReceiver_ = ReceiverOf<IPointerClickHandler>(hit);
    // A widget that takes only clicks still counts as the press receiver, so
    // pointerPressReceiver() reports it.
    pressReceiver_ = down ? down : clickReceiver_.Get();
    dragReceiver_ = ReceiverOf<IDragHandler>(hit);
    Send<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
}

void EventSystem::PointerUp(Vector2 position) {
    // Catches up on hover and drag first. A press at (0, 0) released at (12, 0) with no move
    // between still begins, moves and ends a drag.
    if (position != position_) PointerMove(position);
    if (!held_) return;
    held_ = false;
    PointerEventData data = Data(position, {});
    GameObject* hit = HitObject(position);
    data.hit = hit;
    Send<IPointerUpHandler>(pressReceiver_.Get(),
                            [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    GameObject* click = clickReceiver_.Get();
    // The receiver is looked up again under the release point, so letting go over another child of
    // the same button still clicks it.
    if (eligibleForClick_ && click && ReceiverOf<IPointerClickHandler>(hit) == click) {
        Send<IPointerClickHandler>(click, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
    if (dragging_) {
        Send<IEndDragHandler>(dragReceiver_.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    }
    dragging_ = false;
    eligibleForClick_ = false;
    pressReceiver_.Reset();
    clickReceiver_.Reset();
    dragReceiver_.Reset();
}

// Sends no events, so widgets get no release or exit. The selection and the last position are
// kept.
void EventSystem::ResetPointer() {
    held_ = false;
    dragging_ = false;
    eligibleForClick_ = false;
    pressReceiver_.Reset();
    clickReceiver_.Reset();
    dragReceiver_.Reset();
    hovered_.Reset();
}

}  // namespace engine
