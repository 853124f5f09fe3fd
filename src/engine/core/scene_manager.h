#pragma once
// Scenes are registered by name with a builder that creates their objects.
// Loading replaces every object that does not survive scene loads.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"

namespace engine {

struct AsyncOperation {
    // 0 .. 0.9 while loading; exactly 0.9 while activation is held back;
    // 1 once the scene is active.
    float progress = 0.0f;
    bool isDone = false;
    bool allowSceneActivation = true;
    std::string sceneName;
};

class SceneRegistry {
  public:
    using Builder = std::function<void()>;
    static void Register(std::string name, Builder builder);
    static bool Contains(std::string_view name);
    static const Builder* Find(std::string_view name);
    static std::vector<std::string> Names();
    static void Clear();  // tests
};

class SceneManager {
  public:
    // Frames a background load takes before it is ready to activate.
    static constexpr int kAsyncLoadFrames = 3;

    // Replaces the current scene at the end of this frame. An unknown name is
    // logged and changes nothing.
    static void LoadScene(std::string name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string name);
    static const std::string& ActiveSceneName();
    // Raised with the new scene's name once its objects are awake.
    static Event<std::string>& ActiveSceneChanged();
};

}  // namespace engine
