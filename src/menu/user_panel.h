#pragma once
// The player's name and avatar. Nothing signs a player in, so it always
// shows the default user.

#include <memory>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Image;
class Sprite;
class Text;
class Texture2D;
}  // namespace engine

class ZK_UserPanel : public engine::Component {
  public:
    // The language table key of "Unknown User".
    static constexpr const char* kUnknownUser = "menu.unknown_user";

    engine::Ref<engine::Image> UserAvatar;
    engine::Ref<engine::Text> UserName;
    std::shared_ptr<engine::Texture2D> defaultAvatart;
    std::shared_ptr<engine::Sprite> defaultAvatrtSprite;
    bool IsTextureSet = false;

    void UpdateUserPanel();

    void Awake() override;
    const char* TypeName() const override { return "ZK_UserPanel"; }
};
