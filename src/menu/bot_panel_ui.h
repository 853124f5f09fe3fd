#pragma once
// The older bottom panel: three figures of the menu car, no bars, no mark.
// Scenes may still carry it.

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class ZK_CarTemplate;

class BotPanelUI : public engine::Component {
  public:
    engine::Ref<engine::Text> EngineValue;
    engine::Ref<engine::Text> GearValue;
    engine::Ref<engine::Text> GripValue;
    engine::Ref<engine::GameObject> BotPanel;

    void ShowTopPanel();
    void HideTopPanel();
    void HandleMenuCarIdChanged(ZK_CarTemplate* car);

    void Awake() override;
    void OnDestroy() override;
    const char* TypeName() const override { return "BotPanelUI"; }
};
