#pragma once
// The race clock on the race screen: the race timer's time in seconds to
// the thousandth, written the way the result screen and the time slip
// write times ("14.160", "14,160" in German), so the three read alike. The
// text changes only when the clock moves.

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Text;
}

class RaceClockLabel : public engine::Component {
  public:
    engine::Ref<engine::Text> label;

    void Awake() override;
    void LateUpdate() override;
    const char* TypeName() const override { return "RaceClockLabel"; }

  private:
    void Write(float seconds);

    float shown_ = -1.0f;
};
