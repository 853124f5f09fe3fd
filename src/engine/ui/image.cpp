/*
 * Works out an image's triangles: the rectangle is first shrunk to the sprite's shape if asked,
 * then filled, so the fill amount is a share of the shrunken rectangle.
 */
#include "engine/ui/image.h"

#include <cmath>

#include "engine/ui/rect_transform.h"

namespace engine {

void Image::SetFillAmount(float amount) {
    fillAmount_ = std::isnan(amount) ? 0.0f : Clamp01(amount);
}

UiGeometry Image::Geometry() const {
    const RectTransform* r = rectTransform();
    if (!r) return {};
    Rect rect = r->rect();
    if (preserveAspect && rect.width > 0 && rect.height > 0) {
        if (const auto& s = activeSprite(); s && s->rect().width > 0 && s->rect().height > 0) {
            // Fit inside the rectangle about its centre, keeping the sprite's shape.
            const float aspect = s->rect().width / s->rect().height;
            const Vector2 c = rect.center();
            // For a square sprite in a 200 by 100 rectangle, 2 > 1, so the width becomes 100 and x
            // moves right by 50. Otherwise the full width stays and the height shrinks.
            if (rect.width / rect.height > aspect) {
                rect = {c.x - rect.height * aspect * 0.5f, rect.y, rect.height * aspect,
                        rect.height};
            } else {
                rect = {rect.x, c.y - rect.width / aspect * 0.5f, rect.width, rect.width / aspect};
            }
        }
    }
    if (type == ImageType::Filled) {
        return FillGeometry(rect, fillMethod, fillOrigin, fillAmount_, fillClockwise);
    }
    return QuadGeometry(rect);
}

}  // namespace engine
