#pragma once

#include <cstdint>

// How a car is created; every caller passes Garage.
enum class ZK_CarCreationMode : std::int32_t { Garage = 0 };
