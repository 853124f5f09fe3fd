#pragma once
// The car salon: browses the catalogue one tier at a time, shows the browsed
// car's model on the stand, unlocks the tier buttons the career has opened
// and relays the back button to the tutorial. Every time the panel is shown
// it starts again from the car in use.

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "menu/car_stand.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

class ZK_CarTemplate;

class ZK_CarSalonController : public engine::Component {
  public:
    using CarSalonHandler = engine::Event<ZK_CarTemplate*>;
    using ButtonEvent = engine::Event<>;

    // The most recently created salon; cleared when that one goes.
    static ZK_CarSalonController* Instance;
    static CarSalonHandler OnCarChanged;
    // Raised only when someone listens (the tutorial).
    static ButtonEvent OnBackButton;

    engine::Ref<engine::Button> backButton;
    engine::Ref<engine::GameObject> SpawnObject;
    engine::Ref<engine::GameObject> CurrentCar;
    std::int32_t CurrentCarIndex = 0;
    std::int32_t CurrentCarTier = 1;
    std::vector<ZK_CarTemplate*> tierCars;
    engine::Ref<engine::Text> CarName;
    // Child i is the button of tier i + 1.
    engine::Ref<engine::GameObject> tiersHolder;

    ZK_CarSalonController();

    void SelectTier(std::int32_t tier);
    void SpawnNextCar();
    void SpawnPrevCar();
    void UpdateCar(const std::string& CarId);
    void SetTierButtons();
    void RefreshCarList();
    void HandleMenuCarIdChanged(ZK_CarTemplate* car);
    void ZK_CarFactory_CarLoadedAction(engine::GameObject* car);

    // Models asked for and not yet arrived (for tools and tests).
    std::size_t PendingModels() const { return stand_.PendingCount(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    const char* TypeName() const override { return "ZK_CarSalonController"; }

  private:
    void RemoveCurrentCar();

    CarStandRequests stand_;
    engine::EventToken backToken_ = 0;
};
