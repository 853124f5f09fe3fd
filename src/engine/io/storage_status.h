#pragma once
// What the game could not do with the files in its data folder, kept for the
// player to be told: a save that failed or a file that could not be read.
//
// The code that reads and writes files reports every outcome here; a notice
// is issued once per cause (what failed, why, in which folder) and again
// only after that cause has cleared, so a full disk retried every half second
// is one notice, not a stream. Each new notice is also written to the log,
// which is all a headless run shows. Whatever shows notices on screen takes
// them with TakeNew().
//
// Main thread only.

#include <string>
#include <vector>

namespace engine {

struct StorageNotice {
    // SetAside: part or all of a file was damaged, and its text is kept as a
    // copy beside it; `cause` then holds the copy's file name.
    enum class Kind { NotSaved, NotRead, SetAside };
    Kind kind = Kind::NotSaved;
    // The folder as the player knows it: the home folder written as "~".
    std::string folder;
    // Lower case, ready to sit inside a sentence: "no space left on device".
    std::string cause;

    // The English text: "Progress could not be saved: no space left on device
    // in ~/.local/share/shiftpoint", "Damaged save data was kept aside as
    // records.json.corrupt in ~/.local/share/shiftpoint".
    std::string Text() const;
    bool operator==(const StorageNotice&) const = default;
};

class StorageStatus {
  public:
    static void SaveFailed(const std::string& path, const std::string& cause);
    static void Saved(const std::string& path);
    // A file that is there but could not be read stays a problem for the
    // rest of the run: it is read again only at the next start.
    static void ReadFailed(const std::string& path, const std::string& cause);
    // A damaged file's text was kept as `copyName` beside it: told once, and
    // in force for the rest of the run.
    static void SetAside(const std::string& path, const std::string& copyName);

    // Notices issued since the last call, oldest first.
    static std::vector<StorageNotice> TakeNew();
    // Every cause in force now.
    static std::vector<StorageNotice> Active();
    // Forgets everything (tests).
    static void Reset();

    // The folder of `path` with the home folder written as "~".
    static std::string FolderForPlayer(const std::string& path);
};

}  // namespace engine
