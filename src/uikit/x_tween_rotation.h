#pragma once
// Turns the object by its world Euler angles (degrees), interpolated angle by
// angle, so a tween from 0 to 360 makes a whole turn.

#include "engine/core/math.h"
#include "uikit/x_tweener.h"

class XTweenRotation : public XTweener {
  public:
    engine::Vector3 from;
    engine::Vector3 to;
    engine::Vector3 startRotation;
    engine::Vector3 endRotation;
    engine::Vector3 value;

    void SetValue() override;
    void ChangeValue(float factor) override;
    void ObjectType() override;
    void SetStartValue() override;
    void SetEndValue() override;

    const char* TypeName() const override { return "XTweenRotation"; }
};
