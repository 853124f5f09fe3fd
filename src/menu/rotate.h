#pragma once
// A constant spin about the object's own axes (the menu's car stand).

#include "engine/core/component.h"
#include "engine/core/math.h"

class ZK_Rotate : public engine::Component {
  public:
    // Degrees per second about the object's own x, y and z axes.
    engine::Vector3 v;

    void Update() override;
    const char* TypeName() const override { return "ZK_Rotate"; }
};
