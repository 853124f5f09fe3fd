#pragma once
// The workshop: upgrades the parts of the car in use one level at a time, for
// money. One button per part type sits under partsPanel, named after its type.

#include <cstdint>
#include <string>
#include <vector>

#include "data/car_part.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

class ZK_CarTemplate;

class WorkshopManager : public engine::Component {
  public:
    using UpgradeBought = engine::Event<ZK_CarTemplate*>;

    static constexpr const char* kInstaled = "Instaled";
    static constexpr const char* kLevelPrefix = "Level ";

    // Raised after a level was installed, before the money is taken.
    static UpgradeBought OnUpgradeBought;

    struct Part {
        engine::Ref<engine::GameObject> Object;
        engine::Ref<engine::Image> Image;
        CarPart::PartType Type = CarPart::PartType::Wheels;
    };

    engine::Ref<engine::GameObject> partsPanel;
    engine::Ref<engine::Button> buyButton;
    engine::Ref<engine::Image> mainImage;
    engine::Ref<engine::Text> mainText;
    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::Text> engineImprovment;
    engine::Ref<engine::Text> gearboxImprovment;
    engine::Ref<engine::Text> weightImprovment;
    engine::Ref<engine::Text> partLevel;
    std::vector<Part> improvments;
    std::int32_t currentImprovment = 0;
    ZK_CarTemplate* car = nullptr;
    CarPart* part = nullptr;

    void SelectImprovment(engine::GameObject* button);
    void NextImprovment();
    void PrevImprovment();
    void BuyImprovment();
    void UpdatePartInfo();

    // Whether `part` has a level on offer that this car may buy: the car is
    // owned and the part's level is one the five-level tables describe.
    static bool HasOffer(const ZK_CarTemplate* car, const CarPart* part);

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    // Captions again in the language just chosen.
    void ShowTextsAgain();
    const char* TypeName() const override { return "WorkshopManager"; }

  private:
    void ShowNoOffer();
};
