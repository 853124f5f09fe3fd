#include "menu/car_stand.h"

#include <algorithm>
#include <cstdint>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"
#include "race/assembly/car_factory.h"
#include "race/drivetrain/drag_car_controller.h"

CarStandRequests::CarStandRequests(Place place) : place_(std::move(place)) {}

CarStandRequests::~CarStandRequests() {
    if (token_) ZK_CarFactory::CarLoadedAction.Unsubscribe(token_);
}

void CarStandRequests::Request(std::string_view id) {
    if (!token_) {
        token_ = ZK_CarFactory::CarLoadedAction.Subscribe(
            [this](engine::GameObject* car) { HandleCarLoaded(car); });
    }
    pending_.emplace_back(id);
    placeNewest_ = true;
    ZK_CarFactory::CreateCar(id, ZK_CarCreationMode::Garage);
}

void CarStandRequests::DropPending() { placeNewest_ = false; }

namespace {
// Every subscriber hears of every model. Two panels waiting for the same id
// at once must not both take one model (the other request's model would then
// be left over), so the first one that takes a model claims it for the rest
// of that raise; models of one id are alike, so which request is answered
// first does not matter.
std::uint64_t claimedModel = 0;
}  // namespace

void CarStandRequests::HandleCarLoaded(engine::GameObject* car) {
    if (!car || !car->IsAlive() || car->InstanceId() == claimedModel) return;
    // A model is named after the id it was loaded for. Requests whose model
    // never came (an id without a model) stand before the one that answers,
    // since the loader delivers in order; they are given up here.
    auto answered = std::find(pending_.begin(), pending_.end(), car->Name());
    if (answered == pending_.end()) return;
    pending_.erase(pending_.begin(), answered + 1);
    claimedModel = car->InstanceId();
    const bool newest = pending_.empty() && placeNewest_;
    if (pending_.empty()) {
        ZK_CarFactory::CarLoadedAction.Unsubscribe(token_);
        token_ = 0;
        placeNewest_ = false;
    }
    if (newest && place_) {
        place_(car);
    } else {
        // Later subscribers of this raise still receive the pointer, so the
        // model goes at the end of the frame; hidden until then.
        car->SetActive(false);
        engine::Destroy(car);
    }
}

void PutOnStand(engine::GameObject* car, engine::GameObject* stand) {
    if (!car) return;
    if (stand) car->transform()->SetParent(stand->transform(), false);
    car->transform()->SetLocalPosition(engine::Vector3::Zero());
    car->transform()->SetLocalRotation(engine::Quaternion::Identity());
    if (auto* body = car->GetComponent<engine::Rigidbody>()) body->isKinematic = true;
    if (auto* drivetrain = car->GetComponent<ZK_DragCarController>()) drivetrain->SetEnabled(false);
    for (engine::AudioSource* sound : car->GetComponentsInChildren<engine::AudioSource>(true)) {
        sound->Stop();
        sound->SetEnabled(false);
    }
}
