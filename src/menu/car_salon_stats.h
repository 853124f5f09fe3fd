#pragma once
// The salon's stats panel: the browsed car's base figures, its mark, and the
// buy / use button.

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class ZK_CarTemplate;

class ZK_CarSalonStats : public engine::Component {
  public:
    using CarEvent = engine::Event<>;

    static constexpr const char* kUseThisCar = "Use this car";
    static constexpr const char* kInUsage = "In usage";

    // Raised only when someone listens (the tutorial).
    static CarEvent OnCarBought;

    engine::Ref<engine::Text> MarkValue;
    engine::Ref<engine::Text> EngineValue;
    engine::Ref<engine::Text> GearValue;
    engine::Ref<engine::Text> GripValue;
    engine::Ref<engine::Image> EngineSliderValue;
    engine::Ref<engine::Image> GearSliderValue;
    engine::Ref<engine::Image> GripSliderValue;
    engine::Ref<engine::Button> BuyCarButton;
    engine::Ref<engine::Text> CarPrice;
    ZK_CarTemplate* currentCar = nullptr;

    // (engine + gearbox - weight / 1000) / 3, each division truncating; the
    // bottom panel uses the same rule on the upgraded figures.
    static std::int32_t Mark(std::int32_t engine, std::int32_t gearBox, std::int32_t weight);

    void HandleMenuCarIdChanged(ZK_CarTemplate* car);
    void HandleBuyButton();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    // Captions again in the language just chosen.
    void ShowTextsAgain();
    const char* TypeName() const override { return "ZK_CarSalonStats"; }
};
