#pragma once
// The key/value preference store: 32-bit int, 32-bit float and string values
// under string keys, surviving restarts.
//
// Values live in memory and are written behind: a change that really changed
// something marks the store dirty, and the frame loop's Tick() writes it once
// kWriteBehindDelaySeconds of real time have passed; Flush() (focus loss,
// exit) writes at once. Setting a key to the value it already holds changes
// nothing and never touches the disk. Every write replaces the file
// atomically, so a crash leaves the previous state or the new one.
//
// The file, "prefs.json" in the data folder, is one JSON object whose members
// are the keys, in byte order of the key, each an object with a type tag and
// a value:
//
//   {
//       "PlayerMoney": {
//           "type": "int",
//           "value": 60000
//       },
//       "Volume": {
//           "type": "float",
//           "value": 0.8
//       },
//       "LastUsedCar": {
//           "type": "string",
//           "value": "Eclipse"
//       }
//   }
//
// Types: "int" (an integer within 32 bits), "float" (the shortest decimal
// that reads back to the same float), "string" (UTF-8 text). Values that text
// cannot carry use two more tags: a string that is not valid UTF-8 is stored
// as "bytes" with its Base64 text, and a NaN or infinite float as
// "float-bits" with its bit pattern as an unsigned integer. So every int,
// float (bit for bit) and string (byte for byte) reads back as it was set.
// A key must be valid UTF-8; a Set with any other key is refused and logged.
//
// Loading: a missing file is an empty store. A file that is there but cannot
// be read (no permission, a folder, a FIFO, a dangling link) is logged and the
// store starts empty, but it is never written over in that run: it may hold a
// player's progress, and it is read again at the next start. A file that does
// not parse or is not an object of entries is logged, copied as
// prefs.json.corrupt and the store starts empty; bad entries in an otherwise
// good file are skipped, named in one log line, and the file as read is
// copied as prefs.json.corrupt. So is it when a value read from the file is
// first replaced by one of another type (a game that reads "PlayerMoney" as
// an int finds a float there and writes its default). The copy is made before
// the next write, which is refused while the copy cannot be made. Orphaned
// temporary files of earlier, killed runs are removed. See
// docs/preferences.md.
//
// Failed writes are logged once, when they start failing and when they
// recover, however often they are retried, and reported to StorageStatus.
//
// Main thread only.

#include <cstdint>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <set>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class PreferenceStore {
  public:
    // How long a change may stay unwritten; short enough that a crash loses
    // little, long enough that a burst of changes in one moment is one write.
    static constexpr double kWriteBehindDelaySeconds = 0.5;
    static constexpr std::string_view kFileName = "prefs.json";

    // The current world's store on DataFolder::Path() + "/prefs.json", loaded
    // at first use, so the launcher sets the data folder before anything
    // touches it. Each world has its own (engine_context.h).
    static PreferenceStore& Instance();

    // A store on its own file, loaded at once (tests, tools).
    explicit PreferenceStore(std::string path);
    // Writes unsaved changes.
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // Writes unsaved changes to the current file, then replaces every value
    // with the content of `path`, which later writes go to.
    void Load(const std::string& path);
    const std::string& Path() const { return path_; }

    // A value stored under another type reads as the given default.
    void SetInt(std::string_view key, std::int32_t value);
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    void SetFloat(std::string_view key, float value);
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    void SetString(std::string_view key, std::string_view value);
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes now when anything is unsaved; false when that write failed (the
    // changes stay unsaved and are tried again later).
    bool Save();
    bool Flush() { return Save(); }
    // Called once per frame with the real (unscaled) seconds since the
    // previous call.
    void Tick(double realSeconds);

    bool HasUnsavedChanges() const { return dirty_; }
    // Successful writes of the file so far.
    std::uint64_t WriteCount() const { return writeCount_; }

  private:
    using Value = std::variant<std::int32_t, float, std::string>;

    void LoadEntries(const nlohmann::json& document);
    void Set(std::string_view key, Value value);
    void MarkDirty();
    bool Write();
    // Copies the file as read to prefs.json.corrupt unless done already;
    // false while that cannot be done.
    bool KeepLoadedCopy(std::string* cause = nullptr);
    void WriteFailed(const std::string& error, const std::string& cause);

    std::map<std::string, Value, std::less<>> values_;
    std::string path_;
    // The text of the file as loaded, for the .corrupt copy.
    std::string loadedText_;
    // Keys whose value is still the one the file held.
    std::set<std::string, std::less<>> fromFile_;
    bool copyNeeded_ = false;
    bool copyMade_ = false;
    // The file is there but could not be read: it is not written over.
    bool readFailed_ = false;
    bool readFailedLogged_ = false;
    // The cause of the failure in force; empty while writes succeed.
    std::string failingCause_;
    bool dirty_ = false;
    double unsavedSeconds_ = 0.0;
    std::uint64_t writeCount_ = 0;
};

}  // namespace engine
