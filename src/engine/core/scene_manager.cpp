/*
 * Keeps scene builders by name in a table of the current engine context, and forwards the static
 * SceneManager calls to the current world. SceneLoader checks a name against SceneRegistry before
 * it queues a load, and looks the builder up again on activation.
 */
#include "engine/core/scene_manager.h"

#include <map>

#include "engine/core/engine_context.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// A world starts with the scenes registered at start-up.
struct SceneTable final : ContextPart {
    explicit SceneTable(const SceneTable* defaults) {
        // Copied, so scenes registered later in this context do not reach the defaults.
        if (defaults) builders = defaults->builders;
    }
    std::map<std::string, SceneRegistry::Builder, std::less<>> builders;
};

std::map<std::string, SceneRegistry::Builder, std::less<>>& Scenes() {
    return EngineContext::Current().Part<SceneTable>().builders;
}

}  // namespace

void SceneRegistry::Register(std::string name, Builder builder) {
    // Registering a name again replaces its builder.
    Scenes()[std::move(name)] = std::move(builder);
}

bool SceneRegistry::Contains(std::string_view name) { return Find(name) != nullptr; }

// The pointer survives the registration of other scenes, since map nodes do not move, but not
// Clear; registering the same name again changes the builder behind it.
const SceneRegistry::Builder* SceneRegistry::Find(std::string_view name) {
    auto& scenes = Scenes();
    auto it = scenes.find(name);
    return it == scenes.end() ? nullptr : &it->second;
}

std::vector<std::string> SceneRegistry::Names() {
    std::vector<std::string> names;
    // The map keeps its keys sorted, so the names come out in ascending order.
    for (const auto& [name, builder] : Scenes()) names.push_back(name);
    return names;
}

void SceneRegistry::Clear() { Scenes().clear(); }

void SceneManager::LoadScene(std::string name) { World::Current().LoadScene(std::move(name)); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string name) {
    return World::Current().LoadSceneAsync(std::move(name));
}

const std::string& SceneManager::ActiveSceneName() { return World::Current().ActiveSceneName(); }

Event<std::string>& SceneManager::ActiveSceneChanged() {
    return World::Current().ActiveSceneChanged();
}

}  // namespace engine
