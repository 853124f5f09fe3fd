#pragma once
// Ties the preference store to a world: the store writes itself behind once
// per frame, and at once when the application loses focus or quits.

#include "engine/core/engine_system.h"
#include "engine/core/event.h"

namespace engine {

class World;
class PreferenceStore;

class PreferenceSystem final : public EngineSystem {
  public:
    PreferenceSystem(World& world, PreferenceStore& store);
    ~PreferenceSystem() override;
    PreferenceSystem(const PreferenceSystem&) = delete;
    PreferenceSystem& operator=(const PreferenceSystem&) = delete;

    void FrameEnd(double unscaledDeltaTime) override;

  private:
    World& world_;
    PreferenceStore& store_;
    EventToken focusToken_ = 0;
    EventToken quitToken_ = 0;
};

}  // namespace engine
