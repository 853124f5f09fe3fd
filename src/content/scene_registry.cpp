/*
 * Binds each scene name to the code that fills it, so a scene can be loaded by name. The race
 * scenes share one builder, told apart by a track look and a training flag.
 */
#include <string>

#include "content/race/race_scenes.h"
#include "content/scenes.h"
#include "engine/core/scene_manager.h"

namespace content {

void RegisterScenes() {
    engine::SceneRegistry::Register(kStartupScene, BuildStartupScene);
    engine::SceneRegistry::Register(kMenuScene, BuildMenuScene);
    // The lambda fixes the builder's arguments; nothing is built until the scene loads.
    engine::SceneRegistry::Register(std::string(SceneName(ZK_Scene::ZK_City_Night)),
                                    [] { BuildRaceScene(TrackLook::CityNight, false); });
    engine::SceneRegistry::Register(std::string(SceneName(ZK_Scene::ZK_MCP_Night)),
                                    [] { BuildRaceScene(TrackLook::IndustrialNight, false); });
    // The look is chosen here, not derived from the name: ZK_MCP_Night_2 gets the harbour.
    engine::SceneRegistry::Register(std::string(SceneName(ZK_Scene::ZK_MCP_Night_2)),
                                    [] { BuildRaceScene(TrackLook::HarbourNight, false); });
    // Training: its race books nothing, whatever career race came before.
    engine::SceneRegistry::Register(std::string(SceneName(ZK_Scene::ZK_DesertTrack)),
                                    [] { BuildRaceScene(TrackLook::Desert, true); });
}

}  // namespace content
