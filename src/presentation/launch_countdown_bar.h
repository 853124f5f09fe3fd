#pragma once
// The bar under the start countdown that runs out the moment the cars move.
// "Go" shows a second before the launch, so the number alone would have a
// player let the revs drop too soon; the bar shows the launch itself. It
// lives on the countdown's object, which is shown from the first number to
// the launch, and counts in game time as the countdown does.

#include "engine/core/component.h"

namespace engine {
class Image;
}

class LaunchCountdownBar : public engine::Component {
  public:
    // Filled image, full when the countdown starts.
    engine::Image* fill = nullptr;
    // From the countdown's first number to the launch.
    float seconds = 4.0f;

    float Remaining() const;

    void OnEnable() override;
    void Update() override;
    const char* TypeName() const override { return "LaunchCountdownBar"; }

  private:
    float startedAt_ = 0.0f;
};
