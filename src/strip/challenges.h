#pragma once
// The folders a player trades runs through: a best run exported from the
// bests card lands in the data folder's "exports" folder, ready to send, and
// the files a friend sent are put in its "challenges" folder, where the game
// lists them to race. Every path is made from the game's own names (the
// catalogue's car id, the track's scene, the time as booked) or from a
// folder's own entries, never from what a file says.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "strip/challenge_file.h"

namespace strip {

// What an export did, in the player's language: the file's place, or why
// there is none.
struct ExportResult {
    bool ok = false;
    std::string path;     // the file written, when ok
    std::string message;  // the words for the player
    std::optional<driving::RecordedRun> run;
};

// The data folder's folder of exported runs and of challenges to race.
std::string ExportsFolder();
std::string ChallengesFolder();

// The exported file's name for a run of `car` on `track` in `time`: the
// names' letters, digits and dashes only, so no name can leave the folder.
std::string ExportFileName(const std::string& car, const std::string& track, float time);

// Writes the menu car's best run on `track` into the exports folder, after
// checking it replays to its time, as a stranger's game will.
ExportResult ExportBestRun(const std::string& track);

// The run files in the challenges folder, by name, sorted; the folder is
// made when missing, so the player finds it. At most kMaxListed, so a
// folder of thousands is not read to the end.
inline constexpr std::size_t kMaxListed = 200;
std::vector<std::string> ChallengeFiles();

// Copies the run file at `path` (a path the player gave) into the
// challenges folder, under its own name made safe; it is checked when it
// is chosen there. The name in the folder, or empty and *error.
std::string AddChallengeFile(const std::string& path, std::string* error);

// Reads a file of the challenges folder, by the name the list gave, through
// every check of an import.
ImportVerdict ReadChallenge(const std::string& name);

// The verdict in the player's language: what was accepted, or which check
// refused the file.
std::string VerdictWords(const ImportVerdict& verdict);

}  // namespace strip
