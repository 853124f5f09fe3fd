#pragma once
// One shift cue ("PERFECT", "EARLY", "LATE"). The race controller only
// shows a cue; this puts it at its start, lets its position tweens slide it
// in and hides it again after a fixed time of game time, so a cue shown
// while the game is frozen waits for the game to run again.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"

class XTweenPosition;

class GearShiftAnimation : public engine::Component {
  public:
    // Seconds of game time a cue stays up.
    static constexpr float kShowSeconds = 1.5f;

    // Anchored position the cue is put at whenever it is shown or hidden.
    engine::Vector2 startPos;
    // Every position tween on the cue's object, found when it is created.
    std::vector<XTweenPosition*> xTweenPositions;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    const char* TypeName() const override { return "GearShiftAnimation"; }

  private:
    engine::Routine HideLater();
    void PlaceAtStart();
};
