/*
 * Registers with the world as a system and as a subscriber to focus and quit, and undoes both on
 * destruction, so the world and the store must outlive it.
 */
#include "engine/automation/preference_system.h"

#include "engine/core/world.h"
#include "engine/io/preference_store.h"

namespace engine {

PreferenceSystem::PreferenceSystem(World& world, PreferenceStore& store)
    : world_(world), store_(store) {
    world_.AddSystem(this);
    focusToken_ = world_.FocusChanged().Subscribe([this](bool hasFocus) {
        // Gaining focus writes nothing.
        if (!hasFocus) store_.Flush();
    });
    quitToken_ = world_.Quitting().Subscribe([this] { store_.Flush(); });
}

PreferenceSystem::~PreferenceSystem() {
    world_.RemoveSystem(this);
    world_.FocusChanged().Unsubscribe(focusToken_);
    world_.Quitting().Unsubscribe(quitToken_);
}

void PreferenceSystem::FrameEnd(double unscaledDeltaTime) { store_.Tick(unscaledDeltaTime); }

}  // namespace engine
