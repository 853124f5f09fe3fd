/*
 * Scrolls content inside a viewport, by dragging or by a normalized position. Both ways end in one
 * move routine, which measures view and content in the viewport's local space, limits the shift if
 * asked, converts it to the units of the content's parent and then reports the new position. A
 * drag stores its starting point first, and each later event works from the total distance since
 * then. When an elastic drag ends, a clamped move of zero brings the content back.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

// How far the content may move along one axis and still cover the view;
// content smaller than the view may move anywhere inside it.
float Limit(float delta, float viewMin, float viewMax, float contentMin, float contentMax) {
    // a lines up the upper edges and b the lower ones. A view of 0..100 over content of -50..250
    // gives a = -150 and b = 50, the allowed range. Content smaller than the view turns the order
    // round, hence the min and max.
    const float a = viewMax - contentMax, b = viewMin - contentMin;
    return Clamp(delta, std::min(a, b), std::max(a, b));
}

float Normalized(float viewMin, float viewMax, float contentMin, float contentMax) {
    const float room = (contentMax - contentMin) - (viewMax - viewMin);
    // Content that fits has no range to divide by, so the result is one end or the other,
    // depending on which side of the view's lower edge it starts.
    if (room <= 1e-4f) return viewMin > contentMin ? 1.0f : 0.0f;
    // View 0..100 over content -50..250 has room 200 and gives 50 / 200 = 0.25. The result is not
    // clamped, so content pulled past an edge reads below 0 or above 1.
    return (viewMin - contentMin) / room;
}

}  // namespace

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.Get()) return v;
    return GetComponent<RectTransform>();
}

// Fills the extents in the viewport's local units. Going through the content's world corners takes
// scale and rotation between the two into account. On false the extents are not filled in and must
// not be used.
bool ScrollRect::Measure(Extent& e) const {
    RectTransform* view = View();
    RectTransform* c = content.Get();
    if (!view || !c) return false;
    const Rect vr = view->rect();
    e.viewMin = vr.min();
    e.viewMax = vr.max();
    bool first = true;
    for (const Vector3& corner : c->WorldCorners()) {
        const Vector3 p = view->transform()->InverseTransformPoint(corner);
        // The first corner seeds the box; starting from zero would stretch it to the viewport's
        // origin.
        if (first) {
            e.contentMin = e.contentMax = {p.x, p.y};
            first = false;
        }
        e.contentMin = {std::min(e.contentMin.x, p.x), std::min(e.contentMin.y, p.y)};
        e.contentMax = {std::max(e.contentMax.x, p.x), std::max(e.contentMax.y, p.y)};
    }
    return true;
}

Vector2 ScrollRect::normalizedPosition() const {
    Extent e;
    if (!Measure(e)) return {};
    return {Normalized(e.viewMin.x, e.viewMax.x, e.contentMin.x, e.contentMax.x),
            Normalized(e.viewMin.y, e.viewMax.y, e.contentMin.y, e.contentMax.y)};
}

void ScrollRect::MoveContent(Vector2 delta, bool clamp) {
    RectTransform* c = content.Get();
    Extent e;
    if (!c || !Measure(e)) return;
    if (!horizontal) delta.x = 0.0f;
    if (!vertical) delta.y = 0.0f;
    if (clamp) {
        delta.x = Limit(delta.x, e.viewMin.x, e.viewMax.x, e.contentMin.x, e.contentMax.x);
        delta.y = Limit(delta.y, e.viewMin.y, e.viewMax.y, e.contentMin.y, e.contentMax.y);
    }
    // Leaves without raising the event, for instance when clamped content already rests at its
    // edge.
    if (delta == Vector2{}) return;
    // The delta is in viewport units; the content's anchored position is in
    // its parent's, which differ only by the scales between them.
    const Transform* view = View()->transform();
    const Transform* parent = c->transform()->Parent();
    Vector2 local = delta;
    if (parent && parent != view) {
        // Converting two points and subtracting cancels the offset between the spaces and leaves
        // only scale and rotation. Under a parent at twice the view's scale, a delta of 10 becomes
        // 5.
        const Vector3 a = parent->InverseTransformPoint(view->TransformPoint({0, 0, 0}));
        const Vector3 b =
            parent->InverseTransformPoint(view->TransformPoint({delta.x, delta.y, 0}));
        local = {b.x - a.x, b.y - a.y};
    }
    c->SetAnchoredPosition(c->anchoredPosition() + local);
    onValueChanged.Raise(normalizedPosition());
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    Extent e;
    if (!Measure(e)) return;
    auto deltaFor = [](float value, float viewMin, float viewMax, float contentMin,
                       float contentMax) {
        const float room = (contentMax - contentMin) - (viewMax - viewMin);
        if (room <= 1e-4f) return 0.0f;
        // The inverse of Normalized: the content's lower edge belongs at viewMin - value * room.
        // For 0.25 with room 200 and the view at 0 that is -50, so content now at 0 moves by -50.
        return (viewMin - Clamp01(value) * room) - contentMin;
    };
    MoveContent({deltaFor(p.x, e.viewMin.x, e.viewMax.x, e.contentMin.x, e.contentMax.x),
                 deltaFor(p.y, e.viewMin.y, e.viewMax.y, e.contentMin.y, e.contentMax.y)},
                false);
}

void ScrollRect::SetHorizontalNormalizedPosition(float x) {
    // The other axis gets its own current value back and stays put, unless it was pulled past an
    // end, in which case it returns to that end.
    SetNormalizedPosition({x, normalizedPosition().y});
}

void ScrollRect::SetVerticalNormalizedPosition(float y) {
    SetNormalizedPosition({normalizedPosition().x, y});
}

Vector2 ScrollRect::ViewLocal(Vector2 screen) const {
    const Vector3 p = View()->transform()->InverseTransformPoint({screen.x, screen.y, 0});
    return {p.x, p.y};
}

void ScrollRect::OnBeginDrag(const PointerEventData& data) {
    RectTransform* c = content.Get();
    if (!c || !View()) return;
    dragging_ = true;
    dragStartContent_ = c->anchoredPosition();
    // Using the press position counts the pointer's travel before the drag began.
    dragStartPointer_ = ViewLocal(data.pressPosition);
}

void ScrollRect::OnDrag(const PointerEventData& data) {
    RectTransform* c = content.Get();
    if (!dragging_ || !c) return;
    // Measured from the press, so the content stays under the finger however
    // the moves were split into events.
    const Vector2 wanted = ViewLocal(data.position) - dragStartPointer_;
    const Vector2 already = c->anchoredPosition() - dragStartContent_;
    // When clamped content stops at an edge, the wanted distance keeps growing, so the content
    // moves back only after the pointer has returned to where it stopped.
    MoveContent(wanted - already, movementType == MovementType::Clamped);
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
    if (!dragging_) return;
    dragging_ = false;
    // Limiting a zero delta yields the shortest way back into range: a lower edge 20 units inside
    // the view, with content larger than the view, gives -20. Content already in range stays and
    // raises nothing.
    if (movementType == MovementType::Elastic) MoveContent({}, true);
}

}  // namespace engine
