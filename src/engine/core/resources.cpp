/*
 * Keeps a table of factories by path for the current engine context and builds assets on demand.
 * Load runs a path's factory when nothing is cached and hands out the same shared pointer
 * afterwards, while LoadAsync only passes a request to the current world and returns it
 * unfinished. Instantiate builds a prefab's objects between BeginConstruction and EndConstruction.
 */
#include "engine/core/resources.h"

#include <map>

#include "engine/core/engine_context.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {
namespace {

struct Entry {
    Resources::Factory factory;
    std::shared_ptr<Asset> loaded;
};

// A world starts with what was registered at start-up; what it loads or
// registers itself stays its own.
struct ResourceTable final : ContextPart {
    explicit ResourceTable(const ResourceTable* defaults) {
        // The copy includes assets already loaded, so those stay shared with the defaults, while
        // later loads and registrations touch this table only.
        if (defaults) entries = defaults->entries;
    }
    std::map<std::string, Entry, std::less<>> entries;
};

std::map<std::string, Entry, std::less<>>& Registry() {
    return EngineContext::Current().Part<ResourceTable>().entries;
}

}  // namespace

void Resources::Register(std::string path, Factory factory) {
    // Registering a path again also drops its cached asset, so the next Load builds a new one;
    // holders of the old asset keep it.
    Registry()[std::move(path)] = Entry{std::move(factory), nullptr};
}

bool Resources::Exists(std::string_view path) {
    const auto& registry = Registry();
    return registry.find(path) != registry.end();
}

void Resources::Clear() { Registry().clear(); }

std::shared_ptr<Asset> Resources::Load(std::string_view path) {
    auto& registry = Registry();
    auto it = registry.find(path);
    if (it == registry.end()) {
        Log::Error("RESOURCES: nothing at path '" + std::string(path) + "'");
        return nullptr;
    }
    Entry& entry = it->second;
    // A factory that returns null leaves the entry unloaded, so the next Load runs it again.
    if (!entry.loaded && entry.factory) {
        entry.loaded = entry.factory();
        if (entry.loaded && entry.loaded->name.empty()) {
            // An unnamed asset takes the last part of its path: "Prefabs/Cars/Eclipse" gives
            // "Eclipse", and a path without a slash is used whole.
            std::string_view p = it->first;
            std::size_t slash = p.rfind('/');
            entry.loaded->name =
                std::string(slash == std::string_view::npos ? p : p.substr(slash + 1));
        }
    }
    return entry.loaded;
}

std::shared_ptr<ResourceRequest> Resources::LoadAsync(
    std::string path, std::function<void(std::shared_ptr<Asset>)> onLoaded) {
    auto request = std::make_shared<ResourceRequest>();
    request->path = std::move(path);
    World::Current().QueueResourceDelivery(request, std::move(onLoaded));
    return request;
}

GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
    World& world = World::Current();
    world.BeginConstruction();
    GameObject* root = world.CreateGameObject(prefab.name, parent);
    if (prefab.build) prefab.build(*root);
    world.EndConstruction();
    return root;
}

GameObject* Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation,
                        Transform* parent) {
    World& world = World::Current();
    world.BeginConstruction();
    GameObject* root = world.CreateGameObject(prefab.name, parent);
    // Placed before build runs, so the builder already finds the root at the requested position
    // and rotation.
    root->transform()->SetPosition(position);
    root->transform()->SetRotation(rotation);
    if (prefab.build) prefab.build(*root);
    world.EndConstruction();
    return root;
}

}  // namespace engine
