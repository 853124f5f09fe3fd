#pragma once
// The garage panel: steps through the owned cars, and every step makes the
// shown car the car used for racing at once.

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "menu/car_stand.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

class ZK_GarageController : public engine::Component {
  public:
    engine::Ref<engine::GameObject> SpawnObject;
    engine::Ref<engine::GameObject> CurrentCar;
    std::int32_t CurrentCarIndex = 0;
    engine::Ref<engine::GameObject> NoCarAvaiblePanel;
    engine::Ref<engine::GameObject> CarSelectPanel;
    engine::Ref<engine::Button> NextButton;
    engine::Ref<engine::Button> PrevButton;

    ZK_GarageController();

    void SpawnNextCar();
    void SpawnPrevCar();
    void UpdateCar();
    void ZK_CarFactory_CarLoadedAction(engine::GameObject* car);

    std::size_t PendingModels() const { return stand_.PendingCount(); }

    void OnEnable() override;
    void OnDisable() override;
    const char* TypeName() const override { return "ZK_GarageController"; }

  private:
    void RemoveCurrentCar();

    CarStandRequests stand_;
};
