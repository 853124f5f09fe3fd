/*
 * Turns the program's arguments into an Options value and supplies the help and version texts.
 * Parsing goes left to right and stops at the first mistake, leaving one line in the error string
 * and returning nothing; conflicts between options are judged after the last argument. The texts
 * are returned as strings and nothing is printed here.
 */
#include "launcher/command_line.h"

#include <charconv>
#include <sstream>
#include <string_view>
#include <system_error>

#include "engine/automation/script_driver.h"
#include "launcher/build_info.h"

namespace launcher {
namespace {

constexpr int kMinSide = 16;
constexpr int kMaxSide = 16384;

// "2340x1080": two whole numbers, nothing else.
bool ParseSize(const std::string& text, int& width, int& height) {
    // The first x splits the text. A second one stays in the height and is refused there: in
    // 640x480x2 the height part is 480x2.
    const std::size_t x = text.find('x');
    if (x == std::string::npos) return false;
    auto side = [](std::string_view digits, int& out) {
        // Five digits are enough for the largest side, 16384, and the limit also keeps the number
        // far inside an int.
        if (digits.empty() || digits.size() > 5) return false;
        int v = 0;
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
        // from_chars stops at the first character that is not part of the number, so the end must
        // be reached too; otherwise 480px would pass as 480. It takes no leading space or plus
        // sign, and a negative number falls to the range check.
        if (ec != std::errc() || end != digits.data() + digits.size()) return false;
        if (v < kMinSide || v > kMaxSide) return false;
        out = v;
        return true;
    };
    const std::string_view all(text);
    // The width is already stored when the height turns out bad, so the outputs count only if the
    // result is true.
    return side(all.substr(0, x), width) && side(all.substr(x + 1), height);
}

}  // namespace

// The list starts with the first option, not the program's name. The error pointer must not be
// null, as each failure writes through it. A repeated option overrides the earlier one, and --help
// does not end the parsing: an unknown option after it still fails.
std::optional<Options> ParseCommandLine(const std::vector<std::string>& args, std::string* error) {
    Options o;
    // Takes the next argument as it stands, even one that looks like an option: --script
    // --headless makes --headless the script's name. It moves the caller's index, so the loop does
    // not read the value again as an option.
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
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--frame-stats") {
            o.frameStats = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--size") {
            std::string size;
            // A missing value has already set its own error, so the size message below is kept for
            // text that is there but malformed.
            if (!value(i, size)) return std::nullopt;
            if (!ParseSize(size, o.width, o.height)) {
                *error = "--size needs WIDTHxHEIGHT in pixels, each " + std::to_string(kMinSide) +
                         " to " + std::to_string(kMaxSide) + ", not '" + size + "'";
                return std::nullopt;
            }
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
        } else if (a == "--challenge") {
            if (!value(i, o.challenge)) return std::nullopt;
            // Checked here, while the message can still name the option at fault.
            if (o.challenge.empty()) {
                *error = "--challenge needs a run file's name, not an empty one";
                return std::nullopt;
            }
        } else {
            *error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    // Checked after the loop so that the order of the two options does not matter. Only headless
    // conflicts: --windowed together with --fullscreen is accepted.
    if (o.headless && o.fullscreen) {
        *error = "--fullscreen needs a window, not --headless";
        return std::nullopt;
    }
    if (o.headless && o.windowed) {
        *error = "--headless and --windowed exclude each other";
        return std::nullopt;
    }
    return o;
}

std::string UsageText() {
    std::ostringstream s;
    s << "Usage: shiftpoint [--headless | --windowed] [--data-dir DIR] [--start-scene NAME]\n"
         "                  [--script FILE|-] [--size WxH] [--fullscreen] [--frame-stats]\n"
         "                  [--challenge FILE.shiftrun] [--version]\n"
         "\n"
         "  (no option)         play in a window\n"
         "  --headless          run without a window on a simulated clock (frames of 1/60 s)\n"
         "  --windowed          a window even when a script drives the game\n"
         "  --data-dir DIR      keep saves and preferences in DIR instead of\n"
         "                      $XDG_DATA_HOME/shiftpoint (~/.local/share/shiftpoint)\n"
         "  --start-scene NAME  first scene (default Startup)\n"
         "  --script FILE|-     run driver commands from FILE or standard input; each\n"
         "                      prints one JSON line; the exit code is 1 if any failed\n"
         "  --challenge FILE    put a friend's run file in the challenges folder, to race\n"
         "                      from the garage's bests card (RACE A CHALLENGE)\n"
         "  --size WxH          the window's size in pixels (default: the size it had\n"
         "                      when the game last closed, else 1280x720); headless, the\n"
         "                      screen's size\n"
         "  --fullscreen        start fullscreen (F11 toggles); the window remembers\n"
         "                      its size and fullscreen state in DIR/window.json\n"
         "  --frame-stats       print frame-time percentiles (game thread and whole\n"
         "                      process) and peak memory at quit\n"
         "  --version           print the version and the commit it was built from\n"
         "\n"
         "Script commands:\n";
    // The command list comes from the script driver itself, so a command added to its usages shows
    // up here without an edit to this text.
    for (const std::string& usage : engine::ScriptDriver::Usages()) s << "  " << usage << "\n";
    s << "\nSee docs/automation.md.\n";
    return s.str();
}

std::string VersionText() {
    // Starting from a std::string makes each plus join text, even where both constants are plain
    // character arrays. The line break is included, so the caller need not add one.
    return std::string("shiftpoint ") + kVersion + " (commit " + kCommit + ")\n";
}

}  // namespace launcher
