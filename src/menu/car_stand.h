#pragma once
// The salon and the garage show one car model on the menu's stand. The car
// factory answers every request through one class-wide event and does not say
// which request a model answers, and a player can click through cars faster
// than models load. So each panel keeps the ids it asked for, in the order
// the loader delivers them, and only the newest request's model may stand:
// a model that answers an older request, or one asked for before the panel
// was hidden, is destroyed the moment it arrives. Models nobody here asked
// for are left to whoever did.

#include <deque>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/event.h"

namespace engine {
class GameObject;
}

class CarStandRequests {
  public:
    // Receives the model of the newest request, once it arrives.
    using Place = std::function<void(engine::GameObject*)>;

    explicit CarStandRequests(Place place);
    ~CarStandRequests();
    CarStandRequests(const CarStandRequests&) = delete;
    CarStandRequests& operator=(const CarStandRequests&) = delete;

    // Asks the factory for a menu model of `id`; every earlier request still
    // on its way is superseded.
    void Request(std::string_view id);
    // Nothing still on its way will be placed; it is destroyed on arrival.
    void DropPending();
    std::size_t PendingCount() const { return pending_.size(); }

  private:
    void HandleCarLoaded(engine::GameObject* car);

    Place place_;
    std::deque<std::string> pending_;
    bool placeNewest_ = false;
    engine::EventToken token_ = 0;
};

// Makes a menu model a still, silent exhibit on `stand`: its child at the
// stand's origin, no physics, no drivetrain, no engine sound.
void PutOnStand(engine::GameObject* car, engine::GameObject* stand);
