#pragma once
// The finish-line trigger. It stamps the engine game time on whichever car
// enters it, telling the player's car (layer "Car") from the opponent (layer
// "Ghost"); only the player's crossing raises the event that ends the race.

#include "engine/core/component.h"
#include "engine/core/event.h"

class TrackFinishPoint : public engine::Component {
  public:
    engine::Event<> OnPointTriggered = engine::Event<>::WithNoOpHandler();

    void OnTriggerEnter(engine::Collider& other) override;
    const char* TypeName() const override { return "TrackFinishPoint"; }
};
