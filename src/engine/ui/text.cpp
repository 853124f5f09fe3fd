/*
 * Passes the label's current fields and rectangle to LayoutText on each call, caching nothing.
 */
#include "engine/ui/text.h"

#include "engine/ui/rect_transform.h"

namespace engine {

TextLayout Text::Layout(const GlyphAdvance& advance) const {
    const RectTransform* r = rectTransform();
    if (!r) return {};
    return LayoutText(text, settings(), r->rect(), advance);
}

}  // namespace engine
