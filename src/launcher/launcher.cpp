#include "launcher/launcher.h"

#include <fcntl.h>
#include <sys/stat.h>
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
#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/io/data_folder.h"
#include "engine/io/preference_store.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/ui_system.h"
#include "launcher/command_line.h"
#include "launcher/race_commands.h"
#include "launcher/run_commands.h"
#include "launcher/service_commands.h"
#include "strip/challenges.h"
#include "strip/screens.h"

#ifdef SHIFTPOINT_HAS_FRONTEND
#include "frontend/frontend.h"
#include "frontend/window_settings.h"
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

std::atomic<bool> g_interrupted{false};
std::atomic<int> g_signal{0};

extern "C" void OnInterrupt(int signal) {
    g_signal.store(signal);
    g_interrupted.store(true);
}

// SIGTERM (a logout, a system shutdown, `kill`), SIGINT (Ctrl+C) and SIGHUP
// (the terminal closed) end the game as a closed window does, so the
// changes still held in memory are saved on the way out. No restart of
// interrupted reads: a script read from a terminal or pipe must see the
// signal, not wait on for a line that never comes.
void EndOnSignals() {
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(signal, &action, nullptr);
}

// The exit code of a run a signal ended, as a shell reports a signal.
int InterruptedCode(int code) { return g_interrupted.load() ? 128 + g_signal.load() : code; }

// Leaving as a closed window leaves: the focus-loss save, then quitting.
void EndAfterSignal(engine::World& world) {
    if (world.QuitRequested()) return;
    world.SetApplicationFocus(false);
    world.Quit();
}

int RunScript(engine::World& world, const Options& options) {
    engine::ScriptDriver driver(world, std::cout);
    driver.StopWhen(&g_interrupted);
    EndOnSignals();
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
    if (g_interrupted.load()) EndAfterSignal(world);
    if (!world.QuitRequested()) world.Quit();
    return InterruptedCode(ok ? 0 : 1);
}

// Why `path` cannot be read as a script, or empty when it can. A folder
// opens as a stream that reads nothing, which would pass for an empty script
// that ran well.
std::string ScriptProblem(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return std::strerror(errno);
    if (S_ISDIR(info.st_mode)) return "it is a folder";
    if (!std::ifstream(path)) return "it cannot be opened";
    return {};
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

// Headless without a script: the real frame loop paced to real time, until
// the game quits or is interrupted. An interrupt quits the game as a closed
// window does, so it saves on the way out.
int RunHeadlessRealtime(engine::World& world) {
    std::cerr << "shiftpoint: running headless with no script until interrupted (Ctrl+C); "
                 "--script FILE drives it (see --help)\n";
    EndOnSignals();
    using clock = std::chrono::steady_clock;
    const auto frame = std::chrono::duration<double>(engine::ScriptDriver::kFrameSeconds);
    auto next = clock::now();
    while (!world.QuitRequested()) {
        if (g_interrupted.load()) {
            EndAfterSignal(world);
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
    // The window takes SIGINT and SIGTERM as a close (SDL turns them into a
    // quit event); a closed terminal is turned into the same.
    struct sigaction hangUp {};
    hangUp.sa_handler = [](int) { ::kill(::getpid(), SIGTERM); };
    sigemptyset(&hangUp.sa_mask);
    ::sigaction(SIGHUP, &hangUp, nullptr);
    // The size the player left the window at, unless the command line says.
    window.settingsFile = frontend::WindowSettingsPath(window.dataDir);
    if (const auto last = frontend::LoadWindowSettings(window.settingsFile)) {
        window.width = last->width;
        window.height = last->height;
        window.fullscreen = last->fullscreen;
    }
    if (options.width > 0) {
        window.width = options.width;
        window.height = options.height;
        window.fullscreen = false;
    }
    if (options.fullscreen) window.fullscreen = true;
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
        bool tooLong = false;
        if (driver.QuitRequested() || !engine::ScriptDriver::ReadLine(*in, line, &tooLong)) {
            return false;
        }
        if (tooLong) {
            driver.RefuseLongLine();
        } else {
            driver.RunLine(line);
        }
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

    if (!options->challenge.empty()) {
        std::string why;
        const std::string name = strip::AddChallengeFile(options->challenge, &why);
        if (name.empty()) {
            std::cerr << "shiftpoint: cannot take the challenge '" << options->challenge
                      << "': " << why << "\n";
            return 2;
        }
        std::cerr << "shiftpoint: the challenge is in the challenges folder as " << name
                  << "; race it from the garage's bests card\n";
    }

    if (!options->script.empty() && options->script != "-") {
        if (const std::string problem = ScriptProblem(options->script); !problem.empty()) {
            std::cerr << "shiftpoint: cannot read script '" << options->script << "': " << problem
                      << "\n";
            return 2;
        }
    }

    const bool headless = options->headless || (!options->windowed && !options->script.empty());

    engine::World world;
    Runtime runtime(world);
    if (headless && options->width > 0) {
        engine::World::Scope scope(world);
        engine::Screen::SetSize(options->width, options->height);
    }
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
