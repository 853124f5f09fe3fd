#include "app/startup_scene_loader.h"

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"

void StartupSceneLoader::Awake() {
    // Inactive objects count too: the marker only has to exist.
    if (!engine::World::Current().FindIncludingInactive(kStartupMarker)) {
        engine::SceneManager::LoadScene(kStartupScene);
    }
}
