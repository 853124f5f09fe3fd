#pragma once
// Scenes by their enumeration value or by name.

#include <cstdint>
#include <string_view>

// The value names are the scene names.
enum class ZK_Scene : std::int32_t {
    ZK_Garage = 0,
    ZK_City_Night = 1,
    ZK_MCP_Night = 2,
    ZK_MCP_Night_2 = 3,
    ZK_DesertTrack = 4,
};

std::string_view SceneName(ZK_Scene scene);

class ZK_LevelLoader {
  public:
    static void LoadLevel(ZK_Scene scene);
    static void LoadLevel(std::string_view levelName);
};
