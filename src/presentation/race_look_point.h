#pragma once
// What the race camera looks at, and so where it rides: the rig slides back
// and forth along the track with this point's lead over the player's car
// (its gap correction), and turns to face it. The point is placed each
// physics step, before the rig moves, so that the rig lands where this
// framing wants it and faces the cars from there.
//
// Two places to ride: a few lengths behind the player's car while the race
// is level or the rival leads (both cars and the road ahead in the picture),
// and ahead of it looking back once the player has pulled clear (the
// player's car head on, the rival chasing behind it). A camera behind a car
// that leads by tens of metres would either lose the car in the distance or
// the rival behind its own back. Between the two it sweeps past the cars on
// the player's side, looking across at them, so neither leaves the picture.
//
// The point is worked out from the rig's own rules: its smoothing trails
// the target by the speed times its smooth time, which is taken off here so
// the car stays as large at 150 km/h as on the line.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

class ZK_GamePlayCamera;

class RaceLookPoint : public engine::Component {
  public:
    // Metres behind the player's car the rig rides while chasing, and ahead
    // of it while leading, measured to the car's origin.
    static constexpr float kChase = 7.5f;
    static constexpr float kAhead = 7.0f;
    // The player's lead over the rival, metres, past which the rig goes
    // ahead, and below which it drops back behind.
    static constexpr float kGoAhead = 0.8f;
    static constexpr float kDropBack = -1.0f;
    // How fast the rig moves from one place to the other, metres per second
    // relative to the car.
    static constexpr float kSweepSpeed = 24.0f;
    // A car's middle above its origin, metres.
    static constexpr float kCarMiddle = 0.6f;
    // How far below the car's middle the picture is centred, metres: the
    // car then stands clear above the dashboard.
    static constexpr float kAimBelow = 1.8f;
    // The rival within this many metres pulls the picture's centre towards
    // itself by this share of the way.
    static constexpr float kRivalReach = 36.0f;
    static constexpr float kRivalPull = 0.3f;
    static constexpr float kRivalPullAhead = 0.15f;
    // Over the last this many metres of the way ahead the pull eases from
    // the one to the other.
    static constexpr float kPullFade = 5.0f;

    // Passing the cars, the rig looks across at them: no more than this
    // share of a metre along the track for each metre to the side.
    static constexpr float kAcross = 0.15f;

    // The rig that looks at this point; set in the scene.
    engine::Ref<ZK_GamePlayCamera> rig;

    void FixedUpdate() override;
    const char* TypeName() const override { return "RaceLookPoint"; }

  private:
    // Where the rig is going: true once it rides ahead of the player.
    bool ahead_ = false;
    bool placed_ = false;
    // The rig's place relative to the player's car along the track, metres
    // (negative behind), moving towards the place of the current mode.
    float place_ = -kChase;
};
