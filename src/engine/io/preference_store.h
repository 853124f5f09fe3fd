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
// Loading: a missing file is an empty store; a file that cannot be read is
// logged and treated as missing; a file that does not parse or is not an
// object of entries is logged, kept aside as prefs.json.corrupt and the store
// starts empty; a single bad entry in an otherwise good file is logged and
// skipped. See docs/preferences.md.
//
// Main thread only.

#include <cstdint>
#include <map>
#include <nlohmann/json_fwd.hpp>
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

    // The game's store on DataFolder::Path() + "/prefs.json", loaded at first
    // use, so the launcher sets the data folder before anything touches it.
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

    std::map<std::string, Value, std::less<>> values_;
    std::string path_;
    bool dirty_ = false;
    double unsavedSeconds_ = 0.0;
    std::uint64_t writeCount_ = 0;
};

}  // namespace engine
