/*
 * Works out a UI object's rectangle from its parent's rectangle, anchors, size and pivot, and
 * keeps its Transform in step. Data flows both ways: a pull turns a Transform moved from outside
 * back into an anchored position, and a push writes the layout's position out. SyncIn does both
 * for one object and then hands its rectangle down to the children. The setters pull, change a
 * field and sync the tree. Corner and hit queries go through the Transform, so they rely on the
 * last push.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/ui/canvas.h"

namespace engine {
const RectTransform* RectTransform::ParentRect() const {
    const Transform* parent = transform()->Parent();
    return parent ? parent->gameObject()->GetComponent<RectTransform>() : nullptr;
}

const Canvas* RectTransform::OwnCanvas() const {
    // A canvas can only appear on an object by being made.
    const std::uint64_t made = Canvas::Generation();
    // Only the absence of a canvas is remembered, and only while the generation stands still; one
    // that exists is looked up on each call.
    if (noCanvasAt_ == made) return nullptr;
    const auto* canvas = GetComponent<Canvas>();
    if (!canvas) noCanvasAt_ = made;
    return canvas;
}

// A root canvas is placed by the screen, not by its own fields.
const Canvas* RectTransform::DrivingCanvas() const {
    const Canvas* canvas = OwnCanvas();
    return canvas && canvas->enabled() && canvas->isRootCanvas() ? canvas : nullptr;
}

Rect RectTransform::ParentRectangle() const {
    const RectTransform* parent = ParentRect();
    // Only the direct parent counts. Without a rectangle there, the parent size is zero, so
    // anchors add nothing and the size is sizeDelta alone.
    return parent ? parent->rect() : Rect{};
}

Rect RectTransform::RectIn(const Rect& parentRect, const Canvas* driving) const {
    Vector2 size;
    if (driving) {
        const float scale = driving->scaleFactor();
        // In canvas units: a safe width of 1920 pixels at scale 2 gives 960, which the scale set
        // in PushToTransform brings back to 1920.
        size = {Screen::safeWidth() / scale, Screen::safeHeight() / scale};
    } else {
        const Vector2 parentSize = parentRect.size();
        // Equal anchors leave sizeDelta as the size; spread ones add their share of the parent.
        // Anchors 0 and 1 in an 800 wide parent with a sizeDelta of -20 give 780.
        size = {parentSize.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
                parentSize.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
    }
    // The pivot is the origin of the object's own coordinates: width 780 with pivot 0.5 starts at
    // x -390.
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Rect RectTransform::rect() const {
    if (const Canvas* canvas = DrivingCanvas()) return RectIn(Rect{}, canvas);
    // Nothing is cached, so each call climbs the parents; SyncIn passes rectangles down to avoid
    // that.
    return RectIn(ParentRectangle(), nullptr);
}

Vector2 RectTransform::AnchorReference(const Rect& pr) const {
    // The point between the anchors at the pivot's share. For a parent from x -400, 800 wide, and
    // anchors 0.25 and 0.75, pivot 0 gives -200 and pivot 0.5 gives 0.
    return {pr.x + pr.width * LerpUnclamped(anchorMin_.x, anchorMax_.x, pivot_.x),
            pr.y + pr.height * LerpUnclamped(anchorMin_.y, anchorMax_.y, pivot_.y)};
}

void RectTransform::PullFromTransform() const {
    if (!pushed_) return;
    const Canvas* driving = DrivingCanvas();
    if (driving) return;
    // Compared first so that the climb through the parents is paid only when the Transform really
    // moved.
    if (transform()->LocalPosition() == pushedLocal_) return;
    PullFromTransform(ParentRectangle(), driving);
}

void RectTransform::PullFromTransform(const Rect& parentRect, const Canvas* driving) const {
    if (!pushed_ || driving) return;
    const Vector3 local = transform()->LocalPosition();
    // Must return here when nothing moved the Transform. If the parent was resized, deriving from
    // the new reference would cancel the shift the coming push should make.
    if (local == pushedLocal_) return;
    const Vector2 ref = AnchorReference(parentRect);
    // The inverse of the push: with the reference at 100, a Transform moved to 130 gives an
    // anchored position of 30.
    anchoredPosition_ = {local.x - ref.x, local.y - ref.y};
    pushedLocal_ = local;
}

// Setting a Transform to what it holds marks everything below it stale, and
// the UI is laid out twice a frame: only what moved is set.
void RectTransform::PushToTransform(const Rect& parentRect, const Canvas* driving) {
    Transform* t = transform();
    if (driving) {
        const float scale = driving->scaleFactor();
        // The safe area's pivot point: a root canvas keeps clear of the
        // edges the platform says may be covered.
        const ScreenInsets in = Screen::insets();
        const Vector3 position{in.left + pivot_.x * Screen::safeWidth(),
                               in.bottom + pivot_.y * Screen::safeHeight(), 0.0f};
        const Vector3 above = t->Parent() ? t->Parent()->LossyScale() : Vector3::One();
        // Divides out the scale of the parents, so the world scale comes out as wanted: 3 under a
        // parent scaled 2 gives 1.5. A zero scale above cannot be divided out, so the value is
        // used as it is.
        auto share = [](float s, float a) { return a != 0.0f ? s / a : s; };
        const Vector3 localScale{share(scale, above.x), share(scale, above.y),
                                 share(1.0f, above.z)};
        // Without a parent the world pose is the local one, so an unchanged
        // pose can be told exactly.
        const bool parentless = t->Parent() == nullptr;
        if (!parentless || t->LocalPosition() != position) t->SetPosition(position);
        if (!parentless || t->LocalRotation() != Quaternion::Identity()) {
            t->SetRotation(Quaternion::Identity());
        }
        if (t->LocalScale() != localScale) t->SetLocalScale(localScale);
    } else {
        const Vector2 ref = AnchorReference(parentRect);
        // Starts from the present position so that z, which the layout does not set, survives.
        Vector3 local = t->LocalPosition();
        local.x = ref.x + anchoredPosition_.x;
        local.y = ref.y + anchoredPosition_.y;
        if (t->LocalPosition() != local) t->SetLocalPosition(local);
    }
    // Read back rather than computed, because under a parent SetPosition leaves a different local
    // position. The next pull compares against this.
    pushedLocal_ = t->LocalPosition();
    pushed_ = true;
}

void RectTransform::SyncTree() { SyncIn(ParentRectangle()); }

void RectTransform::SyncIn(const Rect& parentRect) {
    const Canvas* driving = DrivingCanvas();
    // Pull before push, or the push would overwrite a move made directly on the Transform.
    PullFromTransform(parentRect, driving);
    PushToTransform(parentRect, driving);
    SyncChildrenIn(*transform(), RectIn(parentRect, driving));
}

void RectTransform::SyncChildrenIn(const Transform& t, const Rect& rect) {
    for (Transform* child : t.Children()) {
        if (auto* r = child->gameObject()->GetComponent<RectTransform>()) {
            r->SyncIn(rect);
        } else {
            // An object without a rectangle is an empty one for its children.
            SyncChildrenIn(*child, Rect{});
        }
    }
}

// Lays out the descendants only; the object's own position is neither pulled nor pushed.
void RectTransform::SyncBelow(const Transform& t) {
    const auto* own = t.gameObject()->GetComponent<RectTransform>();
    SyncChildrenIn(t, own ? own->rect() : Rect{});
}

Vector2 RectTransform::anchoredPosition() const {
    PullFromTransform();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
    // Needed although the value is replaced next: it records the Transform's position as seen.
    // Otherwise the pull inside SyncTree would take an outside move for news and overwrite `p`.
    PullFromTransform();
    anchoredPosition_ = p;
    SyncTree();
}

void RectTransform::SetSizeDelta(Vector2 s) {
    PullFromTransform();
    sizeDelta_ = s;
    SyncTree();
}

void RectTransform::SetAnchorMin(Vector2 a) {
    // Must come before the anchor changes, since an outside move has to be measured from the
    // reference of the old anchors. The same holds for the other anchor and the pivot.
    PullFromTransform();
    anchorMin_ = a;
    SyncTree();
}

void RectTransform::SetAnchorMax(Vector2 a) {
    PullFromTransform();
    anchorMax_ = a;
    SyncTree();
}

void RectTransform::SetPivot(Vector2 p) {
    PullFromTransform();
    pivot_ = p;
    SyncTree();
}

void RectTransform::StretchToParent() {
    PullFromTransform();
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    sizeDelta_ = {0, 0};
    anchoredPosition_ = {0, 0};
    SyncTree();
}

std::array<Vector3, 4> RectTransform::WorldCorners() const {
    const Rect r = rect();
    const Transform* t = transform();
    return {t->TransformPoint({r.xMin(), r.yMin(), 0}), t->TransformPoint({r.xMin(), r.yMax(), 0}),
            t->TransformPoint({r.xMax(), r.yMax(), 0}), t->TransformPoint({r.xMax(), r.yMin(), 0})};
}

// The upright box around the corners, so a rotated rectangle gets a larger one: a square of 100
// turned by 45 degrees gives about 141 each way.
Rect RectTransform::ScreenRect() const {
    const auto c = WorldCorners();
    float x0 = c[0].x, y0 = c[0].y, x1 = c[0].x, y1 = c[0].y;
    for (const Vector3& p : c) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

bool RectTransform::ContainsScreenPoint(Vector2 p) const {
    // Tested in the object's own space, so a rotated rectangle is hit exactly and not by its
    // ScreenRect box.
    const Vector3 local = transform()->InverseTransformPoint({p.x, p.y, 0.0f});
    return rect().Contains({local.x, local.y});
}

Vector2 RectTransform::LocalToScreen(Vector2 local) const {
    const Vector3 p = transform()->TransformPoint({local.x, local.y, 0.0f});
    return {p.x, p.y};
}

}  // namespace engine
