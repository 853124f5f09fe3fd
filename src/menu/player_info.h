#pragma once
// The player's name, level and avatar as the scene lays them out; nothing
// writes them.

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class PlayerInfo : public engine::Component {
  public:
    engine::Ref<engine::Text> PlayerName;
    engine::Ref<engine::Text> PlayerLevel;
    engine::Ref<engine::Image> PlayerNextLevelIndicator;
    engine::Ref<engine::Image> PlayerAvatar;

    const char* TypeName() const override { return "PlayerInfo"; }
};
