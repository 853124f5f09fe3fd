/*
 * Blends red, green and blue between two endpoints and paints the result through ObjectType.
 */
#include "uikit/x_tween_color.h"

#include "uikit/tween_graphics.h"

namespace {

// Copies three channels instead of the whole colour: `value` still holds the alpha captured in
// SetValue, and writing that would undo a fade running on the same graphic.
void SetRgb(engine::Graphic& graphic, engine::Color rgb) {
    graphic.color.r = rgb.r;
    graphic.color.g = rgb.g;
    graphic.color.b = rgb.b;
}

}  // namespace

void XTweenColor::SetValue() {
    engine::Graphic* graphic = uikit::FindGraphic(*gameObject(), type);
    value = graphic ? graphic->color : engine::Color::White();
    startColor = from;
    endColor = to;
}

void XTweenColor::ChangeValue(float factor) {
    value.r = engine::Lerp(startColor.r, endColor.r, factor);
    value.g = engine::Lerp(startColor.g, endColor.g, factor);
    value.b = engine::Lerp(startColor.b, endColor.b, factor);
    ObjectType();
}

void XTweenColor::ObjectType() {
    uikit::PaintGraphics(*gameObject(), type, includeChildren, scratch_,
                         [this](engine::Graphic& graphic) { SetRgb(graphic, value); });
}

// ResetToBegin rewinds the timer and calls this, so the blend leaves from the current `value` and
// not from `from`.
void XTweenColor::SetStartValue() {
    startColor = value;
    endColor = to;
}

void XTweenColor::SetEndValue() {
    startColor = from;
    endColor = value;
}
