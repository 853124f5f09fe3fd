#pragma once
// One shift cue ("PERFECT", "EARLY", "LATE"). The race controller only
// shows a cue; this puts it at its start, slides it in and hides it again
// after a fixed time of game time, so a cue shown while the game is frozen
// waits for the game to run again.
//
// The slide: from `startPos` to `slideTo` in `slideDuration` seconds of real
// time, easing out; with `overshoot` above 0 it runs past the target once
// and settles back (the perfect cue).

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"

namespace engine {
class RectTransform;
}

class GearShiftAnimation : public engine::Component {
  public:
    // Seconds of game time a cue stays up.
    static constexpr float kShowSeconds = 1.5f;

    // Anchored position the cue is put at whenever it is shown or hidden.
    engine::Vector2 startPos;
    engine::Vector2 slideTo;
    float slideDuration = 0.25f;  // seconds of real time
    // Back-easing strength; 0 is a plain ease-out.
    float overshoot = 0.0f;

    // Eases 0..1 to 0..1, passing 1 once when `overshoot` > 0.
    static float Ease(float t, float overshoot);
    bool Sliding() const { return sliding_; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    const char* TypeName() const override { return "GearShiftAnimation"; }

  private:
    engine::Routine HideLater();
    void Place(engine::Vector2 position);

    engine::RectTransform* rect_ = nullptr;
    float slideTime_ = 0.0f;
    bool sliding_ = false;
};
