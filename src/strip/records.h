#pragma once
// Personal bests and history: per car and per track the best quarter mile
// with its slip, the last slips run, and the last practice runs with their
// reactions. Kept in "records.json" in the data
// folder, written whole and atomically after every race, as the save files
// are. A write that fails is logged, shown to the player and tried again at
// the next booking, focus loss and quit, so a best the game has shown is
// not lost to one bad moment of the disk. A file that is there but cannot be
// read is never written over, and the player is told.

#include <cstddef>
#include <deque>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "strip/practice_run.h"
#include "strip/time_slip.h"

namespace strip {

struct RunEntry {
    std::string car;    // the car's id
    std::string track;  // the race scene
    bool won = false;
    LaneSlip slip;
    std::optional<float> margin;
};

class RecordsBook {
  public:
    static constexpr const char* kFileName = "records.json";
    static constexpr std::size_t kHistoryLength = 50;

    // The current world's book on the data folder's records.json, read at
    // first use.
    static RecordsBook& Instance();

    // Reads `path` at once; nothing is written until a run is booked.
    explicit RecordsBook(std::string path);

    // Adds the run to the history and keeps it as the best of its car and
    // track when its quarter mile is the fastest yet. True when it is.
    bool Book(const RunEntry& run);

    // Adds a practice run to its own history: it is no race, so it is never
    // a best.
    void BookPractice(const PracticeRun& run);

    const RunEntry* Best(const std::string& car, const std::string& track) const;
    // Every track's best of one car, fastest first.
    std::vector<const RunEntry*> BestsOf(const std::string& car) const;
    const std::deque<RunEntry>& History() const { return history_; }
    const std::vector<RunEntry>& Bests() const { return bests_; }
    const std::deque<PracticeRun>& Practice() const { return practice_; }

    // False when the file may not be written in this run (it was there at
    // start but could not be read) or the last write failed.
    bool Writable() const { return writable_ && !unsaved_; }
    // Runs booked but not yet on disk.
    bool HasUnsavedRuns() const { return unsaved_; }
    // Writes what is unsaved now; true when nothing is left unsaved.
    bool Flush();
    const std::string& Path() const { return path_; }

    nlohmann::json ToJson() const;

  private:
    // The newest kHistoryLength runs of each history, read or booked.
    void TrimHistory();
    void Load();
    bool Save();

    std::string path_;
    std::vector<RunEntry> bests_;
    std::deque<RunEntry> history_;
    std::deque<PracticeRun> practice_;
    bool writable_ = true;
    bool unsaved_ = false;
    // The cause of the write failure in force, empty while writes succeed:
    // the log gets the first failure and the recovery, not every retry.
    std::string failingCause_;
    // A damaged file's text whose copy could not be kept at start: it is
    // kept before anything replaces the file.
    std::optional<std::string> damagedText_;
};

}  // namespace strip
