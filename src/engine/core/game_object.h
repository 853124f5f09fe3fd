#pragma once
// A scene object: a name, an active flag, a layer, a transform and the
// components attached to it. The world owns every object; game code holds
// plain pointers for the moment and Ref<> across frames.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace engine {

class World;

class GameObject final : public Object {
  public:
    ~GameObject() override;

    // Creates an object in the current world, active, under `parent` if given.
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    // The first active object with this name, or with this path of names
    // separated by '/' from a root ("Canvas/Dashboard/Speed").
    static GameObject* Find(std::string_view nameOrPath);

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Transform* transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    std::string tag = "Untagged";

    // The component is created, attached and, on an active object outside a
    // scene or prefab construction, awoken and enabled before this returns.
    template <class T, class... A>
    T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = component.get();
        raw->frameCallbacks_ = detail::FrameCallbacksOf<T>();
        Attach(std::move(component));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (c->destroyRequested_) continue;
            if constexpr (std::is_final_v<T>) {
                // Nothing derives from a final class, so its exact type is
                // the whole test, and far cheaper than a cast that searches
                // the class tree: the UI layout asks every object for its
                // rectangle twice a frame.
                const Component& component = *c;
                if (typeid(component) == typeid(T)) return static_cast<T*>(c.get());
            } else if (auto* t = dynamic_cast<T*>(c.get())) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (c->destroyRequested_) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        return out;
    }
    // Depth first, this object first; inactive objects are skipped unless asked for.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform_->Children()) {
            if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    // This object first, then its ancestors.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o;
             o = o->transform_->Parent() ? o->transform_->Parent()->gameObject() : nullptr) {
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // The world the object lives in, which owns it.
    World& world() const { return *world_; }

    // Survives scene loads (applies to the object's root).
    bool survivesSceneLoads() const { return dontDestroyOnLoad_; }
    int sceneId() const { return sceneId_; }

  private:
    friend class World;
    friend class Transform;
    friend class Component;
    explicit GameObject(std::string name);

    void Attach(std::unique_ptr<Component> component);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (Transform* child : transform_->Children()) {
            child->gameObject()->CollectInChildren(out, includeInactive);
        }
    }

    std::string name_;
    World* world_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool inConstruction_ = false;  // wakes when its scene or prefab is complete
    bool destroyRequested_ = false;
    bool dontDestroyOnLoad_ = false;
    int layer_ = 0;
    int sceneId_ = 0;
    std::size_t worldIndex_ = 0;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}

}  // namespace engine
