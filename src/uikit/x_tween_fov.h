#pragma once
// Zooms a camera on the object by its field of view. On an object without a
// camera it captures nothing and writes nothing.

#include "uikit/x_tweener.h"

class XTweenFOV : public XTweener {
  public:
    float from = 50.0f;  // degrees
    float to = 0.0f;
    float startFOV = 50.0f;
    float endFOV = 0.0f;
    float value = 50.0f;
    bool hasCamera = false;

    void SetValue() override;
    void ChangeValue(float factor) override;
    void ObjectType() override;
    void SetStartValue() override;
    void SetEndValue() override;

    const char* TypeName() const override { return "XTweenFOV"; }
};
