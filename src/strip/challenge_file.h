#pragma once
// Challenge files: a recorded run written as a small JSON file (".shiftrun")
// with a content hash, and read back only after every check a file from a
// stranger needs. The hash finds damage, not forgery: anyone can recompute
// it, so what makes a run believable is the replay. Import replays the run
// in the simulation and accepts it only when the replay gives the time the
// file claims. Neither export nor import touches the player's progress.

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "race/sim/recorded_run.h"

namespace driving {
class RunSimulation;
}  // namespace driving

namespace strip {

inline constexpr const char* kRunFileExtension = ".shiftrun";
// No run comes near it; a file past it is refused before it is read.
inline constexpr std::uintmax_t kMaxRunFileBytes = 1024 * 1024;

// The game's build, stamped on every run it records. Set once at start-up
// by the launcher, which knows its version; "unknown" until then.
void SetBuildId(std::string build);
const std::string& BuildId();

// FNV-1a, 64 bits, as 16 lower-case hex digits.
std::string ContentHash(const std::string& text);

// The file's JSON, hash included, and the text as written.
nlohmann::json RunFileJson(const driving::RecordedRun& run);
std::string RunFileText(const driving::RecordedRun& run);
bool WriteRunFile(const std::string& path, const driving::RecordedRun& run, std::string* error);

struct ImportVerdict {
    enum class Status { Refused, Verified, OtherVersion };

    Status status = Status::Refused;
    // The check that refused the file: "size", "read", "json", "version",
    // "schema", "checksum", "car", "track", "controls", "replay"; empty when
    // accepted.
    std::string check;
    std::string message;
    std::optional<driving::RecordedRun> run;
    std::optional<float> replayTime;  // what the replay gave, when it ran

    bool Accepted() const { return status != Status::Refused; }
    nlohmann::json ToJson() const;
};

// Reads a run file's text through every check but the file's size.
ImportVerdict ReadRunText(const std::string& text, driving::RunSimulation& sim);
// The whole import: the size, then ReadRunText.
ImportVerdict ImportRunFile(const std::string& path, driving::RunSimulation& sim);

}  // namespace strip
