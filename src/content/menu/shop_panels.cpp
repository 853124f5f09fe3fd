#include "content/menu/shop_panels.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace content {

// Placeholder roots so the menu scene can wire navigation while the panels
// are laid out.
engine::GameObject* BuildSalonPanel(engine::Transform* canvas) {
    return engine::GameObject::Create("salonPanel", canvas);
}

engine::GameObject* BuildGaragePanel(engine::Transform* canvas) {
    return engine::GameObject::Create("garagePanel", canvas);
}

engine::GameObject* BuildWorkshopPanel(engine::Transform* canvas) {
    return engine::GameObject::Create("workshopPanel", canvas);
}

engine::GameObject* BuildSoundButton(engine::Transform* parent) {
    return engine::GameObject::Create("SoundButton", parent);
}

}  // namespace content
