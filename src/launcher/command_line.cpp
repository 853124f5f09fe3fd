/*
 * Turns the program's arguments into Options and writes the help and version texts. Parsing is a
 * single pass that stops at the first mistake, followed by a check on options that clash. It only
 * records what was asked for; acting on it is left to the caller.
 */
#include "launcher/command_line.h"

#include <sstream>

#include "engine/automation/script_driver.h"
#include "launcher/build_info.h"

namespace launcher {

// On failure returns nullopt with the reason in error, which is written without a null check and
// so must point to a string. When an option with a value is repeated, the last one wins.
std::optional<Options> ParseCommandLine(const std::vector<std::string>& args, std::string* error) {
    Options o;
    // Moves the index onto the value, so the loop does not read it as an option. Whatever follows
    // is taken as it stands: "--script --headless" names a script called "--headless".
    auto value = [&](std::size_t& i, std::string& out) {
        if (i + 1 >= args.size()) {
            *error = args[i] + " needs a value";
            return false;
        }
        out = args[++i];
        return true;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--windowed") {
            o.windowed = true;
        } else if (a == "--help" || a == "-h") {
            // Sets a flag and parses on, so a wrong option after it is still an error.
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--frame-stats") {
            o.frameStats = true;
        } else if (a == "--data-dir") {
            if (!value(i, o.dataDir)) return std::nullopt;
            // An empty name would quietly fall back to the default folder,
            // and the player's saves would land somewhere they did not ask.
            if (o.dataDir.empty()) {
                *error = "--data-dir needs a folder name, not an empty one";
                return std::nullopt;
            }
        } else if (a == "--start-scene") {
            if (!value(i, o.startScene)) return std::nullopt;
        } else if (a == "--script") {
            if (!value(i, o.script)) return std::nullopt;
        } else {
            *error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    // Checked after the loop, so the order of the two does not matter.
    if (o.headless && o.windowed) {
        *error = "--headless and --windowed exclude each other";
        return std::nullopt;
    }
    return o;
}

std::string UsageText() {
    std::ostringstream s;
    s << "Usage: shiftpoint [--headless | --windowed] [--data-dir DIR] [--start-scene NAME]\n"
         "                  [--script FILE|-] [--frame-stats] [--version]\n"
         "\n"
         "  (no option)         play in a window\n"
         "  --headless          run without a window on a simulated clock (frames of 1/60 s)\n"
         "  --windowed          a window even when a script drives the game\n"
         "  --data-dir DIR      keep saves and preferences in DIR instead of\n"
         "                      $XDG_DATA_HOME/shiftpoint (~/.local/share/shiftpoint)\n"
         "  --start-scene NAME  first scene (default Startup)\n"
         "  --script FILE|-     run driver commands from FILE or standard input; each\n"
         "                      prints one JSON line; the exit code is 1 if any failed\n"
         "  --frame-stats       print frame-time percentiles (game thread and whole\n"
         "                      process) and peak memory at quit\n"
         "  --version           print the version and the commit it was built from\n"
         "\n"
         "Script commands:\n";
    // The list comes from the script driver, so commands must be registered before this call to
    // appear in the help.
    for (const std::string& usage : engine::ScriptDriver::Usages()) s << "  " << usage << "\n";
    s << "\nSee docs/automation.md.\n";
    return s.str();
}

std::string VersionText() {
    // Starting with a std::string makes the whole chain join text; two plain literals cannot be
    // added.
    return std::string("shiftpoint ") + kVersion + " (commit " + kCommit + ")\n";
}

}  // namespace launcher
