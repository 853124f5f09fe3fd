#pragma once
// A world with a DataManager on a fresh data folder, and small builders for
// the widgets the menu components are wired to. Tests may touch the file
// system directly; game code may not.

#include <optional>
#include <string>

#include "content/localization/language_tables.h"
#include "data/car_template.h"
#include "data/cars_data.h"
#include "data/data_manager.h"
#include "data/game_data.h"
#include "data/player_data.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "support/temp_data_folder.h"

namespace menu_test {

class MenuWorld {
  public:
    MenuWorld() {
        mixer.ExposeParameter(DataManager::kMasterVolume, 0.0f);
        world.emplace();
        world->BeginConstruction();
        data = engine::GameObject::Create("DataManager")->AddComponent<DataManager>();
        data->audioMixer = &mixer;
        world->EndConstruction();
        // The English table, so texts read as the player reads them.
        content::RegisterLanguageTables();
    }
    ~MenuWorld() { world.reset(); }
    MenuWorld(const MenuWorld&) = delete;
    MenuWorld& operator=(const MenuWorld&) = delete;

    ZK_CarTemplate* Car(const std::string& id) {
        return ZK_PlayerData::Instance().AvaibleCars().Find(id);
    }
    // The first catalogue car of a tier.
    ZK_CarTemplate* CarOfTier(std::int32_t tier) {
        for (const auto& car : data->CarsData().cars) {
            if (car->Tier == tier) return car.get();
        }
        return nullptr;
    }
    // Owns the car and makes it the one in use, as buying and choosing it do.
    ZK_CarTemplate* UseCar(ZK_CarTemplate* car) {
        car->CarStatus = ZK_CarTemplate::Status::Bought;
        if (!ZK_PlayerData::Instance().Cars().Find(car->Id())) {
            ZK_PlayerData::Instance().Cars().Add(car->Id(), car);
        }
        ZK_GameData::SetMenuCarId(car->Id());
        return car;
    }
    ProgressData& Progress() { return *data->ProgressData; }

    // The first member: set up before the world and cleared after it.
    support::TempDataFolder folder{"shiftpoint-menu"};
    engine::AudioMixer mixer;
    std::optional<engine::World> world;
    DataManager* data = nullptr;
};

inline engine::GameObject* Object(const std::string& name, engine::GameObject* parent = nullptr) {
    engine::GameObject* o =
        engine::GameObject::Create(name, parent ? parent->transform() : nullptr);
    o->AddComponent<engine::RectTransform>()->SetSizeDelta({100, 40});
    return o;
}

inline engine::Text* MakeText(const std::string& name, engine::GameObject* parent = nullptr) {
    return Object(name, parent)->AddComponent<engine::Text>();
}

inline engine::Image* MakeImage(const std::string& name, engine::GameObject* parent = nullptr) {
    return Object(name, parent)->AddComponent<engine::Image>();
}

inline engine::Button* MakeButton(const std::string& name, engine::GameObject* parent = nullptr) {
    engine::GameObject* o = Object(name, parent);
    o->AddComponent<engine::Image>();
    return o->AddComponent<engine::Button>();
}

}  // namespace menu_test
