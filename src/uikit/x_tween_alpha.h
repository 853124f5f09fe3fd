#pragma once
// Fades the object's graphic (and, by default, every graphic below it) by
// its colour's alpha; red, green and blue stay as they are.

#include <string>
#include <vector>

#include "engine/ui/graphic.h"
#include "uikit/x_tweener.h"

class XTweenAlpha : public XTweener {
  public:
    float from = 1.0f;
    float to = 0.0f;
    float startAlpha = 1.0f;
    float endAlpha = 0.0f;
    float value = 1.0f;
    bool includeChildren = true;
    std::string type;

    void SetValue() override;
    void ChangeValue(float factor) override;
    void ObjectType() override;
    void SetStartValue() override;
    void SetEndValue() override;

    const char* TypeName() const override { return "XTweenAlpha"; }

  private:
    std::vector<engine::Graphic*> scratch_;
};
