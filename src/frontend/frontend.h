#pragma once
// The game in a window. The launcher builds the world with its systems and
// scene, then hands it here:
//
//   frontend::WindowOptions options;
//   options.frameStats = true;               // --frame-stats
//   options.dataDir = DataFolder::Path();    // screenshots/ goes in here
//   int code = frontend::RunWindowed(world, options);
//
// RunWindowed opens a resizable window of the options' size, fullscreen when
// asked (F11 toggles fullscreen, F12 saves a screenshot), an OpenGL 3.3 core context with vsync and
// the sound device, then runs world.Frame() once per displayed frame with the real time that passed
// (physics keeps its fixed 0.02 s step inside), until the game quits or the window is closed.
// Closing the window reports focus loss (if the window had focus) and then World::Quit(), so the
// game saves and the preference store writes itself out.
//
// When it cannot start it prints one line that says what to do (no display:
// use --headless; no OpenGL 3.3 or no font: the Debian package to install)
// and returns a non-zero code without touching the world.

#include <functional>
#include <string>

namespace engine {
class World;
}

namespace frontend {

struct WindowOptions {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    // Where the size and fullscreen state are written at close
    // (window_settings.h); empty: not remembered.
    std::string settingsFile;
    bool frameStats = false;  // print FrameStats::Summary() to standard error at quit
    std::string dataDir;      // empty: engine::DataFolder::Path()
    std::string title = "Shiftpoint";
};

// Exit codes of RunWindowed.
inline constexpr int kExitOk = 0;
inline constexpr int kExitNoDisplay = 3;   // nothing to open a window on
inline constexpr int kExitNoGraphics = 4;  // no OpenGL 3.3, or no font

// `perFrame` (may be empty) runs once per frame before World::Frame; the
// script driver uses it to run one script line per frame. Returning false
// quits the game (World::Quit).
int RunWindowed(engine::World& world, const WindowOptions& options,
                std::function<bool()> perFrame = {});

// Draws the world as it stands into the window and saves that picture as a
// PNG at `path` (folders are created). False with a reason when no window is
// open or the file cannot be written.
bool SaveScreenshot(const std::string& path, std::string* error);

// Registers the script driver's "screenshot FILE" command, which calls
// SaveScreenshot. Call it once before running a script in windowed mode.
void RegisterWindowCommands();

}  // namespace frontend
