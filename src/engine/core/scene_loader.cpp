/*
 * Replaces the active scene, either at once through StartWith or from a queue that Process works
 * through. Load queues a plain request, and LoadAsync adds background ones that count frames and
 * then wait for allowSceneActivation. Both end in Activate, which destroys the root objects that
 * do not survive, runs the scene's builder and raises the change event.
 */
#include "engine/core/scene_loader.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"

namespace engine {
namespace {

bool InBuild(const std::string& name) {
    if (SceneRegistry::Contains(name)) return true;
    Log::Error("SCENE: '" + name + "' is not in the build");
    return false;
}

}  // namespace

void SceneLoader::Load(std::string name) {
    if (!InBuild(name)) return;
    // Drops a plain load still queued, so the last name asked for wins; background loads stay.
    std::erase_if(loads_, [](const PendingLoad& l) { return !l.operation; });
    loads_.push_back(PendingLoad{std::move(name), nullptr, 0});
}

std::shared_ptr<AsyncOperation> SceneLoader::LoadAsync(std::string name) {
    if (!InBuild(name)) return nullptr;
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName = name;
    loads_.push_back(PendingLoad{std::move(name), op, 0});
    return op;
}

bool SceneLoader::StartWith(const std::string& name) {
    if (!InBuild(name)) return false;
    Activate(name);
    return true;
}

void SceneLoader::Process() {
    if (loads_.empty()) return;
    auto plain = std::find_if(loads_.begin(), loads_.end(),
                              [](const PendingLoad& l) { return !l.operation; });
    if (plain != loads_.end()) {
        std::string name = std::move(plain->scene);
        // Erased before Activate, because the builder or an event handler may queue further loads
        // and change loads_.
        loads_.erase(plain);
        Activate(name);
        // Background loads do not advance in a call that activates a plain one.
        return;
    }
    for (std::size_t i = 0; i < loads_.size(); ++i) {
        PendingLoad& load = loads_[i];
        if (load.framesLoaded < SceneManager::kAsyncLoadFrames) {
            ++load.framesLoaded;
            // With 3 load frames progress reads about 0.3, 0.6 and then exactly 0.9; activation
            // comes in the fourth call at the earliest.
            load.operation->progress =
                load.framesLoaded == SceneManager::kAsyncLoadFrames
                    ? 0.9f
                    : 0.9f * static_cast<float>(load.framesLoaded) / SceneManager::kAsyncLoadFrames;
            continue;
        }
        // A held-back load keeps its place at 0.9 and does not block the ones behind it.
        if (!load.operation->allowSceneActivation) continue;
        std::shared_ptr<AsyncOperation> op = load.operation;
        std::string name = load.scene;
        loads_.erase(loads_.begin() + static_cast<std::ptrdiff_t>(i));
        Activate(name);
        op->progress = 1.0f;
        op->isDone = true;
        return;
    }
}

void SceneLoader::Activate(const std::string& name) {
    const SceneRegistry::Builder* builder = SceneRegistry::Find(name);
    if (!builder) return;
    SceneRegistry::Builder build = *builder;  // the builder may register scenes itself
    for (GameObject* root : world_.RootObjects()) {
        if (!root->survivesSceneLoads()) world_.DestroyNow(root);
    }
    // Name and id change before the builder runs, so the objects it creates count as part of the
    // new scene.
    active_ = name;
    ++activeId_;
    Log::Info("SCENE: loaded '" + name + "'");
    world_.BeginConstruction();
    build();
    world_.EndConstruction();
    activeSceneChanged_.Raise(name);
}

}  // namespace engine
