#pragma once
// A scroll view: dragging moves `content` inside `viewport` (the scroll
// rect's own rectangle when no viewport is set) along the enabled axes.
// Clamped keeps the content covering the viewport at all times; Elastic lets
// a drag pull it past the edges and puts it back when the drag ends;
// Unrestricted never limits it. There is no inertia: the content stops where
// the pointer lets go, so headless runs stay exact.
//
// normalizedPosition is 0..1 on each axis: x 0 shows the content's left
// edge, 1 its right; y 0 its bottom, 1 its top. Put a RectMask2D on the
// viewport so rows scrolled out of it are neither drawn nor clickable.

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/event_interfaces.h"

namespace engine {

class RectTransform;

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollRect final : public Component,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler {
  public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    Event<Vector2> onValueChanged;

    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float x);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y);

    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;

    const char* TypeName() const override { return "ScrollRect"; }

  private:
    struct Extent {
        Vector2 viewMin, viewMax, contentMin, contentMax;
    };
    RectTransform* View() const;
    bool Measure(Extent& out) const;
    // Moves the content by `delta` viewport units, limited as the movement
    // type says; raises onValueChanged when it moved.
    void MoveContent(Vector2 delta, bool clamp);
    Vector2 ViewLocal(Vector2 screen) const;

    bool dragging_ = false;
    Vector2 dragStartContent_;
    Vector2 dragStartPointer_;
};

}  // namespace engine
