#pragma once
// A menu world in which car models arrive: every catalogue id has a small
// model (a drivetrain rig named after the id), physics runs, and the salon,
// garage and workshop can be wired to bare widgets.

#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/resources.h"
#include "engine/physics/physics_world.h"
#include "menu/menu_test_support.h"
#include "race/assembly/car_rig.h"

namespace menu_test {

inline void RegisterStandModels(const std::vector<std::string>& ids) {
    // The rig asks for the engine and turbo loops; silence will do.
    for (const char* path : {"Audio/Engine", "Audio/Turbo"}) {
        engine::Resources::Register(path, [path] {
            return engine::AudioClip::Generate(path, 0.1f, 8000, [](float) { return 0.0f; });
        });
    }
    for (const std::string& id : ids) {
        engine::Resources::Register("Prefabs/Cars/" + id, [id] {
            auto prefab = std::make_shared<engine::Prefab>();
            prefab->name = id;
            prefab->build = [](engine::GameObject& root) { BuildCarRig(root, CarRigSpec{}); };
            return prefab;
        });
    }
}

// The catalogue's ids, for registering a model for each.
inline std::vector<std::string> CatalogueIds() {
    std::vector<std::string> ids;
    for (const auto& car : CarsData().cars) ids.push_back(car->Id());
    return ids;
}

class ShopWorld {
  public:
    ShopWorld() {
        engine::Resources::Clear();
        RegisterStandModels(CatalogueIds());
        menu.emplace();
        physics.emplace(*menu->world);
        // The data manager restores the last car used after half a second.
        menu->world->RunFor(0.6);
    }
    ~ShopWorld() {
        physics.reset();
        menu.reset();
        engine::Resources::Clear();
    }

    // Enough frames for every model asked for so far to have arrived.
    void LetModelsArrive() { menu->world->Frames(engine::Resources::kAsyncLoadFrames + 2); }

    // Scene objects named `id` that are alive and not on their way out.
    int ModelsNamed(const std::string& id) const {
        int count = 0;
        for (engine::GameObject* object : menu->world->AllObjects()) {
            if (object && object->IsAlive() && object->Name() == id) ++count;
        }
        return count;
    }
    // Every car model in the scene, anywhere.
    int Models() const {
        int count = 0;
        for (const std::string& id : CatalogueIds()) count += ModelsNamed(id);
        return count;
    }

    std::optional<MenuWorld> menu;
    std::optional<engine::PhysicsWorld> physics;
};

}  // namespace menu_test
