/*
 * Interpolates a three-part position but writes only x and y, as the anchored position of the
 * object's rectangle.
 */
#include "uikit/x_tween_position.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

void XTweenPosition::SetValue() {
    value = transform()->Position();
    startPosition = from;
    endPosition = to;
    // The captured position is added to both endpoints: with x at 200, offsets of -50 and 0 give
    // 150 and 200.
    if (relativeToObject) {
        startPosition = from + value;
        endPosition = to + value;
    }
}

void XTweenPosition::ChangeValue(float factor) {
    value = engine::Vector3::Lerp(startPosition, endPosition, factor);
    ObjectType();
}

void XTweenPosition::ObjectType() {
    if (auto* rect = GetComponent<engine::RectTransform>()) {
        rect->SetAnchoredPosition({value.x, value.y});
    }
}

void XTweenPosition::SetStartValue() {
    startPosition = value;
    endPosition = to;
}

void XTweenPosition::SetEndValue() {
    startPosition = from;
    endPosition = value;
}
