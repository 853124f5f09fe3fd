// Opens the window on the stand-in race scene: for looking at the renderer
// and for measuring it (--frame-stats) until the launcher drives the game.
//
//   frontend_window_demo [--day] [--frames N] [--frame-stats] [--screenshot FILE]

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/audio/audio_engine.h"
#include "engine/core/world.h"
#include "engine/ui/ui_system.h"
#include "frontend/frontend.h"
#include "race_test_scene.h"

// Turns the arguments into scene and window options, builds a world with its audio, UI, race scene
// and dashboard, then hands it to RunWindowed, whose result becomes the exit code. The callback
// given to RunWindowed counts frames and ends the run by returning false.
int main(int argc, char** argv) {
    frontend_test::RaceSceneOptions scene;
    frontend::WindowOptions options;
    long frames = -1;
    std::string screenshot;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--day")
            scene.night = false;
        else if (a == "--frame-stats")
            options.frameStats = true;
        else if (a == "--frames" && i + 1 < argc)
            frames = std::atol(argv[++i]);
        else if (a == "--screenshot" && i + 1 < argc)
            screenshot = argv[++i];
        else {
            // An option without its value, such as a trailing --frames, also lands here.
            std::fprintf(stderr,
                         "usage: %s [--day] [--frames N] [--frame-stats] [--screenshot FILE]\n",
                         argv[0]);
            return 2;
        }
    }
    // Declared before the audio engine and UI system built on it, so it is destroyed after them.
    engine::World world;
    engine::AudioEngine audio(world);
    engine::UiSystem ui(world);
    frontend_test::BuildRaceScene(world, scene);
    frontend_test::BuildRaceHud();
    std::printf("scene: %d triangles\n", frontend_test::CountTriangles(world));
    long frame = 0;
    return frontend::RunWindowed(world, options, [&] {
        // With --frames 3, three calls return true and the fourth stops. A negative limit, the
        // default, never matches, so --screenshot then saves nothing.
        if (frames >= 0 && frame == frames) {
            if (!screenshot.empty()) {
                std::string error;
                // A failed save is only printed; the exit code does not show it.
                if (!frontend::SaveScreenshot(screenshot, &error)) {
                    std::fprintf(stderr, "screenshot: %s\n", error.c_str());
                }
            }
            return false;
        }
        ++frame;
        return true;
    });
}
