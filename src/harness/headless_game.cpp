#include "harness/headless_game.h"

#include "data/data_manager.h"
#include "data/player_data.h"
#include "engine/io/data_folder.h"
#include "engine/io/preference_store.h"
#include "engine/ui/input.h"

namespace harness {

HeadlessGame::HeadlessGame(const std::string& folderName)
    : folder_(std::filesystem::temp_directory_path() / folderName) {
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    // The data folder first: the store must never touch a real player's file.
    engine::DataFolder::SetPath(folder_.string());
    ZK_PlayerData::ResetInstance();
    engine::Input::Reset();
    world_.emplace();
    ui_.emplace(*world_);
    physics_.emplace(*world_);
    // The world's own store, as the launcher loads it before the start: what
    // a caller sets in it now is what the game reads.
    engine::PreferenceStore& prefs = engine::PreferenceStore::Instance();
    prefs.Load((folder_ / "prefs.json").string());
    prefs.DeleteAll();
}

HeadlessGame::~HeadlessGame() {
    physics_.reset();
    ui_.reset();
    world_.reset();
    ZK_PlayerData::ResetInstance();
    std::filesystem::remove_all(folder_);
}

DataManager* HeadlessGame::Boot() {
    world_->BeginConstruction();
    engine::DontDestroyOnLoad(engine::GameObject::Create("Scene0"));
    DataManager* data = engine::GameObject::Create("DataManager")->AddComponent<DataManager>();
    world_->EndConstruction();
    world_->RunFor(0.6, kFrame);
    return data;
}

}  // namespace harness
