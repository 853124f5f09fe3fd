/*
 * Gives each test an isolated game: the process-wide stores are pointed at a new temporary folder
 * and emptied of earlier leftovers before any component exists to read them. Only then is the
 * world built, and tests add their own objects and step it at 60 frames a second. Teardown runs
 * the other way, with the world first and the folder last.
 */
#pragma once
// A world on a fresh data folder with the data manager, the level events and
// a stand-in advert card, for the advert and analytics tests.

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/advertising/ad_card.h"
#include "app/advertising/advertising.h"
#include "app/analytics/analytics.h"
#include "app/analytics/analytics_sink.h"
#include "app/game_state_manager.h"
#include "app/main_thread_queue.h"
#include "data/data_manager.h"
#include "data/player_data.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/io/data_folder.h"
#include "engine/io/preference_store.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace services_test {

// A card with the parts the real one has, named as the content names them.
inline void RegisterStandInCards() {
    // Both advert paths get the same card; the builder runs when a card is made from the prefab,
    // not at registration. The inner helper holds the root by reference and is used only during
    // that build.
    for (const char* path : {"Adverts/Interstitial", "Adverts/Rewarded"}) {
        engine::Resources::Register(path, [] {
            auto prefab = std::make_shared<engine::Prefab>();
            prefab->build = [](engine::GameObject& root) {
                auto* card = root.AddComponent<AdCard>();
                auto button = [&root](const char* name) {
                    engine::GameObject* o = engine::GameObject::Create(name, root.transform());
                    o->AddComponent<engine::RectTransform>();
                    o->AddComponent<engine::Image>();
                    return o->AddComponent<engine::Button>();
                };
                card->closeButton = button("Close");
                card->skipButton = button("Skip");
            };
            return prefab;
        });
    }
}

class ServicesWorld {
  public:
    ServicesWorld() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "shiftpoint-services-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so it needs a writable buffer and not a
        // literal.
        path_ = mkdtemp(pattern.data());
        engine::DataFolder::SetPath(path_);
        Prefs().Load(path_ + "/prefs.json");
        // Reset once the folder and preferences have moved, so the next use cannot return an
        // instance filled by an earlier test.
        ZK_PlayerData::ResetInstance();
        tolvek::Analytics::Reset();
        tolvek::RecordedAnalytics().Take();
        RegisterStandInCards();
        // Exposed before the data manager is built, so the parameter exists by the time that
        // component first looks at the mixer.
        mixer.ExposeParameter(DataManager::kMasterVolume, 0.0f);
        world.emplace();
        world->BeginConstruction();
        data = engine::GameObject::Create("DataManager")->AddComponent<DataManager>();
        data->audioMixer = &mixer;
        engine::GameObject::Create("GameStateManager")->AddComponent<GameStateManager>();
        engine::GameObject::Create("MainThreadQueue")->AddComponent<MainThreadQueue>();
        world->EndConstruction();
    }
    ~ServicesWorld() {
        // The world goes first because components may still write while being destroyed or
        // disabled, as the advert listener does with its counter; clearing the stores earlier
        // would let such writes through.
        world.reset();
        Prefs().DeleteAll();
        // Moves the store off the test's file before the folder is removed.
        Prefs().Load(path_ + "/unused-prefs.json");
        ZK_PlayerData::ResetInstance();
        tolvek::Analytics::Reset();
        tolvek::RecordedAnalytics().Take();
        engine::Resources::Clear();
        // The error code form keeps a failed removal from throwing out of a destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ServicesWorld(const ServicesWorld&) = delete;
    ServicesWorld& operator=(const ServicesWorld&) = delete;

    static engine::PreferenceStore& Prefs() { return engine::PreferenceStore::Instance(); }
    void Frames(int count) { world->Frames(count, 1.0 / 60.0); }
    void Seconds(double seconds) { world->RunFor(seconds, 1.0 / 60.0); }

    // Declared before the world and so destroyed after it: the data manager holds this mixer's
    // address.
    engine::AudioMixer mixer;
    std::optional<engine::World> world;
    DataManager* data = nullptr;

  private:
    std::string path_;
};

}  // namespace services_test
