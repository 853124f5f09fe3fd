#pragma once
// The building blocks the menu's screens share: panels that let the
// showroom show through a little, captions from the language tables and
// flat buttons, so the main menu and the shop panels look like one menu.

#include <string>
#include <string_view>

#include "content/ui_builder.h"
#include "engine/core/math.h"
#include "engine/ui/text.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Transform;
}  // namespace engine

namespace content::menu_widgets {

inline const engine::Color kMenuPanel = Hex(0x151B26, 0.94f);

// A parent for scene-building helpers: a transform, or the rectangle of one.
struct Under {
    Under(engine::Transform* t) : transform(t) {}              // NOLINT: as a pointer would convert
    Under(engine::RectTransform* r);                           // NOLINT
    operator engine::Transform*() const { return transform; }  // NOLINT
    engine::Transform* transform;
};

engine::RectTransform* Rect(const std::string& name, Under parent, engine::Vector2 anchor,
                            engine::Vector2 size, engine::Vector2 offset = {});

engine::Image* Panel(const std::string& name, Under parent, engine::Vector2 anchor,
                     engine::Vector2 size, engine::Vector2 offset,
                     engine::Color color = kMenuPanel);

// A caption from the language tables; it follows every change of language.
engine::Text* Label(const std::string& name, Under parent, std::string_view key, int fontSize,
                    engine::Vector2 anchor, engine::Vector2 size, engine::Vector2 offset = {},
                    engine::Color color = palette::kText, bool bold = false,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);

// A flat button with its caption; `accent` marks the one action of a screen
// that matters.
engine::Button* CaptionButton(const std::string& name, Under parent, engine::Vector2 anchor,
                              engine::Vector2 size, engine::Vector2 offset,
                              std::string_view captionKey, int fontSize = 24, bool accent = false);

}  // namespace content::menu_widgets
