#pragma once
// The script driver's scene commands.
//
//   load-scene NAME   loads the scene as the game does, at the end of the
//                     next frame (follow with wait-scene); an error for a
//                     name that is not in the build, and before start-up
//                     has run (no object named by the start-up marker)
//   find NAME         the path of every object of that name, active or not
//
// Neither runs a frame.

#include <string>

namespace engine {

// `startupMarker`: the object the game's start-up scene leaves behind for
// good. Registered once; a later call only changes the marker.
void RegisterSceneCommands(std::string startupMarker);

}  // namespace engine
