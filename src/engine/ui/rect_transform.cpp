#include "engine/ui/rect_transform.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_draw_order.h"

namespace engine {
namespace {

// A root canvas is placed by the screen, not by its own fields.
const Canvas* DrivingCanvas(const RectTransform& r) {
    const auto* canvas = r.GetComponent<Canvas>();
    return canvas && canvas->enabled() && canvas->isRootCanvas() ? canvas : nullptr;
}

}  // namespace

const RectTransform* RectTransform::ParentRect() const {
    const Transform* parent = transform()->Parent();
    return parent ? parent->gameObject()->GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::rect() const {
    Vector2 size;
    if (const Canvas* canvas = DrivingCanvas(*this)) {
        const float scale = canvas->scaleFactor();
        size = {static_cast<float>(Screen::width()) / scale,
                static_cast<float>(Screen::height()) / scale};
    } else {
        const RectTransform* parent = ParentRect();
        const Vector2 parentSize = parent ? parent->rect().size() : Vector2{};
        size = {parentSize.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
                parentSize.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
    }
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference() const {
    const RectTransform* parent = ParentRect();
    const Rect pr = parent ? parent->rect() : Rect{};
    return {pr.x + pr.width * LerpUnclamped(anchorMin_.x, anchorMax_.x, pivot_.x),
            pr.y + pr.height * LerpUnclamped(anchorMin_.y, anchorMax_.y, pivot_.y)};
}

void RectTransform::PullFromTransform() const {
    if (!pushed_ || DrivingCanvas(*this)) return;
    const Vector3 local = transform()->LocalPosition();
    if (local == pushedLocal_) return;
    const Vector2 ref = AnchorReference();
    anchoredPosition_ = {local.x - ref.x, local.y - ref.y};
    pushedLocal_ = local;
}

void RectTransform::PushToTransform() {
    Transform* t = transform();
    if (const Canvas* canvas = DrivingCanvas(*this)) {
        const float scale = canvas->scaleFactor();
        t->SetPosition({pivot_.x * static_cast<float>(Screen::width()),
                        pivot_.y * static_cast<float>(Screen::height()), 0.0f});
        t->SetRotation(Quaternion::Identity());
        const Vector3 above = t->Parent() ? t->Parent()->LossyScale() : Vector3::One();
        auto share = [](float s, float a) { return a != 0.0f ? s / a : s; };
        t->SetLocalScale({share(scale, above.x), share(scale, above.y), share(1.0f, above.z)});
    } else {
        const Vector2 ref = AnchorReference();
        Vector3 local = t->LocalPosition();
        local.x = ref.x + anchoredPosition_.x;
        local.y = ref.y + anchoredPosition_.y;
        t->SetLocalPosition(local);
    }
    pushedLocal_ = t->LocalPosition();
    pushed_ = true;
}

void RectTransform::SyncTree() {
    PullFromTransform();
    PushToTransform();
    SyncRectChildren(*transform());
}

Vector2 RectTransform::anchoredPosition() const {
    PullFromTransform();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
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
    const Vector3 local = transform()->InverseTransformPoint({p.x, p.y, 0.0f});
    return rect().Contains({local.x, local.y});
}

Vector2 RectTransform::LocalToScreen(Vector2 local) const {
    const Vector3 p = transform()->TransformPoint({local.x, local.y, 0.0f});
    return {p.x, p.y};
}

}  // namespace engine
