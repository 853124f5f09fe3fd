#pragma once
// What the race camera looks at: a point on the road a little ahead of
// whichever car leads, between the two lanes. Looking at the opponent
// itself turns the camera round once the player leads by more than the
// rig's gap range, and the player's own car drops out of the picture;
// this point keeps both the road ahead and the leader in view, and its
// gap to the player still pulls the camera back when the opponent leads.

#include "engine/core/component.h"

class RaceLookPoint : public engine::Component {
  public:
    // Units ahead of the leading car along the track.
    static constexpr float kAhead = 4.0f;
    // Units above the road.
    static constexpr float kHeight = 0.2f;
    // Units from the player's lane to the opponent's, when no opponent has
    // arrived to measure it from.
    static constexpr float kLaneGap = 4.8f;

    void FixedUpdate() override;
    const char* TypeName() const override { return "RaceLookPoint"; }
};
