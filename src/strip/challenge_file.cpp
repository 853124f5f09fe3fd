#include "strip/challenge_file.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "data/game_scenes.h"
#include "engine/core/time.h"
#include "engine/io/text_file.h"
#include "race/sim/run_simulation.h"
#include "strip/time_slip.h"

namespace strip {
namespace {

using json = nlohmann::json;
using driving::RecordedRun;

constexpr const char* kFormat = "shiftrun";
// 2: the frames from the launch on and the phase of the launch, without
// which a run cannot be raced again exactly.
constexpr int kVersion = 2;
// The part levels a car can have: as sold (-1) to the top (4).
constexpr float kClaimSlack = 0.0001f;
constexpr int kLowestLevel = -1;
constexpr int kHighestLevel = 4;

std::string& Build() {
    static std::string build = "unknown";
    return build;
}

ImportVerdict Refuse(std::string check, std::string message) {
    ImportVerdict v;
    v.check = std::move(check);
    v.message = std::move(message);
    return v;
}

// The text the hash is taken over: the file's JSON without its hash, keys
// in order, no spaces.
std::string HashedText(json body) {
    body.erase("checksum");
    return body.dump();
}

bool IsInt(const json& j) { return j.is_number_integer() || j.is_number_unsigned(); }

bool Number(const json& j, const char* field, double low, double high, double& out) {
    if (!j.contains(field) || !j[field].is_number()) return false;
    out = j[field].get<double>();
    return out >= low && out <= high;
}

bool KnownTrack(const std::string& track) {
    for (ZK_Scene scene : kRaceScenes) {
        if (SceneName(scene) == track) return true;
    }
    return false;
}

std::string Thousandths(float seconds) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.3f", static_cast<double>(ToMilliseconds(seconds)));
    return buffer;
}

// A run's frames as text: a letter for each run of frames of one length
// (A for no ticks, B for one, ... as kFrameLetters has them; a dash for a
// stopped clock) and the number of frames in the run when more than one. A
// steady frame rate is a few letters; a window's frames, jittering around
// its refresh rate, a letter or two for each change.
constexpr std::string_view kFrameLetters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz!#$%&'()*+,./:;<=>?@[]^_`{|}~";
constexpr char kPausedFrame = '-';
static_assert(kFrameLetters.size() == driving::RecordedRun::kMaxFrameTicks + 1);

std::string ReadFrames(const std::string& text, RecordedRun& run) {
    std::size_t at = 0;
    while (at < text.size()) {
        const char letter = text[at++];
        std::int32_t ticks = driving::FrameRun::kPausedTicks;
        if (letter != kPausedFrame) {
            const std::size_t found = kFrameLetters.find(letter);
            if (found == std::string_view::npos) return "\"frames\" has a letter no frame has";
            ticks = static_cast<std::int32_t>(found);
        }
        long long count = 0;
        std::size_t digits = 0;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9' && digits < 8) {
            count = count * 10 + (text[at++] - '0');
            ++digits;
        }
        if (digits == 0) count = 1;
        if (count < 2 && digits > 0) return "\"frames\" has a count below two";
        if (at < text.size() && text[at] >= '0' && text[at] <= '9')
            return "\"frames\" has a count out of range";
        if (run.frames.size() >= RecordedRun::kMaxFrameRuns)
            return "\"frames\" has more runs than a race";
        run.frames.push_back({ticks, static_cast<std::int32_t>(count)});
    }
    return {};
}

// The file's fields into a run; an empty string when they all are as they
// must be, else what is wrong.
std::string ReadFields(const json& j, RecordedRun& run) {
    if (!j.is_object()) return "the file is not a JSON object";
    if (j.value("format", std::string()) != kFormat) return "\"format\" is not \"shiftrun\"";
    if (!IsInt(j.value("version", json()))) return "\"version\" is not a whole number";
    for (const char* field : {"build", "track", "checksum"}) {
        if (!j.contains(field) || !j[field].is_string())
            return std::string("\"") + field + "\" is missing or not a text";
    }
    const json& car = j.value("car", json());
    if (!car.is_object() || !car.contains("id") || !car["id"].is_string())
        return "\"car\" has no \"id\"";
    const json& levels = car.value("levels", json());
    if (!levels.is_array() || levels.size() != driving::RunCar::kPartCount)
        return "\"car\" \"levels\" is not a list of 7 part levels";
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (!IsInt(levels[i])) return "a part level is not a whole number";
        const long long level = levels[i].get<long long>();
        if (level < kLowestLevel || level > kHighestLevel) return "a part level is out of range";
        run.car.levels[i] = static_cast<int>(level);
    }
    run.car.id = car["id"].get<std::string>();
    run.track = j["track"].get<std::string>();
    run.build = j["build"].get<std::string>();
    if (!j.contains("finished") || !j["finished"].is_boolean()) return "\"finished\" is missing";
    run.finished = j["finished"].get<bool>();
    // Figures are range-checked as read, before they become floats.
    double figure = 0.0;
    if (!Number(j, "time", 0.0, 1000.0, figure)) return "\"time\" is missing or out of range";
    run.time = static_cast<float>(figure);
    for (const char* field : {"steps", "launchStep"}) {
        if (!IsInt(j.value(field, json())))
            return std::string("\"") + field + "\" is not a whole number";
        const long long value = j[field].get<long long>();
        if (value < -1 || value > 1000000) return std::string("\"") + field + "\" is out of range";
    }
    if (!Number(j, "startRPM", 0.0, 20000.0, figure))
        return "\"startRPM\" is missing or out of range";
    run.startRPM = static_cast<float>(figure);
    // The launch falls between two steps; each paused frame right after it
    // throws away the time gone toward the next one.
    if (!Number(j, "launchLead", 0.0, 1.0, figure))
        return "\"launchLead\" is missing or out of range";
    run.launchLead = static_cast<float>(figure);
    run.steps = j["steps"].get<std::int32_t>();
    run.launchStep = j["launchStep"].get<std::int32_t>();
    // Pairs of step-after-the-last-change and the controls from then on.
    const json& controls = j.value("controls", json());
    if (!controls.is_array() || controls.size() % 2 != 0 ||
        controls.size() / 2 > RecordedRun::kMaxChanges)
        return "\"controls\" is not a list of step and controls pairs";
    run.changes.reserve(controls.size() / 2);
    long long step = 0;
    for (std::size_t i = 0; i < controls.size(); i += 2) {
        if (!IsInt(controls[i]) || !IsInt(controls[i + 1])) return "a control is not a number";
        const long long gap = controls[i].get<long long>();
        const long long bits = controls[i + 1].get<long long>();
        if (gap < 0 || gap > 1000000 || bits < 0 || bits > driving::kControlsMask)
            return "a control is out of range";
        step += gap;
        if (step > 1000000) return "a control is out of range";
        run.changes.push_back({static_cast<std::int32_t>(step), static_cast<std::uint8_t>(bits)});
    }
    // The phase is the clock's own double and goes through as it is; a step
    // taken a hair early leaves it a hair below zero.
    if (!Number(j, "phase", -engine::TimeState::kEpsilon, engine::Time::kFixedDeltaTime, figure))
        return "\"phase\" is missing or out of range";
    run.phase = figure;
    if (!Number(j, "unstepped", run.phase - RecordedRun::kMaxClockDrift,
                run.phase + RecordedRun::kMaxClockDrift, figure))
        return "\"unstepped\" is missing or not within a millisecond of \"phase\"";
    run.unstepped = figure;
    if (!Number(j, "launchDelta", 0.0, driving::TickSeconds(RecordedRun::kMaxFrameTicks), figure))
        return "\"launchDelta\" is missing or out of range";
    run.launchDelta = static_cast<float>(figure);
    const json& frames = j.value("frames", json());
    if (!frames.is_string()) return "\"frames\" is missing or not a text";
    if (std::string wrong = ReadFrames(frames.get<std::string>(), run); !wrong.empty())
        return wrong;
    return {};
}

}  // namespace

void SetBuildId(std::string build) { Build() = std::move(build); }
const std::string& BuildId() { return Build(); }

std::string ContentHash(const std::string& text) {
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    char buffer[17];
    std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(h));
    return buffer;
}

json RunFileJson(const RecordedRun& run) {
    json controls = json::array();
    std::int32_t last = 0;
    for (const driving::ControlsChange& c : run.changes) {
        controls.push_back(c.step - last);
        controls.push_back(c.controls);
        last = c.step;
    }
    std::string frames;
    for (const driving::FrameRun& f : run.frames) {
        frames += f.ticks == driving::FrameRun::kPausedTicks
                      ? kPausedFrame
                      : kFrameLetters[static_cast<std::size_t>(f.ticks)];
        if (f.count > 1) frames += std::to_string(f.count);
    }
    json j = {{"format", kFormat},
              {"version", kVersion},
              {"build", run.build},
              {"car", {{"id", run.car.id}, {"levels", run.car.levels}}},
              {"track", run.track},
              {"finished", run.finished},
              {"time", run.time},
              {"steps", run.steps},
              {"launchStep", run.launchStep},
              {"startRPM", run.startRPM},
              {"launchLead", run.launchLead},
              {"phase", run.phase},
              {"unstepped", run.unstepped},
              {"launchDelta", run.launchDelta},
              {"controls", std::move(controls)},
              {"frames", std::move(frames)}};
    j["checksum"] = ContentHash(HashedText(j));
    return j;
}

std::string RunFileText(const RecordedRun& run) { return RunFileJson(run).dump() + "\n"; }

bool WriteRunFile(const std::string& path, const RecordedRun& run, std::string* error) {
    return engine::WriteTextFileAtomic(path, RunFileText(run), error);
}

json ImportVerdict::ToJson() const {
    json j;
    j["accepted"] = Accepted();
    j["status"] = status == Status::Verified       ? "verified"
                  : status == Status::OtherVersion ? "unverified: other version"
                                                   : "refused";
    j["check"] = check.empty() ? json(nullptr) : json(check);
    j["message"] = message;
    if (run) {
        j["car"] = run->car.id;
        j["track"] = run->track;
        j["build"] = run->build;
        j["time"] = run->time;
    }
    j["replayTime"] = replayTime ? json(*replayTime) : json(nullptr);
    return j;
}

ImportVerdict ReadRunText(const std::string& text, driving::RunSimulation& sim) {
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded()) return Refuse("json", "not a run file: the text is not JSON");
    if (j.is_object() && j.value("format", std::string()) == kFormat &&
        IsInt(j.value("version", json())) && j["version"].get<long long>() != kVersion) {
        const long long version = j["version"].get<long long>();
        return Refuse(
            "version",
            "the run file's format is version " + std::to_string(version) +
                (version < kVersion ? ", older than this game's " : ", newer than this game's ") +
                std::to_string(kVersion) +
                (version < kVersion ? ": it does not keep the frames a run needs to be raced again"
                                    : ""));
    }
    RecordedRun run;
    if (std::string wrong = ReadFields(j, run); !wrong.empty())
        return Refuse("schema", "not a run file: " + wrong);
    if (ContentHash(HashedText(j)) != j["checksum"].get<std::string>())
        return Refuse("checksum", "the checksum does not match: the file is damaged or edited");
    if (!driving::RunSimulation::KnownCar(run.car.id))
        return Refuse("car", "the car \"" + run.car.id + "\" is not in this game");
    if (!KnownTrack(run.track))
        return Refuse("track", "the track \"" + run.track + "\" is not in this game");
    if (!run.WellFormed()) return Refuse("controls", "the run's controls are damaged");
    ImportVerdict v;
    const bool sameBuild = run.build == BuildId();
    // Another build's cars may run differently: its run races as a ghost,
    // with no claim checked.
    if (sameBuild) {
        const auto replay = sim.Replay(run);
        if (!replay) return Refuse("car", "the car \"" + run.car.id + "\" cannot be raced");
        v.replayTime = replay->playerTime;
        // The two races count from launches at different moments of their
        // clocks, so the times differ by the clocks' rounding. A window's
        // frames put many a time on the half of a thousandth, where that
        // rounding alone would print it either way: the claim stands when it
        // is within a tenth of the slip's last digit of the replay's.
        if (replay->playerFinished != run.finished ||
            std::fabs(replay->playerTime - run.time) > kClaimSlack) {
            v = Refuse("replay",
                       "the replay does not give the claimed time: the file says " +
                           Thousandths(run.time) + " s, the replay " +
                           (replay->playerFinished ? Thousandths(replay->playerTime) + " s"
                                                   : std::string("never reaches the line")));
            v.replayTime = replay->playerTime;
            return v;
        }
        v.status = ImportVerdict::Status::Verified;
        v.message = "verified: the replay gives " + Thousandths(run.time) + " s";
    } else {
        v.status = ImportVerdict::Status::OtherVersion;
        v.message = "unverified: other version";
    }
    v.run = std::move(run);
    return v;
}

ImportVerdict ImportRunFile(const std::string& path, driving::RunSimulation& sim) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) return Refuse("read", "the file cannot be read: " + ec.message());
    if (size > kMaxRunFileBytes)
        return Refuse("size", "the file is too large for a run (" + std::to_string(size) +
                                  " bytes, at most " + std::to_string(kMaxRunFileBytes) + ")");
    std::string text;
    std::string error;
    if (!engine::ReadTextFile(path, text, &error))
        return Refuse("read", "the file cannot be read: " + error);
    return ReadRunText(text, sim);
}

}  // namespace strip
