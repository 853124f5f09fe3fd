#pragma once
// Scenes by their enumeration value or by name.

#include <string_view>

#include "data/game_scenes.h"

class ZK_LevelLoader {
  public:
    static void LoadLevel(ZK_Scene scene);
    static void LoadLevel(std::string_view levelName);
};
