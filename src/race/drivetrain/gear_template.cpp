/*
 * Keeps measured samples as keys on one curve and answers lookups by evaluating it.
 */
#include "race/drivetrain/gear_template.h"

void ZK_GearTemplate::AddBenchmark(std::int32_t rpm, float acceleration) {
    _curve.AddKey(engine::Keyframe{static_cast<float>(rpm), acceleration, 0.0f, 0.0f});
}

float ZK_GearTemplate::GetAcceleration(float rpm) const { return _curve.Evaluate(rpm); }
