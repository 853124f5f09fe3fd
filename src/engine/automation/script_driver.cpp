/*
 * Runs script lines as named commands against one world and prints each outcome as one line of
 * JSON. Run fetches a line through ReadLine; RunLine splits it, looks the first word up in the
 * command table and passes the rest to the command, which moves the game on through RunFrames or
 * RunSeconds where it needs to. A command only returns a CommandResult; RunLine turns that into
 * output and into the lasting failed and quit flags. The table belongs to the current
 * EngineContext, so the driven world must be made current before its commands are registered or
 * looked up.
 */
#include "engine/automation/script_driver.h"

#include <cxxabi.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <istream>
#include <limits>
#include <memory>
#include <ostream>

#include "engine/automation/script_numbers.h"
#include "engine/core/engine.h"
#include "engine/core/engine_context.h"
#include "engine/core/utf8.h"
#include "engine/io/preference_store.h"

namespace engine {
namespace {

struct CommandEntry {
    std::string usage;
    ScriptDriver::Command run;
};

// Each world has its own commands: those registered at start-up, the
// built-in ones, and whatever is registered while it is current.
struct CommandTable final : ContextPart {
    // The table starts as a copy of the defaults, so what one world registers later leaves the
    // others alone. The flag is copied with the map because it tells whether that map already
    // holds the built-ins; without it RegisterBuiltins would run again and overwrite a default
    // that had replaced one of them.
    explicit CommandTable(const CommandTable* defaults) {
        if (!defaults) return;
        commands = defaults->commands;
        builtins = defaults->builtins;
    }
    std::map<std::string, CommandEntry> commands;
    bool builtins = false;
};

CommandTable& Table() { return EngineContext::Current().Part<CommandTable>(); }

std::map<std::string, CommandEntry>& Commands() { return Table().commands; }

// Longest runs a single command may ask for: 10 million frames, about 46
// hours of game at 60 frames a second. Far beyond any test, and small enough
// that every count and time stays exact in the types that carry it.
constexpr std::int64_t kMaxFrames = 10'000'000;
// The same limit in seconds, about 166,667. It also keeps the frame count that RunSeconds works
// out for "wait" within an int.
constexpr double kMaxSeconds = static_cast<double>(kMaxFrames) * ScriptDriver::kFrameSeconds;
// The wall clock stays between the epoch and the end of year 9999, which
// every date format the game uses can hold.
constexpr double kLatestWallClock = 253402300799.0;

// The ABI call hands back a malloc'd buffer, hence std::free as the deleter; the result string is
// copied out before that buffer is released. A name it cannot demangle comes back unchanged.
std::string Demangle(const char* name) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? demangled.get() : name;
}

nlohmann::json Describe(const GameObject& o) {
    nlohmann::json components = nlohmann::json::array();
    for (const auto& c : o.Components()) components.push_back(Demangle(c->TypeName()));
    return {{"path", PathOf(o)},
            {"activeSelf", o.activeSelf()},
            {"activeInHierarchy", o.activeInHierarchy()},
            {"layer", o.layer()},
            {"components", components}};
}

// Depth first, parent before children, into one flat array: a root A with children B and C, and D
// under B, gives A, B, D, C. Nesting shows only in each entry's path. Inactive children are listed
// too, as nothing here filters them.
void DescribeTree(const GameObject& o, nlohmann::json& out) {
    out.push_back(Describe(o));
    for (Transform* child : o.transform()->Children()) DescribeTree(*child->gameObject(), out);
}

// The narrowing to int holds because N is limited to kMaxFrames. RunFrames may stop early and the
// command still answers ok, so the reported frame, not N, tells how far the game got.
CommandResult Frames(ScriptDriver& d, const ScriptDriver::Args& a) {
    if (a.size() != 1) return CommandResult::Fail("usage: frames N");
    std::string error;
    const auto n = ParseIntegerArgument(a[0], 0, kMaxFrames, &error);
    if (!n) return CommandResult::Fail("usage: frames N: " + error);
    d.RunFrames(static_cast<int>(*n));
    return CommandResult::Ok({{"frame", Time::FrameCount()}, {"time", Time::GameTime()}});
}

// Time passes only in whole frames: a wait of 0.01 s still runs one full frame of 1/60 s.
CommandResult Wait(ScriptDriver& d, const ScriptDriver::Args& a) {
    if (a.size() != 1) return CommandResult::Fail("usage: wait SECONDS");
    std::string error;
    const auto s = ParseNumberArgument(a[0], 0.0, kMaxSeconds, &error);
    if (!s) return CommandResult::Fail("usage: wait SECONDS: " + error);
    d.RunSeconds(*s);
    return CommandResult::Ok({{"frame", Time::FrameCount()}, {"time", Time::GameTime()}});
}

CommandResult WaitScene(ScriptDriver& d, const ScriptDriver::Args& a) {
    // The failure message below spells this default out as "10"; change both together.
    double timeout = 10.0;
    if (a.empty() || a.size() > 2) return CommandResult::Fail("usage: wait-scene NAME [TIMEOUT]");
    if (a.size() == 2) {
        std::string error;
        const auto parsed = ParseNumberArgument(a[1], 0.0, kMaxSeconds, &error);
        if (!parsed) return CommandResult::Fail("usage: wait-scene NAME [TIMEOUT]: " + error);
        timeout = *parsed;
    }
    World& w = d.world();
    double end = w.time().unscaledTime + timeout;
    // The name alone is not enough: when the wanted scene is already active but a load is pending,
    // the wait goes on until that load is through. A scene that is already settled succeeds
    // without running a frame.
    while (!(w.ActiveSceneName() == a[0] && !w.SceneLoadPending())) {
        if (w.time().unscaledTime >= end || d.QuitRequested()) {
            std::string waited = a.size() == 2 ? a[1] : std::string("10");
            return CommandResult::Fail("scene '" + a[0] + "' not active after " + waited +
                                       " s; active: '" + w.ActiveSceneName() + "'");
        }
        d.RunFrames(1);
    }
    return CommandResult::Ok({{"scene", w.ActiveSceneName()}, {"frame", Time::FrameCount()}});
}

CommandResult Tree(ScriptDriver& d, const ScriptDriver::Args& a) {
    if (a.size() > 1) return CommandResult::Fail("usage: tree [PATH]");
    nlohmann::json objects = nlohmann::json::array();
    if (a.empty()) {
        for (GameObject* root : d.world().RootObjects()) DescribeTree(*root, objects);
    } else {
        GameObject* o = d.world().FindIncludingInactive(a[0]);
        if (!o) return CommandResult::Fail("no object at '" + a[0] + "'");
        DescribeTree(*o, objects);
    }
    return CommandResult::Ok({{"scene", d.world().ActiveSceneName()}, {"objects", objects}});
}

CommandResult Focus(ScriptDriver& d, const ScriptDriver::Args& a) {
    if (a.size() != 1 || (a[0] != "lost" && a[0] != "gained")) {
        return CommandResult::Fail("usage: focus lost|gained");
    }
    d.world().SetApplicationFocus(a[0] == "gained");
    return CommandResult::Ok({{"focus", a[0]}});
}

// The sign is required because the argument is a move from the present reading, not a time to set:
// "+3600" puts the clock one hour on.
CommandResult Clock(ScriptDriver&, const ScriptDriver::Args& a) {
    if (a.size() != 1 || a[0].empty() || (a[0][0] != '+' && a[0][0] != '-')) {
        return CommandResult::Fail("usage: clock +SECONDS");
    }
    // The range is what keeps the clock itself in range, so moves add up
    // without ever reaching infinity.
    const double now = WallClock::Now();
    std::string error;
    const auto s = ParseNumberArgument(a[0], -now, kLatestWallClock - now, &error);
    if (!s) return CommandResult::Fail("usage: clock +SECONDS: " + error);
    WallClock::Advance(*s);
    return CommandResult::Ok({{"now", WallClock::Now()}});
}

// The store has no type query; a default no stored value can equal tells the
// type apart.
nlohmann::json StoredValue(const PreferenceStore& store, const std::string& key) {
    const std::string marker("\x01no string\x01");
    // Callers check HasKey first. The type is found by elimination, string, then float, then int,
    // each getter being given a default that shows whether it found its own type.
    std::string s = store.GetString(key, marker);
    if (s != marker) return {{"type", "string"}, {"value", s}};
    float f = store.GetFloat(key, std::numeric_limits<float>::quiet_NaN());
    if (!std::isnan(f)) return {{"type", "float"}, {"value", f}};
    // Two cases are left that look alike: a stored int equal to the minimum, and a stored float
    // NaN, which the test above cannot tell from its default. Asking again with 0 separates them:
    // the int still reads as the minimum, the NaN now reads as 0. It is reported as the text "nan"
    // because JSON has no such number.
    std::int32_t i = store.GetInt(key, std::numeric_limits<std::int32_t>::min());
    if (i == std::numeric_limits<std::int32_t>::min() &&
        store.GetInt(key, 0) != std::numeric_limits<std::int32_t>::min()) {
        return {{"type", "float"}, {"value", "nan"}};
    }
    return {{"type", "int"}, {"value", i}};
}

CommandResult Pref(ScriptDriver&, const ScriptDriver::Args& a) {
    PreferenceStore& store = PreferenceStore::Instance();
    const char* usage = "usage: pref get|set|delete KEY [int|float|string VALUE]";
    if (a.size() < 2) return CommandResult::Fail(usage);
    const std::string& key = a[1];
    if (a[0] == "get" && a.size() == 2) {
        // A missing key is an answer, not a failure, so a script can test for absence without
        // failing the run.
        if (!store.HasKey(key)) return CommandResult::Ok({{"key", key}, {"exists", false}});
        nlohmann::json v = StoredValue(store, key);
        v["key"] = key;
        v["exists"] = true;
        return CommandResult::Ok(v);
    }
    if (a[0] == "delete" && a.size() == 2) {
        store.DeleteKey(key);
        return CommandResult::Ok({{"key", key}});
    }
    if (a[0] == "set" && a.size() == 4) {
        const std::string& type = a[2];
        const std::string& text = a[3];
        // The store refuses such a key with only a log line; the script must
        // not be told it worked.
        if (!IsValidUtf8(key)) return CommandResult::Fail("the key is not valid UTF-8");
        std::string error;
        if (type == "string") {
            store.SetString(key, text);
        } else if (type == "int") {
            const auto v = ParseIntegerArgument(text, std::numeric_limits<std::int32_t>::min(),
                                                std::numeric_limits<std::int32_t>::max(), &error);
            if (!v) return CommandResult::Fail("not a 32-bit integer: " + error);
            store.SetInt(key, static_cast<std::int32_t>(*v));
        } else if (type == "float") {
            const auto v = ParseFloatArgument(text, std::numeric_limits<float>::lowest(),
                                              std::numeric_limits<float>::max(), &error);
            if (!v) return CommandResult::Fail("not a 32-bit float: " + error);
            store.SetFloat(key, *v);
        } else {
            return CommandResult::Fail(usage);
        }
        if (!store.HasKey(key)) return CommandResult::Fail("the store refused the value");
        // Answers with what the store holds rather than the text given, so rounding shows: "pref
        // set k float 0.1" reports 0.10000000149011612, the nearest 32-bit float.
        nlohmann::json v = StoredValue(store, key);
        v["key"] = key;
        return CommandResult::Ok(v);
    }
    return CommandResult::Fail(usage);
}

CommandResult LogCommand(ScriptDriver&, const ScriptDriver::Args& a) {
    if (!a.empty()) return CommandResult::Fail("usage: log");
    nlohmann::json lines = nlohmann::json::array();
    for (const LogLine& line : Log::TakeCaptured()) {
        const char* level = line.level == LogLevel::Error     ? "error"
                            : line.level == LogLevel::Warning ? "warning"
                                                              : "info";
        lines.push_back({{"level", level}, {"text", line.text}});
    }
    return CommandResult::Ok({{"lines", lines}});
}

// Only asks the world to quit. RunLine still prints this command's result and then sets the
// driver's own flag, which ends Run before it reads another line.
CommandResult Quit(ScriptDriver& d, const ScriptDriver::Args& a) {
    if (!a.empty()) return CommandResult::Fail("usage: quit");
    d.world().Quit();
    return CommandResult::Ok();
}

// Runs once per table. The guard matters because RegisterCommand overwrites: a second pass would
// undo any command registered since under a built-in name. One registered before the first pass is
// replaced by the built-in.
void RegisterBuiltins() {
    bool& done = Table().builtins;
    if (done) return;
    done = true;
    ScriptDriver::RegisterCommand("frames", "frames N", Frames);
    ScriptDriver::RegisterCommand("wait", "wait SECONDS", Wait);
    ScriptDriver::RegisterCommand("wait-scene", "wait-scene NAME [TIMEOUT]", WaitScene);
    ScriptDriver::RegisterCommand("tree", "tree [PATH]", Tree);
    ScriptDriver::RegisterCommand("focus", "focus lost|gained", Focus);
    ScriptDriver::RegisterCommand("clock", "clock +SECONDS", Clock);
    ScriptDriver::RegisterCommand("pref", "pref get|set|delete KEY [int|float|string VALUE]", Pref);
    ScriptDriver::RegisterCommand("log", "log", LogCommand);
    ScriptDriver::RegisterCommand("quit", "quit", Quit);
}

}  // namespace

void ScriptDriver::RegisterCommand(const std::string& name, std::string usage, Command command) {
    Commands()[name] = CommandEntry{std::move(usage), std::move(command)};
}

// Registers the built-ins itself, so the list is complete even when no driver has been made yet.
// The map keeps it sorted by command name.
std::vector<std::string> ScriptDriver::Usages() {
    RegisterBuiltins();
    std::vector<std::string> usages;
    for (const auto& [name, entry] : Commands()) usages.push_back(entry.usage);
    return usages;
}

// The scope comes first so that the built-ins land in the driven world's table. The world and the
// stream are held by reference and must outlive the driver.
ScriptDriver::ScriptDriver(World& world, std::ostream& out) : world_(world), out_(out) {
    World::Scope scope(world_);
    RegisterBuiltins();
}

// The conditions are tested before each frame, so a quit asked for during frame 3 of 10 leaves the
// other 7 unrun.
void ScriptDriver::RunFrames(int count) {
    for (int i = 0; i < count && !world_.QuitRequested() && !Stopped(); ++i) {
        world_.Frame(kFrameSeconds);
    }
}

void ScriptDriver::RunSeconds(double seconds) {
    // Rounds up to whole frames: 0.5 s gives 30, 0.51 s (30.6 frames) gives 31. The small
    // subtraction absorbs floating-point error; without it a quotient a hair above 30 would cost
    // an extra frame.
    int frames = static_cast<int>(std::ceil(seconds / kFrameSeconds - 1e-9));
    RunFrames(frames);
}

bool ScriptDriver::RunLine(const std::string& line) {
    World::Scope scope(world_);  // its commands and everything they reach are the driven world's
    bool unclosed = false;
    Args words = SplitCommandLine(line, &unclosed);
    // Blank lines and comments print no result line and count as success.
    if (words.empty() || words[0][0] == '#') return true;
    std::string name = words[0];
    words.erase(words.begin());
    nlohmann::json result = {{"cmd", name}};
    auto it = Commands().find(name);
    // An unclosed quote first: the quote may have swallowed the command's
    // own name, which is then no unknown command but a broken line. Running
    // it would act on an argument the script did not mean.
    CommandResult r = unclosed ? CommandResult::Fail("a quote is not closed")
                      : it == Commands().end()
                          ? CommandResult::Fail("unknown command '" + name + "'")
                          : it->second.run(*this, words);
    result["ok"] = r.ok;
    if (r.ok) {
        // Merged after "cmd" and "ok" are set, so a command must not use those names as keys in
        // its data or it would replace them.
        for (auto& [k, v] : r.data.items()) result[k] = v;
    } else {
        result["error"] = r.error;
        failed_ = true;
    }
    // Object names, log text or script words may hold invalid UTF-8, on which a plain dump would
    // throw; the replace handler substitutes those bytes. The flush lets a program driving this
    // through a pipe read each result at once.
    out_ << result.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    out_.flush();
    if (name == "quit" && r.ok) quit_ = true;
    if (world_.QuitRequested()) quit_ = true;
    return r.ok;
}

// Reads the buffer directly to cap what is kept, and so sets the stream's state bits itself, as
// getline would. A last line without '\n' is still returned, and the next call then gives false.
// An empty line returns true, which keeps it distinct from the end of the input.
bool ScriptDriver::ReadLine(std::istream& in, std::string& line, bool* tooLong) {
    line.clear();
    if (tooLong != nullptr) *tooLong = false;
    std::streambuf* buffer = in.rdbuf();
    if (!in.good() || buffer == nullptr) return false;
    bool any = false;
    for (;;) {
        const int c = buffer->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            in.setstate(std::ios::eofbit);
            if (!any) in.setstate(std::ios::failbit);
            break;
        }
        any = true;
        if (c == '\n') break;
        // Bytes past the limit are dropped but still consumed up to the '\n', so the next call
        // starts at a real line and not in the middle of this one.
        if (line.size() < kMaxLineBytes) {
            line += static_cast<char>(c);
        } else if (tooLong != nullptr) {
            *tooLong = true;
        }
    }
    // Accepts Windows line ends: "quit\r\n" reads as "quit".
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return any;
}

// "cmd" stays empty because the line was never split. The text is plain ASCII, so the default dump
// is enough here.
void ScriptDriver::RefuseLongLine() {
    failed_ = true;
    const nlohmann::json result = {
        {"cmd", ""},
        {"ok", false},
        {"error", "a line longer than " + std::to_string(kMaxLineBytes) + " bytes is not run"}};
    out_ << result.dump() << '\n';
    out_.flush();
}

bool ScriptDriver::Run(std::istream& script) {
    std::string line;
    bool tooLong = false;
    // Quit and stop are tested before reading, so input after a quit stays unread. A failed
    // command does not end the script; it only makes the final result false.
    while (!quit_ && !Stopped() && ReadLine(script, line, &tooLong)) {
        if (tooLong) {
            RefuseLongLine();
            continue;
        }
        RunLine(line);
    }
    return !failed_;
}

// Quotes group characters but do not end a word: a"b c"d gives the single word ab cd. There is no
// escape character, so a word cannot contain a double quote.
std::vector<std::string> SplitCommandLine(const std::string& line, bool* unclosedQuote) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false, quoted = false;
    for (char ch : line) {
        if (quoted) {
            if (ch == '"') {
                quoted = false;
            } else {
                word += ch;
            }
        } else if (ch == '"') {
            quoted = true;
            // Marks a word as begun even if nothing follows, so "" yields an empty argument
            // instead of vanishing.
            inWord = true;
        } else if (ch == ' ' || ch == '\t') {
            if (inWord) words.push_back(std::move(word));
            // A moved-from string has no specified content, so it is cleared before the next word
            // is gathered.
            word.clear();
            inWord = false;
        } else {
            word += ch;
            inWord = true;
        }
    }
    if (inWord) words.push_back(std::move(word));
    if (unclosedQuote != nullptr) *unclosedQuote = quoted;
    return words;
}

// Walks up from the object and puts each parent's name in front: Handle under Door under Hall
// gives "Hall/Door/Handle". Siblings of the same name share one path.
std::string PathOf(const GameObject& object) {
    std::string path = object.Name();
    for (Transform* t = object.transform()->Parent(); t; t = t->Parent()) {
        path = t->gameObject()->Name() + "/" + path;
    }
    return path;
}

}  // namespace engine
