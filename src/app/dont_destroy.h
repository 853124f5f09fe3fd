#pragma once
// Keeps its scene object across scene loads.

#include "engine/core/component.h"

class DontDestroy : public engine::Component {
  public:
    void Awake() override;
    const char* TypeName() const override { return "DontDestroy"; }
};
