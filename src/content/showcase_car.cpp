#include "content/showcase_car.h"

#include "data/game_data.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "race/assembly/car_factory.h"
#include "race/drivetrain/drag_car_controller.h"

namespace content {

void ShowcaseCar::Start() { StartRoutine(RequestCar()); }

engine::Routine ShowcaseCar::RequestCar() {
    co_await engine::WaitForSeconds(kRequestDelay);
    token_ = ZK_CarFactory::CarLoadedAction.Subscribe(
        [this](engine::GameObject* car) { HandleCarLoaded(car); });
    ZK_CarFactory::CreateCar(ZK_GameData::MenuCarId(), ZK_CarCreationMode::Garage);
}

void ShowcaseCar::HandleCarLoaded(engine::GameObject* car) {
    ZK_CarFactory::CarLoadedAction.Unsubscribe(token_);
    token_ = 0;
    if (!car) return;
    car->transform()->SetPosition(transform()->Position());
    car->transform()->SetRotation(transform()->Rotation());
    if (auto* body = car->GetComponent<engine::Rigidbody>()) body->isKinematic = true;
    if (auto* drivetrain = car->GetComponent<ZK_DragCarController>()) drivetrain->SetEnabled(false);
    for (engine::AudioSource* sound : car->GetComponentsInChildren<engine::AudioSource>(true)) {
        sound->Stop();
        sound->SetEnabled(false);
    }
}

void ShowcaseCar::OnDestroy() {
    if (token_) ZK_CarFactory::CarLoadedAction.Unsubscribe(token_);
}

}  // namespace content
