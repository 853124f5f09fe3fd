#pragma once

#include <string_view>

class ZK_GameConfig {
  public:
    static constexpr std::string_view RESOURCES_CARS_PATH = "Prefabs/Cars/";
    // The fallback wherever a car id is missing or unknown.
    static constexpr std::string_view DEFAULT_CAR_ID = "Eclipse";
};
