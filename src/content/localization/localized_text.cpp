/*
 * Creates labels that follow the current language. AddLocalizedText builds the label with its
 * translation, then passes it to LocalizeText, which ties the key to the label's own object.
 */
#include "content/localization/localized_text.h"

#include <string>

#include "content/ui_builder.h"
#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "uikit/x_localization.h"
#include "uikit/x_localize.h"

namespace content {

engine::Text* AddLocalizedText(engine::RectTransform* rect, std::string_view key, int fontSize,
                               engine::Color color) {
    engine::Text* text = AddText(rect, XLocalization::Get(key), fontSize, color);
    LocalizeText(text, key);
    return text;
}

void LocalizeText(engine::Text* text, std::string_view key) {
    engine::GameObject* object = text->gameObject();
    XLocalize* localize = object->GetComponent<XLocalize>();
    // Reusing the component lets a second call replace the key instead of leaving two components
    // with different keys on one label.
    if (!localize) localize = object->AddComponent<XLocalize>();
    localize->Key = std::string(key);
    localize->LoadKey();
}

}  // namespace content
