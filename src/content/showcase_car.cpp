#include "content/showcase_car.h"

#include "data/car_template.h"
#include "data/game_data.h"
#include "data/player_data.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace content {

ShowcaseCar::ShowcaseCar()
    : requests_([this](engine::GameObject* car) {
          Clear();
          PutOnStand(car, stand.Get());
          model_ = car;
      }) {}

void ShowcaseCar::OnEnable() {
    ZK_GameData::MenuCarIdChanged.Subscribe(this, &ShowcaseCar::HandleMenuCarIdChanged);
    subscribed_ = true;
    // An id without a record stands the car the player data falls back to.
    if (ZK_CarTemplate* car = ZK_PlayerData::Instance().GetCarTemplate(ZK_GameData::MenuCarId())) {
        Show(car->Id());
    }
}

void ShowcaseCar::OnDisable() {
    if (subscribed_) {
        ZK_GameData::MenuCarIdChanged.Unsubscribe(this, &ShowcaseCar::HandleMenuCarIdChanged);
        subscribed_ = false;
    }
    requests_.DropPending();
    Clear();
    shownId_.clear();
}

void ShowcaseCar::OnDestroy() { OnDisable(); }

void ShowcaseCar::HandleMenuCarIdChanged(ZK_CarTemplate* car) {
    if (car) Show(car->Id());
}

void ShowcaseCar::Show(const std::string& id) {
    // The data manager announces the restored car half a second after the
    // start; asking again for the car already there would only reload it.
    if (id == shownId_) return;
    shownId_ = id;
    requests_.Request(id);
}

void ShowcaseCar::Clear() {
    if (engine::GameObject* old = model_.Get()) {
        old->SetActive(false);
        engine::Destroy(old);
    }
    model_.Reset();
}

}  // namespace content
