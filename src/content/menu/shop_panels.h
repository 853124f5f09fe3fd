#pragma once
// The menu's shop panels: the car salon, the garage and the workshop, plus
// the sound switch that sits on the settings panel.

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content {

// Each builder lays its panel out under the menu canvas and returns the
// panel's root, which navigation shows and hides.
engine::GameObject* BuildSalonPanel(engine::Transform* canvas);
engine::GameObject* BuildGaragePanel(engine::Transform* canvas);
engine::GameObject* BuildWorkshopPanel(engine::Transform* canvas);
// The sound on/off button for the settings panel.
engine::GameObject* BuildSoundButton(engine::Transform* parent);

}  // namespace content
