/*
 * Gives each choice of axis its own component with the same state: configured ends, ends in use
 * and a current value. A restart or reversal puts `value` in one of the ends in use and the
 * configured number in the other, leaving `from` and `to` untouched.
 */
#pragma once
// Tweens of a UI rectangle's size: its height, its width, or both. Each
// writes the rectangle's size delta and leaves the other component alone.

#include "engine/core/math.h"
#include "uikit/x_tweener.h"

class XTweenHeight : public XTweener {
  public:
    float from = 100.0f;
    float to = 0.0f;
    float startHeight = 100.0f;
    float endHeight = 0.0f;
    float value = 100.0f;

    void SetValue() override;
    void ChangeValue(float factor) override;
    void ObjectType() override;
    void SetStartValue() override;
    void SetEndValue() override;

    const char* TypeName() const override { return "XTweenHeight"; }
};

// The number lands in x, and y is carried over from the rectangle on each write.
class XTweenWidth : public XTweener {
  public:
    float from = 100.0f;
    float to = 0.0f;
    float startWidth = 100.0f;
    float endWidth = 0.0f;
    float value = 100.0f;

    void SetValue() override;
    void ChangeValue(float factor) override;
    void ObjectType() override;
    void SetStartValue() override;
    void SetEndValue() override;

    const char* TypeName() const override { return "XTweenWidth"; }
};

// One factor drives both axes, so the default shrink keeps its proportions: a factor of 0.25 gives
// 75 by 75.
class XTweenSize : public XTweener {
  public:
    engine::Vector2 from{100.0f, 100.0f};
    engine::Vector2 to{0.0f, 0.0f};
    engine::Vector2 startSize{100.0f, 100.0f};
    engine::Vector2 endSize{0.0f, 0.0f};
    engine::Vector2 value{100.0f, 100.0f};

    void SetValue() override;
    void ChangeValue(float factor) override;
    void ObjectType() override;
    void SetStartValue() override;
    void SetEndValue() override;

    const char* TypeName() const override { return "XTweenSize"; }
};
