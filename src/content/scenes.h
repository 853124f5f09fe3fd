#pragma once
// The six scenes of the game, built in code as an editor would hold them.

#include "data/game_scenes.h"

namespace content {

inline constexpr const char* kStartupScene = kStartupSceneName.data();
inline constexpr const char* kMenuScene = kMenuSceneName.data();

void RegisterScenes();

// Each builder fills the scene being loaded.
void BuildStartupScene();
void BuildMenuScene();

}  // namespace content
