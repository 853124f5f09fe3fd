#include "launcher/launcher.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <system_error>
#include <thread>

#include "engine/audio/audio_engine.h"
#include "engine/automation/preference_system.h"
#include "engine/automation/script_driver.h"
#include "engine/automation/ui_script_commands.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/io/data_folder.h"
#include "engine/io/preference_store.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/ui_system.h"
#include "launcher/command_line.h"
#include "launcher/race_commands.h"
#include "launcher/run_commands.h"
#include "launcher/service_commands.h"
#include "strip/screens.h"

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

// Why the data folder cannot hold the game's files, or empty when it can.
// Checked before the game starts: a folder that fails later loses every save
// of the session with nothing but log lines to show for it.
std::string DataFolderProblem(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (fs::exists(path, error) && !fs::is_directory(path, error)) {
        return "it is a file, not a folder";
    }
    fs::create_directories(path, error);
    if (error) return "it cannot be created (" + error.message() + ")";
    if (!fs::is_directory(path, error)) return "it is not a folder";
    // Permission bits do not tell the whole story (read-only mounts, ACLs,
    // root), so a file is really created and removed again.
    std::string probe = path + "/.shiftpoint-write-test-" + std::to_string(::getpid());
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return std::string("files cannot be written in it (") + std::strerror(errno) + ")";
    ::close(fd);
    ::unlink(probe.c_str());
    return {};
}

std::atomic<bool> g_interrupted{false};

extern "C" void OnInterrupt(int) { g_interrupted.store(true); }

// Headless without a script: the real frame loop paced to real time, until
// the game quits or is interrupted. An interrupt quits the game as a closed
// window does, so it saves on the way out.
int RunHeadlessRealtime(engine::World& world) {
    std::cerr << "shiftpoint: running headless with no script until interrupted (Ctrl+C); "
                 "--script FILE drives it (see --help)\n";
    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);
    using clock = std::chrono::steady_clock;
    const auto frame = std::chrono::duration<double>(engine::ScriptDriver::kFrameSeconds);
    auto next = clock::now();
    while (!world.QuitRequested()) {
        if (g_interrupted.load()) {
            world.SetApplicationFocus(false);
            world.Quit();
            break;
        }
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
    launcher::RegisterRaceCommands();
    launcher::RegisterServiceCommands();
    launcher::RegisterRunCommands();
    strip::Install();
    launcher::SetRaceStateExtra(strip::AddRaceState);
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
    if (options->version) {
        std::cout << VersionText();
        return 0;
    }
    if (!options->dataDir.empty()) engine::DataFolder::SetPath(options->dataDir);
    const std::string& dataFolder = engine::DataFolder::Path();
    if (std::string problem = DataFolderProblem(dataFolder); !problem.empty()) {
        std::cerr << "shiftpoint: cannot keep saves in '" << dataFolder << "': " << problem
                  << ". Choose a folder you can write with --data-dir DIR.\n";
        return 2;
    }

    if (!options->script.empty() && options->script != "-" && !std::ifstream(options->script)) {
        std::cerr << "shiftpoint: cannot read script '" << options->script << "'\n";
        return 2;
    }

    const bool headless = options->headless || (!options->windowed && !options->script.empty());

    engine::World world;
    Runtime runtime(world);
    if (!world.StartWithScene(options->startScene)) {
        std::cerr << "shiftpoint: no scene named '" << options->startScene << "'; the scenes are:";
        for (const std::string& name : engine::SceneRegistry::Names()) std::cerr << " " << name;
        std::cerr << "\n";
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
