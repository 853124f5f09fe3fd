/*
 * Captures the current alpha, interpolates between two endpoints and paints the result through
 * ObjectType.
 */
#include "uikit/x_tween_alpha.h"

#include "engine/core/math.h"
#include "uikit/tween_graphics.h"

namespace {

void SetAlpha(engine::Graphic& graphic, float alpha) { graphic.color.a = alpha; }

}  // namespace

void XTweenAlpha::SetValue() {
    engine::Graphic* graphic = uikit::FindGraphic(*gameObject(), type);
    // With no matching graphic the tween starts from opaque.
    value = graphic ? graphic->color.a : 1.0f;
    startAlpha = from;
    endAlpha = to;
}

void XTweenAlpha::ChangeValue(float factor) {
    value = engine::Lerp(startAlpha, endAlpha, factor);
    ObjectType();
}

void XTweenAlpha::ObjectType() {
    uikit::PaintGraphics(*gameObject(), type, includeChildren, scratch_,
                         [this](engine::Graphic& graphic) { SetAlpha(graphic, value); });
}

void XTweenAlpha::SetStartValue() {
    startAlpha = value;
    endAlpha = to;
}

void XTweenAlpha::SetEndValue() {
    startAlpha = from;
    endAlpha = value;
}
