/*
 * Assembles the service screens' standard button from a coloured rectangle, a click component and
 * a localised label, so callers choose only place, size, key and colour.
 */
#include "content/services/services_ui.h"

#include <string>

#include "content/localization/localized_text.h"
#include "content/ui_builder.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace content::services {

engine::Button* MakeServiceButton(std::string_view name, engine::Transform* parent,
                                  engine::Vector2 anchor, engine::Vector2 size,
                                  engine::Vector2 offset, std::string_view labelKey,
                                  engine::Color color, int fontSize) {
    engine::RectTransform* rect = CreateRect(std::string(name), parent, anchor, size, offset);
    AddImage(rect, color);
    auto* button = rect->gameObject()->AddComponent<engine::Button>();
    // Hooks up the disabled look here, so callers need not add it themselves.
    DimWhenOff(button);
    // Words on a bright fill are drawn in the ground colour, as on every screen.
    const bool bright = color == kAccent || color == kGo || color == kNitro;
    // The label fills the whole button and follows its size. Its colour depends on the fill:
    // kAccent gets dark kGround letters, while kRaised, or any colour not in the list above, gets
    // light kText.
    engine::Text* label = AddLocalizedText(CreateStretchedRect("Label", rect->transform()),
                                           labelKey, fontSize, bright ? kGround : kText);
    label->fontStyle = engine::FontStyle::Bold;
    return button;
}

}  // namespace content::services
