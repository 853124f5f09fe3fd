#pragma once
// Small helpers for building UI in scene code, as an editor would lay it out.

#include <string>

#include "content/pictures/raster.h"
#include "engine/core/math.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace content {

// The colours every screen is painted in; a scene's builder takes what it
// needs with `using namespace palette;` and keeps its own variants beside.
namespace palette {
inline constexpr engine::Color kGround = Hex(0x0B0F17);
inline constexpr engine::Color kPanel = Hex(0x151B26);
inline constexpr engine::Color kRaised = Hex(0x1F2735);
inline constexpr engine::Color kText = Hex(0xF2F4F8);
inline constexpr engine::Color kTextDim = Hex(0x9AA3B2);
inline constexpr engine::Color kAccent = Hex(0xFF8A1F);
inline constexpr engine::Color kGo = Hex(0x3BD16F);
inline constexpr engine::Color kCaution = Hex(0xFFC83D);
inline constexpr engine::Color kStop = Hex(0xFF3B3B);
inline constexpr engine::Color kNitro = Hex(0x35C8FF);
inline constexpr engine::Color kUnlit = Hex(0x3A4456);
}  // namespace palette

// The menus and race screens are laid out for this screen and scale with it.
inline constexpr float kReferenceWidth = 1280.0f;
inline constexpr float kReferenceHeight = 720.0f;

// A root canvas scaling from the reference resolution.
engine::GameObject* CreateCanvas(const std::string& name, int sortingOrder = 0);

// A rectangle under `parent` anchored at `anchor` (0..1 of the parent) with
// its pivot there too, `size` units large, `offset` from the anchor.
engine::RectTransform* CreateRect(const std::string& name, engine::Transform* parent,
                                  engine::Vector2 anchor, engine::Vector2 size,
                                  engine::Vector2 offset = {});
// The same rectangle covering its parent.
engine::RectTransform* CreateStretchedRect(const std::string& name, engine::Transform* parent);

engine::Image* AddImage(engine::RectTransform* rect, engine::Color color);
// A button that is off is drawn darker, never see-through: its label keeps
// the large-text contrast on the dimmed face, and the player can still read
// what the button would do.
void DimWhenOff(engine::Button* button);
engine::Text* AddText(engine::RectTransform* rect, const std::string& text, int fontSize,
                      engine::Color color = engine::Color::White());

}  // namespace content
