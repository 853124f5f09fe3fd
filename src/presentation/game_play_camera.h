#pragma once
// The race camera rig. It rides with the player's car at a fixed offset,
// keeps its eye on the opponent and slides along the track with the gap
// between the two cars (only gaps along z, the race direction, count).
//
// Inert until both targets are known. A target that is destroyed reads as
// unset, and the camera then stays where it is.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "race/flow/race_follow_camera.h"

class ZK_GamePlayCamera : public engine::Component, public RaceFollowCamera {
  public:
    // The gap correction's range, units along z (opponent minus player).
    static constexpr float kGapBehind = -10.0f;
    static constexpr float kGapAhead = 15.0f;
    static constexpr float kSmoothTime = 0.1f;  // seconds
    // A nudge back along the track, units.
    static constexpr float kBackNudge = 0.08f;

    engine::Ref<engine::Transform> FollowTarget;
    // The opponent's car unless set in the scene; once taken it is kept.
    engine::Ref<engine::Transform> LookTraget;
    // The offset from the followed car used this step.
    engine::Vector3 positionOffset;
    // `positionOffset` with the cars level, taken at the first activation.
    engine::Vector3 defaultPositionOffset;
    // The gap correction; only z changes.
    engine::Vector3 offset;
    // Velocity state of the position smoothing, units per second.
    engine::Vector3 vel{0.2f, 0.2f, 0.2f};

    void SetFollowTarget(engine::Transform* target) override { FollowTarget = target; }

    void Start() override;
    void OnEnable() override;
    void FixedUpdate() override;
    const char* TypeName() const override { return "ZK_GamePlayCamera"; }

  private:
    // Set once a look target has been taken, so a destroyed opponent is not
    // replaced by a later one.
    bool lookTaken_ = false;
};
