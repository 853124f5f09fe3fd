/*
 * Keeps the configured scales, `from` and `to`, apart from the endpoints in use, so a restart or
 * reversal can begin at `value` without losing the configuration.
 */
#pragma once
// Scales the object by its local scale: pops, pulses and squeezes.

#include "engine/core/math.h"
#include "uikit/x_tweener.h"

class XTweenScale : public XTweener {
  public:
    // Both ends default to one, so an unconfigured tween writes a scale of one; zero would
    // collapse the object.
    engine::Vector3 from = engine::Vector3::One();
    engine::Vector3 to = engine::Vector3::One();
    engine::Vector3 startScale = engine::Vector3::One();
    engine::Vector3 endScale = engine::Vector3::One();
    engine::Vector3 value = engine::Vector3::One();

    void SetValue() override;
    void ChangeValue(float factor) override;
    void ObjectType() override;
    void SetStartValue() override;
    void SetEndValue() override;

    const char* TypeName() const override { return "XTweenScale"; }
};
