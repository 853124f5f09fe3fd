#pragma once
// The tutorial race's help on the start line. Its first hint says to hold
// the gas, and a held pedal revs a car up to MaxRPM - 1300, past the top of
// the launch band (MaxRPM - 1800): doing what the hint says would launch
// late. So while the player's car waits on the line in the tutorial race
// the tutorial holds its revs in the middle of the band, whether the gas is
// held or tapped, and the tutorial's own bubble is the only gas hint on
// screen: the dashboard's hold-the-gas pill and the controls line stay
// down.
//
// It lives beside the tutorial director and, made before any car, steps
// before the car each physics step; the car's own rise of one step on top
// still ends inside the band.

#include "engine/core/component.h"
#include "engine/core/object.h"

class ZK_DragCarController;

class TutorialLineAssist : public engine::Component {
  public:
    // Revs held below the car's MaxRPM: the middle of the launch band.
    static constexpr float kHeldBelowMax = 2300.0f;

    // The revs the tutorial holds a waiting car at, at most.
    static float HeldRpm(const ZK_DragCarController& car);

    void FixedUpdate() override;
    const char* TypeName() const override { return "TutorialLineAssist"; }
};
