#include "launcher/launcher.h"

#include <chrono>
#include <fstream>
#include <iostream>
#include <thread>

#include "engine/audio/audio_engine.h"
#include "engine/automation/preference_system.h"
#include "engine/automation/script_driver.h"
#include "engine/automation/ui_script_commands.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/io/data_folder.h"
#include "engine/io/preference_store.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/ui_system.h"
#include "harness/race_commands.h"
#include "harness/service_commands.h"
#include "launcher/command_line.h"

#ifdef SHIFTPOINT_HAS_FRONTEND
#include "frontend/frontend.h"
#endif

namespace launcher {
namespace {

// Every engine system a world of the game needs, alive as long as the world.
// Input comes first in the frame, so the UI system is added first.
class Runtime {
  public:
    explicit Runtime(engine::World& world)
        : ui_(world),
          physics_(world),
          audio_(world),
          preferences_(world, engine::PreferenceStore::Instance()) {}

  private:
    engine::UiSystem ui_;
    engine::PhysicsWorld physics_;
    engine::AudioEngine audio_;
    engine::PreferenceSystem preferences_;
};

int RunScript(engine::World& world, const Options& options) {
    engine::ScriptDriver driver(world, std::cout);
    bool ok = true;
    if (options.script == "-") {
        ok = driver.Run(std::cin);
    } else {
        std::ifstream file(options.script);
        if (!file) {
            std::cerr << "shiftpoint: cannot read script '" << options.script << "'\n";
            return 2;
        }
        ok = driver.Run(file);
    }
    if (!world.QuitRequested()) world.Quit();
    return ok ? 0 : 1;
}

// Headless without a script: the real frame loop paced to real time, until
// the game quits.
int RunHeadlessRealtime(engine::World& world) {
    using clock = std::chrono::steady_clock;
    const auto frame = std::chrono::duration<double>(engine::ScriptDriver::kFrameSeconds);
    auto next = clock::now();
    while (!world.QuitRequested()) {
        world.Frame(engine::ScriptDriver::kFrameSeconds);
        next += std::chrono::duration_cast<clock::duration>(frame);
        std::this_thread::sleep_until(next);
    }
    return 0;
}

// The window, with the script (if any) read one line per displayed frame.
int RunInWindow(engine::World& world, const Options& options) {
#ifdef SHIFTPOINT_HAS_FRONTEND
    frontend::WindowOptions window;
    window.frameStats = options.frameStats;
    window.dataDir = engine::DataFolder::Path();
    if (options.script.empty()) return frontend::RunWindowed(world, window);

    std::ifstream file;
    std::istream* in = &std::cin;
    if (options.script != "-") {
        file.open(options.script);
        if (!file) {
            std::cerr << "shiftpoint: cannot read script '" << options.script << "'\n";
            return 2;
        }
        in = &file;
    }
    engine::ScriptDriver driver(world, std::cout);
    int code = frontend::RunWindowed(world, window, [&] {
        std::string line;
        if (driver.QuitRequested() || !std::getline(*in, line)) return false;
        driver.RunLine(line);
        return !driver.QuitRequested();
    });
    if (code != frontend::kExitOk) return code;
    return driver.Failed() ? 1 : 0;
#else
    (void)world;
    (void)options;
    std::cerr << "shiftpoint: this build has no window (built without SDL2); run with --headless\n";
    return 2;
#endif
}

}  // namespace

int Run(int argc, char** argv, const ContentRegistrar& registerContent) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    std::optional<Options> options = ParseCommandLine(args, &error);
    if (registerContent) registerContent();
    engine::RegisterUiCommands();
    harness::RegisterRaceCommands();
    harness::RegisterServiceCommands();
#ifdef SHIFTPOINT_HAS_FRONTEND
    frontend::RegisterWindowCommands();
#endif
    if (!options) {
        std::cerr << "shiftpoint: " << error << "\n\n" << UsageText();
        return 2;
    }
    if (options->help) {
        std::cout << UsageText();
        return 0;
    }
    if (!options->dataDir.empty()) engine::DataFolder::SetPath(options->dataDir);
    engine::DataFolder::EnsureExists();

    const bool headless = options->headless || (!options->windowed && !options->script.empty());

    engine::World world;
    Runtime runtime(world);
    if (!world.StartWithScene(options->startScene)) {
        std::cerr << "shiftpoint: no scene named '" << options->startScene << "'\n";
        return 2;
    }
    int code = 0;
    if (!headless) {
        code = RunInWindow(world, *options);
    } else if (options->script.empty()) {
        code = RunHeadlessRealtime(world);
    } else {
        code = RunScript(world, *options);
    }
    engine::PreferenceStore::Instance().Flush();
    return code;
}

}  // namespace launcher
