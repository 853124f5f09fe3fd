#pragma once
// Recolours the object's graphic: red, green and blue move, the alpha stays
// the graphic's own, so a colour tween and a fade can share one object.

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/graphic.h"
#include "uikit/x_tweener.h"

class XTweenColor : public XTweener {
  public:
    engine::Color from = engine::Color::White();
    engine::Color to = engine::Color::White();
    engine::Color startColor = engine::Color::White();
    engine::Color endColor = engine::Color::White();
    engine::Color value = engine::Color::White();
    bool includeChildren = false;
    std::string type;

    void SetValue() override;
    void ChangeValue(float factor) override;
    void ObjectType() override;
    void SetStartValue() override;
    void SetEndValue() override;

    const char* TypeName() const override { return "XTweenColor"; }

  private:
    std::vector<engine::Graphic*> scratch_;
};
