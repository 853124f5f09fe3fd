#pragma once
// The race scene's instrument cluster. This is its first slice: the instance
// and the nitro gauge, which follows the drivetrain's gauge event. The
// dashboard work fills in the rest and keeps these working.

#include "engine/core/component.h"

namespace engine {
class Image;
}

class DashboardController : public engine::Component {
  public:
    // The most recently created dashboard; cleared when that one goes, so a
    // car never writes into a dashboard of an unloaded scene.
    static DashboardController* Instance;

    // Filled image; its fill amount (0 to 1) is the nitro left, as the
    // drivetrain and the tutorial set it.
    engine::Image* nitroFill = nullptr;

    void SetNitroFill(float amount);

    void Awake() override;
    void OnDestroy() override;
    const char* TypeName() const override { return "DashboardController"; }
};
