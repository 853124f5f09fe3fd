/*
 * Forwards creation and lookup to the current world, and tells the object's own world when its
 * active flag or its components change.
 */
#include "engine/core/game_object.h"

#include "engine/core/world.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return World::Current().CreateGameObject(std::move(name), parent);
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    return World::Current().Find(nameOrPath);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    world_->RefreshActive(this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(component));
    world_->RegisterComponent(raw);
    // Owner, list entry and registration are all in place before waking; an inactive object or one
    // under construction leaves its component asleep here.
    if (activeInHierarchy_ && !inConstruction_) world_->WakeComponent(raw);
}

}  // namespace engine
