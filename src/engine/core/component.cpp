/*
 * Passes a component's requests on to the world that owns its object, which handles enabling,
 * routines and delayed calls. Most calls do nothing while no object is attached.
 */
#include "engine/core/component.h"

#include <typeinfo>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

Component::~Component() = default;

Transform* Component::transform() const { return gameObject_->transform(); }

const std::string& Component::Name() const { return gameObject_->Name(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before Awake only the flag changes and the world is not told. The flag is set first, so the
    // world finds the new state when it is called.
    if (!gameObject_ || !awoken_) return;
    World& world = gameObject_->world();
    if (enabled) {
        world.EnableComponent(this);
    } else {
        world.DisableComponent(this);
    }
}

bool Component::IsActiveAndEnabled() const {
    // Awake must have happened too, so an enabled component on an active object can still give
    // false.
    return enabled_ && awoken_ && gameObject_ && gameObject_->activeInHierarchy();
}

RoutineId Component::StartRoutine(Routine routine) {
    if (!gameObject_ || !gameObject_->activeInHierarchy()) {
        Log::Warning("CORE: routine not started: object '" + Name() + "' is inactive");
        return 0;
    }
    // The component is passed as owner, which is what StopAllRoutines later stops by.
    return gameObject_->world().StartRoutine(this, std::move(routine));
}

// The owner's world, not the current one: a component may be driven from
// code that is running another world.
void Component::StopRoutine(RoutineId id) {
    if (gameObject_) gameObject_->world().StopRoutine(id);
}

void Component::StopAllRoutines() {
    if (gameObject_) gameObject_->world().StopAllRoutines(this);
}

void Component::Invoke(std::function<void()> fn, float seconds) {
    if (gameObject_) gameObject_->world().Invoke(this, std::move(fn), seconds);
}

void Component::CancelInvoke() {
    if (gameObject_) gameObject_->world().CancelInvoke(this);
}

// typeid on a polymorphic object gives the most derived class; the spelling depends on the
// compiler and may be mangled.
const char* Component::TypeName() const { return typeid(*this).name(); }

}  // namespace engine
