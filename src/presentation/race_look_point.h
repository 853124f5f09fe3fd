#pragma once
// What the race camera looks at: a point on the road between the two
// lanes, ahead of the player's car by the gap between the cars (whichever
// leads) and a little more. Looking at the opponent itself turns the camera
// round once the player leads by more than the rig's gap range, and the
// player's own car drops out of the picture; with this point the rig's gap
// correction pulls the camera back by the gap either way, so it rides
// behind both cars and looks down the road past the leader.

#include "engine/core/component.h"

class RaceLookPoint : public engine::Component {
  public:
    // Units ahead of the player's car beyond the gap, along the track.
    static constexpr float kAhead = 4.0f;
    // Units above the road.
    static constexpr float kHeight = 0.2f;
    // Units from the player's lane to the opponent's, when no opponent has
    // arrived to measure it from.
    static constexpr float kLaneGap = 4.8f;

    void FixedUpdate() override;
    const char* TypeName() const override { return "RaceLookPoint"; }
};
