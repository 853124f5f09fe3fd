#pragma once
// The six scenes of the game, built in code as an editor would hold them.

namespace content {

inline constexpr const char* kStartupScene = "Startup";
inline constexpr const char* kMenuScene = "ZK_Garage";

void RegisterScenes();

// Each builder fills the scene being loaded.
void BuildStartupScene();
void BuildMenuScene();

}  // namespace content
