#pragma once
// Stands the menu car on the turntable while the main panel is shown. It
// sits on the main panel, so the salon and the garage, which put their own
// cars on the same spot, never share it with this one.

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "menu/car_stand.h"

class ZK_CarTemplate;

namespace content {

class ShowcaseCar : public engine::Component {
  public:
    ShowcaseCar();

    // The spot on the turntable the car stands on.
    engine::Ref<engine::GameObject> stand;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    const char* TypeName() const override { return "ShowcaseCar"; }

  private:
    void Show(const std::string& id);
    void HandleMenuCarIdChanged(ZK_CarTemplate* car);
    void Clear();

    CarStandRequests requests_;
    engine::Ref<engine::GameObject> model_;
    std::string shownId_;
    bool subscribed_ = false;
};

}  // namespace content
