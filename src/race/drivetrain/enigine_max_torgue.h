#pragma once
// A car's peak torque and the engine speed it is reached at. The model sets
// the engine speed once; the game only ever overwrites the peak.

#include <cstdint>

struct ZK_EnigineMaxTorgue {
    float MaxTorque = 0.0f;  // same unit as the torque handed to the wheel colliders
    std::int32_t RPM = 0;
};
