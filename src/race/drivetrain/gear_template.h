#pragma once
// A per-gear acceleration table measured over engine speed. Nothing in a race
// reads it; it stays so tools can record and compare gears.

#include <cstdint>

#include "engine/core/animation_curve.h"

class ZK_GearTemplate {
  public:
    std::int32_t id = 0;
    float speed = 0.0f;

    engine::AnimationCurve& curve() { return _curve; }
    const engine::AnimationCurve& curve() const { return _curve; }

    // A second sample at the same engine speed is refused by the curve.
    void AddBenchmark(std::int32_t rpm, float acceleration);
    float GetAcceleration(float rpm) const;

  private:
    engine::AnimationCurve _curve;
};
