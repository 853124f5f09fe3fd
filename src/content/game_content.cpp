#include "content/game_content.h"

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"

namespace content {

void RegisterGameContent() {
    // Until the start-up scene is built, the first scene is an empty stage.
    engine::SceneRegistry::Register("Startup", [] { engine::GameObject::Create("Scene0"); });
}

}  // namespace content
