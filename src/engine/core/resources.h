#pragma once
// Resources registered by path ("Prefabs/Cars/Eclipse", "Audio/Engine",
// "Localization/Example") and loaded synchronously or in the background.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace engine {

class GameObject;
class Transform;

// Base of every loadable thing.
class Asset {
  public:
    virtual ~Asset() = default;
    std::string name;
};

// Text resources (language tables and the like).
class TextAsset final : public Asset {
  public:
    std::string text;
};

// A registered template of scene objects. The builder receives the new root
// object and fills it; the whole copy wakes once it is complete.
class Prefab final : public Asset {
  public:
    std::function<void(GameObject& root)> build;
};

// The copy takes the prefab's name: the game finds objects by the names their
// templates give them.
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
GameObject* Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);

struct ResourceRequest {
    std::string path;
    bool isDone = false;
    float progress = 0.0f;
    std::shared_ptr<Asset> asset;  // empty when nothing exists at the path
};

class Resources {
  public:
    // Frames between a background request and its delivery.
    static constexpr int kAsyncLoadFrames = 3;

    using Factory = std::function<std::shared_ptr<Asset>()>;
    // The factory runs once, on first load; the asset is shared afterwards.
    static void Register(std::string path, Factory factory);
    static bool Exists(std::string_view path);
    static void Clear();  // tests: forget every registration

    // The asset at `path`, or empty (and a log line) when none is registered.
    static std::shared_ptr<Asset> Load(std::string_view path);
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        return std::dynamic_pointer_cast<T>(Load(path));
    }
    // Delivers the asset on the game thread a few frames later; for a missing
    // path the handler receives an empty pointer after the log line.
    static std::shared_ptr<ResourceRequest> LoadAsync(
        std::string path, std::function<void(std::shared_ptr<Asset>)> onLoaded = nullptr);
};

}  // namespace engine
