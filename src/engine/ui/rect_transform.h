#pragma once
// The rectangle of a UI object, laid out inside its parent's rectangle.
//
// The anchors are two points in 0..1 of the parent's rectangle; where they
// differ the rectangle stretches with the parent. The size is the anchors'
// span plus `sizeDelta`. The pivot (0..1 of the rectangle itself) is the
// point the object's Transform stands on, placed `anchoredPosition` away
// from the anchors' reference point, and the point it scales and turns about.
//
// The object's Transform is kept in step, so its world position is the pivot
// in screen pixels and rotation and scale set on the Transform turn and scale
// the drawn rectangle. Code that moves the Transform directly (a world
// position tween) moves the rectangle: the anchored position is worked back
// from the Transform on the next read.
//
// Give every object under a canvas a RectTransform; an object without one
// counts as an empty rectangle at its Transform for its children.

#include <array>
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/rect.h"

namespace engine {

class Canvas;

class RectTransform final : public Component {
  public:
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 p);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 s);
    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 a);
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 a);
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 p);
    // Anchors at both corners of the parent and no size or offset of its own:
    // the rectangle covers its parent.
    void StretchToParent();

    // In the object's own units, relative to its pivot.
    Rect rect() const;
    // Corners in screen pixels: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> WorldCorners() const;
    // The smallest screen rectangle holding the corners.
    Rect ScreenRect() const;
    bool ContainsScreenPoint(Vector2 screenPoint) const;
    // A point of the rectangle's local space (rect() coordinates) in screen pixels.
    Vector2 LocalToScreen(Vector2 local) const;

    // Puts this rectangle's Transform and its descendants' in step with the
    // layout. The UI system runs it over every canvas each frame; setters run
    // it for their own subtree.
    void SyncTree();
    // The rectangles below `t` in step with the layout; `t` may have none.
    static void SyncBelow(const Transform& t);

    void Awake() override { SyncTree(); }
    const char* TypeName() const override { return "RectTransform"; }

  private:
    const RectTransform* ParentRect() const;
    // The canvas on this object, or null; the layout asks for it of every
    // rectangle twice a frame, and few objects have one.
    const Canvas* OwnCanvas() const;
    // This object's canvas when it is a root canvas, which the screen places.
    const Canvas* DrivingCanvas() const;
    Rect ParentRectangle() const;
    // The rectangle inside a parent's, or the screen's for a root canvas.
    Rect RectIn(const Rect& parentRect, const Canvas* driving) const;
    Vector2 AnchorReference(const Rect& parentRect) const;
    // Picks up a move made on the Transform behind the layout's back.
    void PullFromTransform() const;
    void PullFromTransform(const Rect& parentRect, const Canvas* driving) const;
    void PushToTransform(const Rect& parentRect, const Canvas* driving);
    // The layout pass hands each rectangle its parent's, so no rectangle
    // walks up its chain of parents again for every one below it.
    void SyncIn(const Rect& parentRect);
    static void SyncChildrenIn(const Transform& t, const Rect& rect);

    mutable Vector2 anchoredPosition_;
    Vector2 sizeDelta_{100.0f, 100.0f};
    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    mutable Vector3 pushedLocal_;
    mutable bool pushed_ = false;
    // The canvas count at which this object was last found without a canvas.
    mutable std::uint64_t noCanvasAt_ = 0;
};

}  // namespace engine
