#pragma once
// A fresh data folder per test, with the preference store on it
// (support::TempDataFolder), and small file helpers. Tests may touch the file
// system directly; game code may not.

#include <fstream>
#include <sstream>
#include <string>

#include "support/temp_data_folder.h"

namespace data_test {

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

inline std::string GoldenPath(const char* name) {
    return std::string(SHIFTPOINT_DATA_GOLDEN_DIR) + "/" + name;
}

using support::TempDataFolder;

}  // namespace data_test

#include <optional>

#include "data/data_manager.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace data_test {

// A data folder, a mixer as the start-up scene sets it up, and a world in
// which a DataManager can be created the way a scene creates it (fields set
// first, then woken).
class DataScene {
  public:
    DataScene() {
        mixer.ExposeParameter(DataManager::kMasterVolume, 0.0f);
        // What the sound control installs in the game.
        DataManager::masterVolume.get = [](engine::AudioMixer& m, float& db) {
            return m.GetFloat(DataManager::kMasterVolume, db);
        };
        DataManager::masterVolume.set = [](engine::AudioMixer& m, float db) {
            m.SetFloat(DataManager::kMasterVolume, db);
        };
        mixer.AddGroup("Master");
        mixer.AddGroup("SFX");
        world.emplace();
    }

    DataManager* CreateManager(const char* objectName = "DataManager") {
        engine::World& w = *world;
        w.BeginConstruction();
        engine::GameObject* object = engine::GameObject::Create(objectName);
        DataManager* manager = object->AddComponent<DataManager>();
        manager->audioMixer = &mixer;
        w.EndConstruction();
        return manager;
    }

    // As quitting and starting the game again: the world goes, the store is
    // written and read back, a new world begins.
    void Restart() {
        world.reset();
        folder.RestartPrefs();
        world.emplace();
    }

    void RunFor(double seconds) { world->RunFor(seconds); }

    TempDataFolder folder;
    engine::AudioMixer mixer;
    std::optional<engine::World> world;
};

}  // namespace data_test
