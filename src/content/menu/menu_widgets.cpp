/*
 * Builds menu widgets in layers: a placed rect gets an image or localized text, and a button is a
 * panel with a bold caption parented to it, each call returning the component for further setup.
 */
#include "content/menu/menu_widgets.h"

#include "content/localization/localized_text.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace content::menu_widgets {

// Dereferences r at once, so it must not be null.
Under::Under(engine::RectTransform* r) : transform(r->transform()) {}

engine::RectTransform* Rect(const std::string& name, Under parent, engine::Vector2 anchor,
                            engine::Vector2 size, engine::Vector2 offset) {
    return CreateRect(name, parent, anchor, size, offset);
}

engine::Image* Panel(const std::string& name, Under parent, engine::Vector2 anchor,
                     engine::Vector2 size, engine::Vector2 offset, engine::Color color) {
    return AddImage(Rect(name, parent, anchor, size, offset), color);
}

engine::Text* Label(const std::string& name, Under parent, std::string_view key, int fontSize,
                    engine::Vector2 anchor, engine::Vector2 size, engine::Vector2 offset,
                    engine::Color color, bool bold, engine::TextAnchor alignment) {
    engine::Text* label =
        AddLocalizedText(Rect(name, parent, anchor, size, offset), key, fontSize, color);
    // The style is written only for bold; otherwise it stays as AddLocalizedText left it.
    if (bold) label->fontStyle = engine::FontStyle::Bold;
    label->alignment = alignment;
    // Keeps the text from catching pointer hits meant for the widget beneath it, such as a
    // button's face.
    label->raycastTarget = false;
    return label;
}

engine::Button* CaptionButton(const std::string& name, Under parent, engine::Vector2 anchor,
                              engine::Vector2 size, engine::Vector2 offset,
                              std::string_view captionKey, int fontSize, bool accent) {
    engine::Image* face =
        Panel(name, parent, anchor, size, offset, accent ? palette::kAccent : palette::kRaised);
    auto* button = face->gameObject()->AddComponent<engine::Button>();
    DimWhenOff(button);
    // The caption reuses the button's size around its centre, so a 200 by 60 button gets a 200 by
    // 60 text box.
    Label("Label", face->transform(), captionKey, fontSize, {0.5f, 0.5f}, size, {},
          accent ? Hex(0x0B0F17) : palette::kText, true);
    return button;
}

}  // namespace content::menu_widgets
