#pragma once
// Runs the game: parses the command line, sets up the data folder, registers
// the content, builds the world with every engine system, and plays it in a
// window, headless in real time, or under the script driver.

#include <functional>

namespace launcher {

// Registers scenes and resources; the product passes the game's content,
// tests pass a scene of their own.
using ContentRegistrar = std::function<void()>;

int Run(int argc, char** argv, const ContentRegistrar& registerContent);

}  // namespace launcher
