#include "content/scenes.h"
#include "engine/core/scene_manager.h"

namespace content {

void RegisterScenes() {
    engine::SceneRegistry::Register(kStartupScene, BuildStartupScene);
    engine::SceneRegistry::Register(kMenuScene, BuildMenuScene);
    engine::SceneRegistry::Register("ZK_City_Night", [] { BuildTrackScene(true); });
    engine::SceneRegistry::Register("ZK_MCP_Night", [] { BuildTrackScene(true); });
    engine::SceneRegistry::Register("ZK_MCP_Night_2", [] { BuildTrackScene(true); });
    engine::SceneRegistry::Register("ZK_DesertTrack", [] { BuildTrackScene(false); });
}

}  // namespace content
