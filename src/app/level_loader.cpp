/*
 * Loads scenes by name through the scene manager; the enumeration overload looks its name up and
 * joins the same path.
 */
#include "app/level_loader.h"

#include <string>

#include "engine/core/scene_manager.h"

std::string_view SceneName(ZK_Scene scene) {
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
    // A number outside the enumeration falls back to the garage.
    return "ZK_Garage";
}

void ZK_LevelLoader::LoadLevel(ZK_Scene scene) { LoadLevel(SceneName(scene)); }

void ZK_LevelLoader::LoadLevel(std::string_view levelName) {
    engine::SceneManager::LoadScene(std::string(levelName));
}
