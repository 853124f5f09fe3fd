#pragma once
// Marks where the player's car stands at the start; the opponent takes the
// lane 4.8 units to its +X side.

#include "engine/core/component.h"

class PlayerSpawnPoint : public engine::Component {
  public:
    const char* TypeName() const override { return "PlayerSpawnPoint"; }
};
