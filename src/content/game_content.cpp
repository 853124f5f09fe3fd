#include "content/game_content.h"

#include "content/scenes.h"

namespace content {

void RegisterGameContent() { RegisterScenes(); }

}  // namespace content
