#pragma once
// Personal bests and history: per car and per track the best quarter mile
// with its slip, and the last slips run. Kept in "records.json" in the data
// folder, written whole and atomically after every race, as the save files
// are. A damaged file is copied aside as "records.json.corrupt" with one log
// line and the game starts with no records; a file that is there but cannot
// be read is never written over.

#include <cstddef>
#include <deque>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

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

    const RunEntry* Best(const std::string& car, const std::string& track) const;
    // Every track's best of one car, fastest first.
    std::vector<const RunEntry*> BestsOf(const std::string& car) const;
    const std::deque<RunEntry>& History() const { return history_; }
    const std::vector<RunEntry>& Bests() const { return bests_; }

    // False when the last write failed or the file may not be written.
    bool Writable() const { return writable_; }
    const std::string& Path() const { return path_; }

    nlohmann::json ToJson() const;

  private:
    void Load();
    bool Save();

    std::string path_;
    std::vector<RunEntry> bests_;
    std::deque<RunEntry> history_;
    bool writable_ = true;
};

}  // namespace strip
