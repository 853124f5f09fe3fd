#pragma once
// Switches the object's graphic on and off: shown for `from` seconds, hidden
// for `to` seconds, `count` times (-1 for ever), counted in real time so a
// frozen game still blinks its "tap to continue".

#include <string>
#include <vector>

#include "engine/ui/graphic.h"
#include "uikit/x_tweener.h"

class XTweenBlink : public XTweener {
  public:
    float from = 0.5f;  // seconds shown
    float to = 0.75f;   // seconds hidden
    float onTime = 0.0f;
    float offTime = 0.0f;
    int count = -1;
    int blinkTimes = 0;
    bool deactivateWhenDone = false;
    bool includeChildren = true;
    std::string type;
    bool value = true;  // the graphic is shown

    void SetValue() override;
    void ChangeValue(float factor) override;
    void ObjectType() override;
    void SetStartValue() override;
    void SetEndValue() override;

    const char* TypeName() const override { return "XTweenBlink"; }

  private:
    std::vector<engine::Graphic*> scratch_;
};
