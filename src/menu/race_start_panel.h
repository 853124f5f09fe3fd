#pragma once
// The training button: a free race on the desert track. The track itself
// knows it is a training race, so nothing of the career context is touched
// here and the result books nothing.

#include "engine/core/component.h"

class ZK_RaceStartPanel : public engine::Component {
  public:
    void TrainWithBot();
    // No button of the game calls this; it has nothing to start.
    void StartRaceWithRandomPlayer() {}

    const char* TypeName() const override { return "ZK_RaceStartPanel"; }
};
