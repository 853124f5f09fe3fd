#pragma once
// Slides a UI rectangle by its anchored position. With `relativeToObject`
// the editor's offsets are taken from where the object stands when the
// tween captures it, so one tween serves labels placed anywhere.

#include "engine/core/math.h"
#include "uikit/x_tweener.h"

class XTweenPosition : public XTweener {
  public:
    engine::Vector3 from;
    engine::Vector3 to;
    engine::Vector3 startPosition;
    engine::Vector3 endPosition;
    engine::Vector3 value;
    bool relativeToObject = false;

    void SetValue() override;
    void ChangeValue(float factor) override;
    void ObjectType() override;
    void SetStartValue() override;
    void SetEndValue() override;

    const char* TypeName() const override { return "XTweenPosition"; }
};
