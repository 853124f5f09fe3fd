#pragma once
// The game's scenes and their names: the one table that spells a scene's
// name. Whoever loads, registers or recognises a scene names it from here.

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

constexpr std::string_view SceneName(ZK_Scene scene) {
    switch (scene) {
        case ZK_Scene::ZK_Garage:
            return "ZK_Garage";
        case ZK_Scene::ZK_City_Night:
            return "ZK_City_Night";
        case ZK_Scene::ZK_MCP_Night:
            return "ZK_MCP_Night";
        case ZK_Scene::ZK_MCP_Night_2:
            return "ZK_MCP_Night_2";
        case ZK_Scene::ZK_DesertTrack:
            return "ZK_DesertTrack";
    }
    return "ZK_Garage";
}

// The scene the game starts in, which no level names.
inline constexpr std::string_view kStartupSceneName = "Startup";
// The menu, where the game goes after the start and after each race.
inline constexpr std::string_view kMenuSceneName = SceneName(ZK_Scene::ZK_Garage);
// The four race scenes, the chapters' tracks first, training last.
inline constexpr ZK_Scene kRaceScenes[] = {ZK_Scene::ZK_City_Night, ZK_Scene::ZK_MCP_Night,
                                           ZK_Scene::ZK_MCP_Night_2, ZK_Scene::ZK_DesertTrack};
