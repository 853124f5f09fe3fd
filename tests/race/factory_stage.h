#pragma once
// A world in which the car factory can deliver cars: a fresh data folder with
// the preference store on it, physics, a DataManager created as the start-up
// scene creates it, and every car that arrives through CarLoadedAction.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "data/data_manager.h"
#include "data/player_data.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/engine.h"
#include "engine/io/data_folder.h"
#include "engine/io/preference_store.h"
#include "engine/physics/physics_world.h"
#include "race/assembly/car_factory.h"

namespace race_test {

class FactoryStage : public ::testing::Test {
  protected:
    // Registers the models the test loads; runs before the world exists.
    virtual void RegisterModels() = 0;

    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("factory-stage-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        // The data folder first: the store must never touch a real player's file.
        engine::DataFolder::SetPath(folder.string());
        engine::PreferenceStore::Instance().Load((folder / "prefs.json").string());
        engine::PreferenceStore::Instance().DeleteAll();
        ZK_PlayerData::ResetInstance();
        engine::Resources::Clear();
        RegisterModels();
        mixer.ExposeParameter(DataManager::kMasterVolume, 0.0f);
        world.emplace();
        physics.emplace(*world);
        world->BeginConstruction();
        data = engine::GameObject::Create("DataManager")->AddComponent<DataManager>();
        data->audioMixer = &mixer;
        world->EndConstruction();
        token = ZK_CarFactory::CarLoadedAction.Subscribe(
            [this](engine::GameObject* car) { arrived.push_back(car); });
    }
    void TearDown() override {
        ZK_CarFactory::CarLoadedAction.Unsubscribe(token);
        physics.reset();
        world.reset();
        engine::Resources::Clear();
        ZK_PlayerData::ResetInstance();
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder;
    engine::AudioMixer mixer;
    std::optional<engine::World> world;
    std::optional<engine::PhysicsWorld> physics;
    DataManager* data = nullptr;
    std::vector<engine::GameObject*> arrived;
    engine::EventToken token = 0;
};

}  // namespace race_test
