#pragma once
// Small helpers for building UI in scene code, as an editor would lay it out.

#include <string>

#include "engine/core/math.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace content {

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
engine::Text* AddText(engine::RectTransform* rect, const std::string& text, int fontSize,
                      engine::Color color = engine::Color::White());

}  // namespace content
