#pragma once
// Carried by the menu scene; it has no behaviour of its own.

#include "engine/core/component.h"

class MainMenuController : public engine::Component {
  public:
    const char* TypeName() const override { return "MainMenuController"; }
};
