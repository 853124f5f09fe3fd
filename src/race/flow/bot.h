#pragma once
// The opponent's driver: holds the revs inside the perfect launch window
// before the start and shifts up inside the perfect band after it. It never
// fires nitro and never shifts down; its strength is its power and mass.

#include "engine/core/component.h"

class ZK_DragCarController;

class ZK_Bot : public engine::Component {
  public:
    // Engine speed below which the driver keeps the gas down before launch.
    static constexpr float kHoldBelowLimit = 2300.0f;
    static constexpr float kShiftBelowLimit = 850.0f;

    // Kept for reference: the peak value the opponent was set up with.
    float HorsePower = 0.0f;
    float StartTime = 0.0f;   // engine game time at launch
    float FinishTime = 0.0f;  // engine game time at the line; 0 = not yet

    ZK_DragCarController* Car();
    void Launch();
    float raceTime() const { return FinishTime - StartTime; }

    void Awake() override;
    void FixedUpdate() override;
    const char* TypeName() const override { return "ZK_Bot"; }

  private:
    ZK_DragCarController* _Car = nullptr;
};
