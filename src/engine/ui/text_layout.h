#pragma once
// Breaks a text into lines and places them in a rectangle. The window's text
// drawing and headless code (tests, the script driver) call the same routine;
// only the glyph widths differ: the window measures its font, headless code
// uses EstimateGlyphAdvance.
//
// Lines break at '\n'. With HorizontalWrap::Wrap a line that would pass the
// rectangle's width also breaks at the last space before it (the space is
// dropped), and a single word wider than the rectangle breaks between
// syllables with a hyphen ("ÜBER-" over "SPRINGEN"), between letters with a
// hyphen where no syllable break fits, and without one only where not even
// a letter and a hyphen fit. With VerticalWrap::Truncate the lines that do not fit the
// rectangle's height in full are left out.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/rect.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};
enum class HorizontalWrap { Wrap, Overflow };
enum class VerticalWrap { Truncate, Overflow };

struct TextSettings {
    int fontSize = 14;
    float lineSpacing = 1.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrap horizontalOverflow = HorizontalWrap::Wrap;
    VerticalWrap verticalOverflow = VerticalWrap::Truncate;
};

// Line height of a font this size, in the same units as the font size.
constexpr float kLineHeightPerFontSize = 1.15f;

struct TextLine {
    std::string text;  // UTF-8
    float width = 0;
    Vector2 topLeft;  // in the rectangle's coordinates, y up
};

struct TextLayout {
    std::vector<TextLine> lines;
    float lineHeight = 0;
    Vector2 size;  // of the laid-out block
};

// Horizontal advance of one code point at a font size.
using GlyphAdvance = std::function<float(char32_t codePoint, int fontSize)>;

// A font-free guess: half the size for most glyphs, less for a space, the
// full size for the wide scripts.
float EstimateGlyphAdvance(char32_t codePoint, int fontSize);

TextLayout LayoutText(std::string_view utf8, const TextSettings& settings, const Rect& rect,
                      const GlyphAdvance& advance = EstimateGlyphAdvance);

}  // namespace engine
