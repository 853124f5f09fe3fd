/*
 * Loads a prefab synchronously and instantiates it; null when no prefab could be loaded.
 */
#include "race/assembly/assets_loader.h"

#include "engine/core/resources.h"

engine::GameObject* ZK_AssetsLoader::Load(std::string_view assetName) {
    auto prefab = engine::Resources::Load<engine::Prefab>(assetName);
    return prefab ? engine::Instantiate(*prefab) : nullptr;
}
