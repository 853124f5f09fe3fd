/*
 * Turns raw pointer positions into enter, exit, press, drag, release and click calls on
 * components. Each pointer has a slot holding what it hovers and which objects received its press;
 * slot 0 is the mouse and the rest are claimed by fingers. A press records its receivers, moves
 * may turn it into a drag, and the release reads those records and clears them. Receivers are
 * found by climbing from the hit object to its parents, and the calls go out through one helper
 * that tolerates handlers changing the object.
 */
#include "engine/ui/event_system.h"

#include <algorithm>
#include <utility>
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
    // The part passed in is ignored, so a new context starts with nothing installed and a
    // selection of its own.
    explicit CurrentEventSystem(const CurrentEventSystem*) {}
    EventSystem* installed = nullptr;
    EventSystem standIn;
};

CurrentEventSystem& Slot() { return EngineContext::Current().Part<CurrentEventSystem>(); }

GameObject* ParentOf(const GameObject* o) {
    const Transform* p = o->transform()->Parent();
    return p ? p->gameObject() : nullptr;
}

template <class I>
bool TakesEvent(const GameObject* o) {
    for (const auto& c : o->Components()) {
        // The handler interfaces do not derive from Component, so this is a cast across to a
        // sibling base and needs dynamic_cast.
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
        // Disabled components are collected too: whether one is enabled is decided just before its
        // call, after earlier handlers have run.
        if (dynamic_cast<I*>(c.get())) targets.emplace_back(c.get());
    }
    for (const Ref<Component>& ref : targets) {
        Component* c = ref.Get();
        if (c && c->IsActiveAndEnabled()) call(*dynamic_cast<I*>(c));
    }
}

// Ordered from the object itself up to its root; null gives an empty chain.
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
    // A handler that changes the selection while a change is being announced is ignored, which
    // prevents endless recursion between OnSelect and OnDeselect.
    if (selecting_ || object == selected_.Get()) return;
    selecting_ = true;
    GameObject* old = selected_.Get();
    // Stored before the calls, so a handler that asks for the selection during OnDeselect already
    // sees the new object.
    selected_ = object;
    Send<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    Send<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
    selecting_ = false;
}

GameObject* EventSystem::pointerPressReceiver(int pointer) const {
    const Pointer* p = Find(pointer);
    return p ? p->pressReceiver.Get() : nullptr;
}

bool EventSystem::IsPointerOverGameObject() const {
    // Tests the mouse's last known position; fingers are not considered.
    return RaycastUi(pointers_[0].position) != nullptr;
}

const EventSystem::Pointer* EventSystem::Find(int pointer) const {
    if (pointer == kMousePointerId) return &pointers_[0];
    for (std::size_t i = 1; i < pointers_.size(); ++i) {
        if (pointers_[i].inUse && pointers_[i].id == pointer) return &pointers_[i];
    }
    return nullptr;
}

EventSystem::Pointer* EventSystem::Find(int pointer, bool claim) {
    if (auto* found = const_cast<Pointer*>(std::as_const(*this).Find(pointer))) return found;
    if (!claim) return nullptr;
    for (std::size_t i = 1; i < pointers_.size(); ++i) {
        if (!pointers_[i].inUse) {
            // Clears what the previous finger left in the slot before the new id goes in.
            pointers_[i] = Pointer{};
            pointers_[i].id = pointer;
            pointers_[i].inUse = true;
            return &pointers_[i];
        }
    }
    return nullptr;
}

// Leaves `hit` empty for the caller to fill in. The drag flag and press position are copies, so a
// caller that changes them on the pointer afterwards must update the data as well.
PointerEventData EventSystem::Data(const Pointer& p, Vector2 position, Vector2 delta) const {
    PointerEventData d;
    d.position = position;
    d.delta = delta;
    d.pressPosition = p.pressPosition;
    d.dragging = p.dragging;
    d.pointerId = p.id;
    return d;
}

// Compares the two parent chains so that shared ancestors hear nothing: moving from button A to
// button B inside panel P sends exit to A and enter to B, and none to P. Exits run from the inside
// out, enters from the outside in.
void EventSystem::UpdateHover(Pointer& p, GameObject* hit, const PointerEventData& data) {
    if (hit == p.hovered.Get()) return;
    const std::vector<GameObject*> before = ChainOf(p.hovered.Get());
    const std::vector<GameObject*> after = ChainOf(hit);
    p.hovered = hit;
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

void EventSystem::PointerMove(Vector2 position, int pointer) {
    // A finger that is not down has nothing to move; the mouse hovers.
    if (Pointer* p = Find(pointer, false)) Move(*p, position);
}

void EventSystem::Move(Pointer& p, Vector2 position) {
    // Taken before the stored position is overwritten, or it would be zero.
    const Vector2 delta = position - p.position;
    p.position = position;
    PointerEventData data = Data(p, position, delta);
    GameObject* hit = HitObject(position);
    data.hit = hit;
    UpdateHover(p, hit, data);
    GameObject* drag = p.dragReceiver.Get();
    if (!p.held || !drag) return;
    // Measured from the press point, not the previous move, so many tiny moves still add up to a
    // drag.
    if (!p.dragging && (position - p.pressPosition).Magnitude() >= kDragThreshold) {
        p.dragging = true;
        data.dragging = true;
        Send<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        // The drag takes the press over: the pressed widget is let go and
        // will not be clicked (a button inside a scroll view being scrolled).
        if (p.pressReceiver.Get() != drag) {
            Send<IPointerUpHandler>(p.pressReceiver.Get(),
                                    [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
            // Cleared so that Release does not send this widget a second OnPointerUp. When the
            // drag receiver is also the press receiver, this block is skipped and a click remains
            // possible.
            p.pressReceiver.Reset();
            p.eligibleForClick = false;
        }
    }
    // The move that starts a drag also delivers its first OnDrag, right after OnBeginDrag.
    if (p.dragging) Send<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::PointerDown(Vector2 position, int pointer) {
    Pointer* slot = Find(pointer, true);
    if (!slot) return;  // more fingers than are followed
    Pointer& p = *slot;
    // A press without the release of the one before (an event lost by the
    // window) first finishes that one, so every press gets its release.
    if (p.held) Release(p, p.position, false);
    p.position = position;
    PointerEventData data = Data(p, position, {});
    GameObject* hit = HitObject(position);
    data.hit = hit;
    UpdateHover(p, hit, data);

    // Pressing elsewhere, including on empty space, clears the selection. Selecting the pressed
    // object is not done here.
    if (ReceiverOf<ISelectHandler>(hit) != selected_.Get()) SetSelectedGameObject(nullptr);

    p.held = true;
    p.dragging = false;
    p.eligibleForClick = true;
    p.pressPosition = position;
    // The data was built before the press point was stored and still holds the old one.
    data.pressPosition = position;
    GameObject* down = ReceiverOf<IPointerDownHandler>(hit);
    p.clickReceiver = ReceiverOf<IPointerClickHandler>(hit);
    // Without a press handler in the chain, the click receiver counts as pressed; it gets no
    // OnPointerDown, but an OnPointerUp if it takes one.
    p.pressReceiver = down ? down : p.clickReceiver.Get();
    p.dragReceiver = ReceiverOf<IDragHandler>(hit);
    // Sent last, so the receivers are already recorded if the handler moves or destroys objects.
    Send<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
}

void EventSystem::PointerUp(Vector2 position, int pointer) {
    Pointer* p = Find(pointer, false);
    if (!p) return;
    // Hover and drag catch up with the final position first. This step can itself start a drag
    // that takes away the click.
    if (position != p->position) Move(*p, position);
    Release(*p, position, false);
    if (pointer != kMousePointerId) EndFinger(*p);
}

void EventSystem::PointerCancel(int pointer) {
    Pointer* p = Find(pointer, false);
    if (!p) return;
    // A cancelled touch has no position of its own, so the last one is used. The press and any
    // drag still get their endings, but no click follows.
    Release(*p, p->position, true);
    if (pointer != kMousePointerId) EndFinger(*p);
}

void EventSystem::Release(Pointer& p, Vector2 position, bool cancelled) {
    if (!p.held) return;
    // Cleared before any handler runs, so a handler that calls back into a release for this
    // pointer does nothing.
    p.held = false;
    PointerEventData data = Data(p, position, {});
    GameObject* hit = HitObject(position);
    data.hit = hit;
    Send<IPointerUpHandler>(p.pressReceiver.Get(),
                            [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    GameObject* click = p.clickReceiver.Get();
    // Compares receivers rather than hit graphics: pressing a button's label and releasing on its
    // icon still clicks the button.
    if (!cancelled && p.eligibleForClick && click &&
        ReceiverOf<IPointerClickHandler>(hit) == click) {
        Send<IPointerClickHandler>(click, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
    if (p.dragging) {
        Send<IEndDragHandler>(p.dragReceiver.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    }
    p.dragging = false;
    p.eligibleForClick = false;
    p.pressReceiver.Reset();
    p.clickReceiver.Reset();
    p.dragReceiver.Reset();
}

// A lifted finger hovers nothing: it leaves what it was over and frees its slot.
void EventSystem::EndFinger(Pointer& p) {
    PointerEventData data = Data(p, p.position, {});
    // Must come before the slot is reset, since the exit events are worked out from the hovered
    // object stored there.
    UpdateHover(p, nullptr, data);
    p = Pointer{};
}

// Drops presses, drags and hovers without telling their receivers. The mouse keeps its position,
// so its next delta is measured from where it was.
void EventSystem::ResetPointer() {
    for (Pointer& p : pointers_) {
        const bool mouse = &p == &pointers_[0];
        const Vector2 at = p.position;
        p = Pointer{};
        if (mouse) p.position = at;
    }
}

}  // namespace engine
