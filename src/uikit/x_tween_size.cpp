/*
 * Runs three tweens of a rectangle's size delta along the same path: SetValue captures the size
 * and sets the endpoints, ChangeValue interpolates, ObjectType writes. The single-axis tweens read
 * the rectangle back before writing, while the two-axis one overwrites both components.
 */
#include "uikit/x_tween_size.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

void XTweenHeight::SetValue() {
    if (auto* rect = GetComponent<engine::RectTransform>()) value = rect->sizeDelta().y;
    startHeight = from;
    endHeight = to;
}

void XTweenHeight::ChangeValue(float factor) {
    value = engine::Lerp(startHeight, endHeight, factor);
    ObjectType();
}

void XTweenHeight::ObjectType() {
    auto* rect = GetComponent<engine::RectTransform>();
    if (!rect) return;
    // x is read at the moment of writing, so a width tween on the same object keeps its progress;
    // an x stored earlier would undo it.
    rect->SetSizeDelta({rect->sizeDelta().x, value});
}

void XTweenHeight::SetStartValue() {
    startHeight = value;
    endHeight = to;
}

// A reversal at height 40 with `from` at 100 sets the ends to 100 and 40, and the factor falling
// from near 1 to 0 grows the height back to 100.
void XTweenHeight::SetEndValue() {
    startHeight = from;
    endHeight = value;
}

void XTweenWidth::SetValue() {
    if (auto* rect = GetComponent<engine::RectTransform>()) value = rect->sizeDelta().x;
    startWidth = from;
    endWidth = to;
}

void XTweenWidth::ChangeValue(float factor) {
    value = engine::Lerp(startWidth, endWidth, factor);
    ObjectType();
}

void XTweenWidth::ObjectType() {
    auto* rect = GetComponent<engine::RectTransform>();
    if (!rect) return;
    rect->SetSizeDelta({value, rect->sizeDelta().y});
}

void XTweenWidth::SetStartValue() {
    startWidth = value;
    endWidth = to;
}

void XTweenWidth::SetEndValue() {
    startWidth = from;
    endWidth = value;
}

void XTweenSize::SetValue() {
    if (auto* rect = GetComponent<engine::RectTransform>()) value = rect->sizeDelta();
    startSize = from;
    endSize = to;
}

void XTweenSize::ChangeValue(float factor) {
    value = engine::Vector2::Lerp(startSize, endSize, factor);
    ObjectType();
}

void XTweenSize::ObjectType() {
    // Both axes are replaced, so beside a height or width tween the later write wins.
    if (auto* rect = GetComponent<engine::RectTransform>()) rect->SetSizeDelta(value);
}

void XTweenSize::SetStartValue() {
    startSize = value;
    endSize = to;
}

void XTweenSize::SetEndValue() {
    startSize = from;
    endSize = value;
}
