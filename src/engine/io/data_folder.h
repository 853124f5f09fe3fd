#pragma once
// The folder where the game keeps its save files and preferences:
// $XDG_DATA_HOME/shiftpoint, else $HOME/.local/share/shiftpoint. The launcher
// replaces it with --data-dir, and tests point it at a fresh temporary folder.

#include <string>

namespace engine {

class DataFolder {
  public:
    static void SetPath(std::string path);
    // The folder set last, or the default worked out from the environment at
    // first use.
    static const std::string& Path();
    // Creates the folder and its parents when missing; logs a failure.
    static bool EnsureExists();
    // The default for the current environment, ignoring any SetPath.
    static std::string DefaultPath();
};

}  // namespace engine
