#include "race/assembly/async_model_loader.h"

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"

void AsyncModelLoader::Load(std::string path, Handler onLoaded) {
    engine::GameObject* host = engine::GameObject::Create("AsyncModelLoader");
    host->AddComponent<AsyncModelLoader>();
    engine::Ref<engine::GameObject> hostRef(host);
    engine::Resources::LoadAsync(path, [hostRef, path, onLoaded = std::move(onLoaded)](
                                           std::shared_ptr<engine::Asset> asset) {
        // The host goes with the scene that asked; a model arriving after
        // that scene was left would land in the next one, where nobody
        // asked for it (a garage stand's car on the race track).
        if (!hostRef) return;
        engine::GameObject* copy = nullptr;
        if (auto prefab = std::dynamic_pointer_cast<engine::Prefab>(asset)) {
            copy = engine::Instantiate(*prefab);
        } else if (asset) {
            engine::Log::Error("RESOURCES: '" + path + "' is not a model");
        }
        if (onLoaded) onLoaded(copy);
        if (hostRef) engine::Destroy(hostRef.Get());
    });
}
