#pragma once
// Marks the opponent's lane in a scene. The opponent is placed relative to
// the player's spawn point instead, so nothing reads this marker.

#include "engine/core/component.h"

class BotSpawnPoint : public engine::Component {
  public:
    const char* TypeName() const override { return "BotSpawnPoint"; }
};
