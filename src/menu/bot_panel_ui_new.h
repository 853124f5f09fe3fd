#pragma once
// The menu's bottom panel: the menu car's upgraded figures, their bars and
// one mark. It follows the menu car and every workshop purchase, so an
// upgrade shows at once.

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class ZK_CarTemplate;

class BotPanelUI_new : public engine::Component {
  public:
    engine::Ref<engine::Text> MarkValue;
    engine::Ref<engine::Text> EngineValue;
    engine::Ref<engine::Text> GearValue;
    engine::Ref<engine::Text> GripValue;
    // Filled images, 0..1 of the car's maximum.
    engine::Ref<engine::Image> EngineSliderValue;
    engine::Ref<engine::Image> GearSliderValue;
    engine::Ref<engine::Image> GripSliderValue;
    engine::Ref<engine::GameObject> BotPanel;

    void ShowTopPanel();
    void HideTopPanel();
    void HandleMenuCarIdChanged(ZK_CarTemplate* car);

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    const char* TypeName() const override { return "BotPanelUI_new"; }
};

// The car's single rating: (engine + gearbox - weight / 1000) / 3, each
// division truncating, as the bottom panel, the top strip and the salon
// show it.
int CarMark(int engineValue, int gearBoxValue, int weight);
