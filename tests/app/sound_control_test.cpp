// The two sound switches across a restart of the game: the master mute comes
// back through the mixer, the listener switch through the listener volume.

#include "app/sound_control.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "data/data_manager.h"
#include "data/game_data.h"
#include "data/player_data.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/io/data_folder.h"
#include "engine/io/preference_store.h"

namespace {

// Plays several runs of the game in one process. StartGame ends the previous run and begins the
// next, so only what reached the preferences file can carry over.
class SoundControlTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "shiftpoint-sound-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        engine::DataFolder::SetPath(folder);
        Prefs().Load(folder + "/prefs.json");
        ZK_PlayerData::ResetInstance();
        engine::AudioListener::SetVolume(1.0f);
    }
    void TearDown() override {
        world.reset();
        Prefs().DeleteAll();
        Prefs().Load(folder + "/unused-prefs.json");
        ZK_PlayerData::ResetInstance();
        engine::AudioListener::SetVolume(1.0f);
        // Static, so it would carry a subscriber or value of this test into the next.
        DataManager::masterVolume = {};
        std::filesystem::remove_all(folder);
    }
    static engine::PreferenceStore& Prefs() { return engine::PreferenceStore::Instance(); }

    // A start of the game as the start-up scene makes it, after quitting the
    // last one: the store is written and read back, the mixer is new.
    DataManager* StartGame() {
        // The old world must go before the save, so that what its components write on the way out
        // is kept, and before the mixer is replaced, because its data manager points at it.
        world.reset();
        Prefs().Save();
        Prefs().Load(folder + "/prefs.json");
        ZK_PlayerData::ResetInstance();
        mixer.emplace();
        mixer->ExposeParameter(DataManager::kMasterVolume, 0.0f);
        world.emplace();
        world->BeginConstruction();
        engine::GameObject::Create("SoundControl")->AddComponent<SoundControl>();
        DataManager* data = engine::GameObject::Create("DataManager")->AddComponent<DataManager>();
        data->audioMixer = &*mixer;
        world->EndConstruction();
        world->Frame(1.0 / 60);
        return data;
    }
    float Master() const {
        // Starts at 1, a level no test expects, so a failed read cannot pass for 0 or -80.
        float db = 1.0f;
        mixer->GetFloat(DataManager::kMasterVolume, db);
        return db;
    }

    std::string folder;
    // Declared before the world, so it outlives the data manager that uses it.
    std::optional<engine::AudioMixer> mixer;
    std::optional<engine::World> world;
};

// MuteSound is a toggle: the first call takes the master from 0 to -80, the call after the restart
// brings it back to 0, and each state is checked again in a fresh run.
TEST_F(SoundControlTest, MutingSurvivesARestart) {
    DataManager* data = StartGame();
    EXPECT_EQ(Master(), 0.0f);
    EXPECT_FALSE(data->soundMuted);
    data->MuteSound();
    EXPECT_EQ(Master(), -80.0f);

    data = StartGame();
    EXPECT_TRUE(data->soundMuted);
    EXPECT_EQ(Master(), -80.0f);
    data->MuteSound();
    EXPECT_EQ(Master(), 0.0f);

    data = StartGame();
    EXPECT_FALSE(data->soundMuted);
    EXPECT_EQ(Master(), 0.0f);
}

TEST_F(SoundControlTest, TheListenerSwitchIsAppliedWhenTheGameStarts) {
    const struct {
        std::optional<int> stored;
        float volume;
    } cases[] = {{std::nullopt, 1.0f}, {0, 0.0f}, {1, 1.0f}};
    for (const auto& c : cases) {
        // Removes the previous case's value, without which the absent case would depend on its
        // place in the table.
        Prefs().DeleteKey(ZK_GameData::SOUND_STATE);
        if (c.stored) Prefs().SetInt(ZK_GameData::SOUND_STATE, *c.stored);
        // Half volume is neither expected result, so the right reading can only come from the
        // start itself. An absent key counts as switched on.
        engine::AudioListener::SetVolume(0.5f);
        StartGame();
        EXPECT_EQ(engine::AudioListener::Volume(), c.volume)
            << (c.stored ? std::to_string(*c.stored) : "absent");
    }
}

}  // namespace
