#pragma once
// A world's scene loading: plain loads at the end of the frame, background
// loads that advance a step per frame and may hold their activation back,
// and the activation itself (everything that does not survive scene loads
// goes, the builder runs as one construction).

#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"

namespace engine {

class World;
struct AsyncOperation;

class SceneLoader {
  public:
    explicit SceneLoader(World& world) : world_(world) {}

    // Unknown names are logged and change nothing.
    void Load(std::string name);
    std::shared_ptr<AsyncOperation> LoadAsync(std::string name);
    bool StartWith(const std::string& name);
    bool Pending() const { return !loads_.empty(); }
    // At most one activation per frame; a plain load goes first.
    void Process();

    const std::string& ActiveName() const { return active_; }
    // New objects belong to the scene that was active when they were made.
    int ActiveId() const { return activeId_; }
    Event<std::string>& ActiveSceneChanged() { return activeSceneChanged_; }

  private:
    struct PendingLoad {
        std::string scene;
        std::shared_ptr<AsyncOperation> operation;  // empty for a plain load
        int framesLoaded = 0;
    };

    void Activate(const std::string& name);

    World& world_;
    std::vector<PendingLoad> loads_;
    std::string active_;
    int activeId_ = 1;
    Event<std::string> activeSceneChanged_;
};

}  // namespace engine
