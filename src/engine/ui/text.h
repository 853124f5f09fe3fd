#pragma once
// A label. The fields are what a scene editor would show; the window draws
// the lines LayoutText gives for the object's rectangle.

#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/text_layout.h"

namespace engine {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

class Text final : public Graphic {
  public:
    std::string text;  // UTF-8
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrap horizontalOverflow = HorizontalWrap::Wrap;
    VerticalWrap verticalOverflow = VerticalWrap::Truncate;
    float lineSpacing = 1.0f;

    TextSettings settings() const {
        return {fontSize, lineSpacing, alignment, horizontalOverflow, verticalOverflow};
    }
    // The lines in the object's rectangle (empty without a RectTransform).
    TextLayout Layout(const GlyphAdvance& advance = EstimateGlyphAdvance) const;

    const char* TypeName() const override { return "Text"; }
};

}  // namespace engine
