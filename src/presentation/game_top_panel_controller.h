#pragma once
// The race screen's top bar. It has no behaviour of its own: the race
// screen shows it while driving and hides it for the result.

#include "engine/core/component.h"

class GameTopPanelController : public engine::Component {
  public:
    const char* TypeName() const override { return "GameTopPanelController"; }
};
