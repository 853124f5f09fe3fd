#pragma once
// The launcher's command line.

#include <optional>
#include <string>
#include <vector>

namespace launcher {

struct Options {
    bool headless = false;
    bool windowed = false;  // --windowed: a window even with a script
    bool help = false;
    bool version = false;
    bool frameStats = false;
    // --size WxH: the window's (or the headless screen's) size; 0 when not
    // given, and the window takes the size it had last time.
    int width = 0, height = 0;
    bool fullscreen = false;
    std::string dataDir;  // empty: the default data folder
    std::string startScene = "Startup";
    std::string script;  // a file, "-" for standard input, empty for none
    // --challenge FILE: a friend's run file, put in the challenges folder to
    // race from the bests card.
    std::string challenge;
};

// std::nullopt and *error for a command line that does not parse.
std::optional<Options> ParseCommandLine(const std::vector<std::string>& args, std::string* error);
std::string UsageText();
// "shiftpoint 0.1.0 (commit 1a2b3c4)": the version and the commit it was built from.
std::string VersionText();

}  // namespace launcher
