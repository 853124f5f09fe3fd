#pragma once
// The one object of its kind the game keeps across scenes (the data manager,
// the save notice, the quit dialog): the first to wake takes the slot and is
// kept when scenes load; one woken while the slot is taken (a scene that
// builds another) destroys its object and must do nothing more.

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine {

// True when `self` took `instance`.
template <class T>
bool KeepFirstInstance(T*& instance, T* self) {
    if (instance) {
        Destroy(self->gameObject());
        return false;
    }
    instance = self;
    DontDestroyOnLoad(self->gameObject());
    return true;
}

}  // namespace engine
