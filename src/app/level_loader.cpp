/*
 * Both overloads end in SceneManager::LoadScene, an enumeration value going through SceneName
 * first.
 */
#include "app/level_loader.h"

#include <string>

#include "engine/core/scene_manager.h"

void ZK_LevelLoader::LoadLevel(ZK_Scene scene) { LoadLevel(SceneName(scene)); }

void ZK_LevelLoader::LoadLevel(std::string_view levelName) {
    engine::SceneManager::LoadScene(std::string(levelName));
}
