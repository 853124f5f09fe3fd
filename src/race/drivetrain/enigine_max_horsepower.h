#pragma once
// A car's peak horsepower and the engine speed it is reached at. Only the
// power curve's value at 5252 rpm reaches the torque curve.

#include <cstdint>

struct ZK_EnigineMaxHorsepower {
    float MaxHorsepower = 0.0f;
    std::int32_t RPM = 0;
};
