#pragma once
// The look shared by the advert cards, the rewarded-video button and its
// outcome panel: the game's palette and a labelled button.

#include <string_view>

#include "content/pictures/raster.h"
#include "engine/core/math.h"

namespace engine {
class Button;
class RectTransform;
class Transform;
}  // namespace engine

namespace content::services {

inline constexpr engine::Color kGround = Hex(0x0B0F17);
inline constexpr engine::Color kPanel = Hex(0x151B26);
inline constexpr engine::Color kRaised = Hex(0x1F2735);
inline constexpr engine::Color kText = Hex(0xF2F4F8);
inline constexpr engine::Color kTextDim = Hex(0x9AA3B2);
inline constexpr engine::Color kAccent = Hex(0xFF8A1F);
inline constexpr engine::Color kGo = Hex(0x3BD16F);
inline constexpr engine::Color kStop = Hex(0xFF3B3B);
inline constexpr engine::Color kNitro = Hex(0x35C8FF);

// Above every screen of the game, below nothing.
inline constexpr int kServiceCanvasOrder = 900;

// A button named `name` with a localised, upper-case label.
engine::Button* MakeServiceButton(std::string_view name, engine::Transform* parent,
                                  engine::Vector2 anchor, engine::Vector2 size,
                                  engine::Vector2 offset, std::string_view labelKey,
                                  engine::Color color, int fontSize = 24);

}  // namespace content::services
