#pragma once
// A fresh data folder with the preference store on it for the life of a
// test, the player data and wall clock put back after; the folder goes with
// it. Tests may touch the file system directly; game code may not.

#include <cstdlib>
#include <filesystem>
#include <string>

#include "data/player_data.h"
#include "engine/core/wall_clock.h"
#include "engine/io/data_folder.h"
#include "engine/io/preference_store.h"

namespace support {

class TempDataFolder {
  public:
    // `name` heads the folder's name under the temp folder.
    explicit TempDataFolder(const char* name = "shiftpoint-data") {
        std::string pattern =
            (std::filesystem::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
        path_ = mkdtemp(pattern.data());
        engine::DataFolder::SetPath(path_);
        engine::PreferenceStore::Instance().Load(path_ + "/prefs.json");
        ZK_PlayerData::ResetInstance();
    }
    ~TempDataFolder() {
        engine::PreferenceStore::Instance().DeleteAll();
        engine::PreferenceStore::Instance().Load(path_ + "/unused-prefs.json");
        ZK_PlayerData::ResetInstance();
        engine::WallClock::Reset();
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }
    bool Exists(const std::string& name) const { return std::filesystem::exists(File(name)); }

    // Writes the store and reads it back from disk, as a restart would.
    void RestartPrefs() {
        engine::PreferenceStore::Instance().Flush();
        engine::PreferenceStore::Instance().Load(path_ + "/prefs.json");
        ZK_PlayerData::ResetInstance();
    }

  private:
    std::string path_;
};

}  // namespace support
