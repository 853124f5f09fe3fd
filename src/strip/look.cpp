/*
 * Builds the text, panel and button objects a screen is laid out from, on top of the content
 * helpers. Each function first makes a rectangle under the given parent, then puts a component on
 * it and returns that component so the caller can adjust it further. Button is composed from the
 * others: Panel supplies its face and KeyLabel its caption.
 */
#include "strip/look.h"

#include "content/localization/localized_text.h"
#include "content/ui_builder.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace strip::look {

engine::Text* Label(engine::Transform* parent, const std::string& name, const std::string& text,
                    int size, engine::Color color, engine::Vector2 anchor, engine::Vector2 box,
                    engine::Vector2 offset, bool bold) {
    engine::RectTransform* rect = content::CreateRect(name, parent, anchor, box, offset);
    engine::Text* t = content::AddText(rect, text, size, color);
    t->alignment = engine::TextAnchor::MiddleCenter;
    // Without `bold` the style is left as AddText set it, not forced back to normal.
    if (bold) t->fontStyle = engine::FontStyle::Bold;
    t->raycastTarget = false;
    return t;
}

engine::Text* KeyLabel(engine::Transform* parent, const std::string& name, const std::string& key,
                       int size, engine::Color color, engine::Vector2 anchor, engine::Vector2 box,
                       engine::Vector2 offset, bool bold) {
    engine::RectTransform* rect = content::CreateRect(name, parent, anchor, box, offset);
    engine::Text* t = content::AddLocalizedText(rect, key, size, color);
    t->alignment = engine::TextAnchor::MiddleCenter;
    if (bold) t->fontStyle = engine::FontStyle::Bold;
    // Keeps the text out of pointer hit tests, so a press on a button's caption lands on the
    // button's own image.
    t->raycastTarget = false;
    return t;
}

engine::Image* Panel(engine::Transform* parent, const std::string& name, engine::Vector2 anchor,
                     engine::Vector2 size, engine::Vector2 offset, engine::Color color) {
    return content::AddImage(content::CreateRect(name, parent, anchor, size, offset), color);
}

engine::Button* Button(engine::Transform* parent, const std::string& name, const std::string& key,
                       engine::Vector2 anchor, engine::Vector2 size, engine::Vector2 offset,
                       engine::Color face, engine::Color ink, int fontSize) {
    engine::Image* image = Panel(parent, name, anchor, size, offset, face);
    auto* button = image->gameObject()->AddComponent<engine::Button>();
    // The caption's box has the button's full size and is centred with no offset, so the words sit
    // in the middle of the face.
    KeyLabel(image->transform(), "Label", key, fontSize, ink, {0.5f, 0.5f}, size, {}, true);
    return button;
}

}  // namespace strip::look
