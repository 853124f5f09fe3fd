#pragma once
// The script driver: one command per line, one JSON line of result per
// command, run against the real frame loop on a simulated clock. Subsystems
// add their own commands (pointer and key input, widget queries) through
// RegisterCommand, so the driver knows nothing of what they drive.

#include <atomic>
#include <cstddef>
#include <functional>
#include <iosfwd>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

class World;

struct CommandResult {
    bool ok = true;
    nlohmann::json data = nlohmann::json::object();  // merged into the printed line
    std::string error;                               // set when !ok

    static CommandResult Ok(nlohmann::json data = nlohmann::json::object()) {
        return CommandResult{true, std::move(data), {}};
    }
    static CommandResult Fail(std::string error) {
        return CommandResult{false, {}, std::move(error)};
    }
};

class ScriptDriver {
  public:
    using Args = std::vector<std::string>;
    using Command = std::function<CommandResult(ScriptDriver&, const Args&)>;

    static constexpr double kFrameSeconds = 1.0 / 60.0;
    // Far longer than any command; a longer line is refused unread rather
    // than held in memory whole.
    static constexpr std::size_t kMaxLineBytes = 1u << 20;

    // `usage` is shown by --help ("click PATH").
    static void RegisterCommand(const std::string& name, std::string usage, Command command);
    static std::vector<std::string> Usages();

    explicit ScriptDriver(World& world, std::ostream& out);

    // Runs every line of the script; returns false when any command failed.
    bool Run(std::istream& script);
    // Runs one line (exposed for tests); prints its result line.
    bool RunLine(const std::string& line);
    bool Failed() const { return failed_; }
    bool QuitRequested() const { return quit_; }

    // Reads one line of a script without its line end. A line longer than
    // kMaxLineBytes is skipped to its end, `*tooLong` is set and `line`
    // holds its start. False at the end of the input (or when the read was
    // interrupted).
    static bool ReadLine(std::istream& in, std::string& line, bool* tooLong);
    // Prints the failure of a line that was too long to run.
    void RefuseLongLine();

    // When `*stop` turns true (a signal asked the game to end), the script
    // stops at the next line and any command running frames stops at the
    // next frame.
    void StopWhen(const std::atomic<bool>* stop) { stop_ = stop; }
    bool Stopped() const { return stop_ != nullptr && stop_->load(); }

    World& world() { return world_; }
    // Runs frames of kFrameSeconds; stops early when the game asked to quit.
    void RunFrames(int count);
    void RunSeconds(double seconds);

  private:
    World& world_;
    std::ostream& out_;
    bool failed_ = false;
    bool quit_ = false;
    const std::atomic<bool>* stop_ = nullptr;
};

// Splits a command line into words; "double quoted" words keep their spaces.
// `*unclosedQuote` (when given) tells whether the line ended inside a quote.
std::vector<std::string> SplitCommandLine(const std::string& line, bool* unclosedQuote = nullptr);
// The '/'-separated path of an object, from its root.
std::string PathOf(const class GameObject& object);

}  // namespace engine
