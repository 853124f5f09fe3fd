/*
 * Answers where a graphic belongs and shows by walking up its transforms on every call, so
 * reparenting or disabling a canvas or mask takes effect at once.
 */
#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Canvas* Graphic::canvas() const {
    for (const Transform* t = transform(); t; t = t->Parent()) {
        if (auto* c = t->gameObject()->GetComponent<Canvas>()) {
            // A disabled canvas is passed over and the search goes on above it.
            if (c->enabled()) return c;
        }
    }
    return nullptr;
}

bool Graphic::ClipRect(Rect& out) const {
    bool clipped = false;
    // Starts at the graphic's own object, so a mask placed there clips it too. Masks that don't
    // overlap still count as clipping.
    for (const Transform* t = transform(); t; t = t->Parent()) {
        const GameObject* o = t->gameObject();
        const auto* mask = o->GetComponent<RectMask2D>();
        const auto* r = o->GetComponent<RectTransform>();
        if (!mask || !mask->enabled() || !r) continue;
        out = clipped ? out.Intersect(r->ScreenRect()) : r->ScreenRect();
        clipped = true;
    }
    return clipped;
}

bool Graphic::ContainsScreenPoint(Vector2 p) const {
    const RectTransform* r = rectTransform();
    if (!r || !r->ContainsScreenPoint(p)) return false;
    Rect clip;
    return !ClipRect(clip) || clip.Contains(p);
}

}  // namespace engine
