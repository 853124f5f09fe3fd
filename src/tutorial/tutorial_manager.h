#pragma once
// The scripted first race and menu walk. This is its first slice: the
// instance and the step flag the drivetrain reads. The tutorial work fills in
// the rest and keeps these working.

#include "engine/core/component.h"

class TutorialManager : public engine::Component {
  public:
    static TutorialManager* Instance;

    // The tutorial race has reached the step where shifts and nitro are free.
    bool thirdStep = false;

    void Awake() override;
    void OnDestroy() override;
    const char* TypeName() const override { return "TutorialManager"; }
};
