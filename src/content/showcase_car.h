#pragma once
// Puts the menu car on the garage's stand, still and silent, until the
// garage screen of its own takes over that job.

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/routine.h"

namespace content {

class ShowcaseCar : public engine::Component {
  public:
    // The data manager restores the last car used half a second after the
    // start; the stand asks for it after that.
    static constexpr float kRequestDelay = 0.6f;

    void Start() override;
    void OnDestroy() override;
    const char* TypeName() const override { return "ShowcaseCar"; }

  private:
    engine::Routine RequestCar();
    void HandleCarLoaded(engine::GameObject* car);

    engine::EventToken token_ = 0;
};

}  // namespace content
