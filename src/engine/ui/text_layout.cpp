/*
 * Turns UTF-8 text into positioned lines. Decoding records each glyph's byte range and width, the
 * break loop groups glyph indices into spans, truncation drops spans from the end, and the last
 * loop copies the bytes and aligns each line. Working on indices until then lets a break fall back
 * to an earlier space without copying text.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/utf8.h"

namespace engine {
namespace {

struct Glyph {
    char32_t cp;
    std::size_t begin, end;  // bytes in the source text
    float advance;
};

constexpr char32_t kReplacement = 0xFFFD;

// A malformed byte shows as one replacement glyph, so a bad text still
// lays out instead of vanishing.
char32_t DecodeOne(std::string_view s, std::size_t& i) {
    char32_t cp = 0;
    if (DecodeUtf8At(s, i, cp)) return cp;
    // A failed decode still has to advance, as LayoutText loops until i reaches the end.
    ++i;
    return kReplacement;
}

bool IsWide(char32_t cp) {
    return (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF) ||
           (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFF00 && cp <= 0xFF60);
}

}  // namespace

float EstimateGlyphAdvance(char32_t cp, int fontSize) {
    const float size = static_cast<float>(fontSize);
    if (cp == U' ') return size * 0.3f;
    return IsWide(cp) ? size : size * 0.55f;
}

TextLayout LayoutText(std::string_view utf8, const TextSettings& settings, const Rect& rect,
                      const GlyphAdvance& advance) {
    std::vector<Glyph> glyphs;
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t begin = i;
        const char32_t cp = DecodeOne(utf8, i);
        // A negative advance counts as zero, so adding a glyph never makes a line narrower.
        const float w = cp == U'\n' ? 0.0f : std::max(0.0f, advance(cp, settings.fontSize));
        glyphs.push_back({cp, begin, i, w});
    }

    struct Span {
        std::size_t first, last;  // glyph indices, last excluded
    };
    std::vector<Span> spans;
    // A rectangle without width turns wrapping off; otherwise words would be split into single
    // characters.
    const bool wrap = settings.horizontalOverflow == HorizontalWrap::Wrap && rect.width > 0.0f;
    std::size_t lineStart = 0;
    float lineWidth = 0.0f;
    std::size_t lastSpace = SIZE_MAX;
    auto widthOf = [&](std::size_t a, std::size_t b) {
        float w = 0.0f;
        for (std::size_t k = a; k < b; ++k) w += glyphs[k].advance;
        return w;
    };
    for (std::size_t j = 0; j < glyphs.size(); ++j) {
        const Glyph& g = glyphs[j];
        if (g.cp == U'\n') {
            spans.push_back({lineStart, j});
            lineStart = j + 1;
            lineWidth = 0.0f;
            lastSpace = SIZE_MAX;
            continue;
        }
        // Spaces may hang past the edge, so they never cause a break themselves.
        if (wrap && g.cp != U' ') {
            // With width 4 and advances of 1, "ab cd" overflows at 'd': the span "ab" is closed
            // and 'c' carried over, making lineWidth 1. The loop repeats because the carried part
            // plus a wide glyph may still not fit; j > lineStart lets a glyph wider than the
            // rectangle stand alone.
            while (lineWidth + g.advance > rect.width && j > lineStart) {
                if (lastSpace != SIZE_MAX && lastSpace >= lineStart) {
                    spans.push_back({lineStart, lastSpace});
                    lineStart = lastSpace + 1;
                    lastSpace = SIZE_MAX;
                } else {
                    spans.push_back({lineStart, j});
                    lineStart = j;
                }
                lineWidth = widthOf(lineStart, j);
            }
        }
        if (g.cp == U' ') lastSpace = j;
        lineWidth += g.advance;
    }
    // A text ending in '\n' gets a final empty line here, while an empty text gets no line.
    if (!glyphs.empty()) spans.push_back({lineStart, glyphs.size()});

    TextLayout layout;
    layout.lineHeight = std::max(0.0f, static_cast<float>(settings.fontSize) *
                                           kLineHeightPerFontSize * settings.lineSpacing);
    if (settings.verticalOverflow == VerticalWrap::Truncate && layout.lineHeight > 0.0f) {
        // The small allowance keeps rounding from dropping a line that fits exactly: lines of 16.1
        // in a height of 32.2 give 2.
        const auto fits =
            static_cast<std::size_t>(std::floor((rect.height + 1e-3f) / layout.lineHeight));
        if (spans.size() > fits) spans.resize(fits);
    }

    // Counted after truncation, so middle and lower alignment place just the lines that are kept.
    const float blockHeight = layout.lineHeight * static_cast<float>(spans.size());
    const int anchor = static_cast<int>(settings.alignment);
    // Relies on TextAnchor listing three columns per row: MiddleRight is 5, so row 1, column 2.
    const int row = anchor / 3, column = anchor % 3;
    // y points up: centred in 0..100, two lines of 20 give top 70, and the second line starts at
    // 50.
    const float top = row == 0   ? rect.yMax()
                      : row == 1 ? rect.center().y + blockHeight * 0.5f
                                 : rect.yMin() + blockHeight;
    float widest = 0.0f;
    for (std::size_t i = 0; i < spans.size(); ++i) {
        const Span& s = spans[i];
        TextLine line;
        if (s.last > s.first) {
            line.text = std::string(
                utf8.substr(glyphs[s.first].begin, glyphs[s.last - 1].end - glyphs[s.first].begin));
        }
        line.width = widthOf(s.first, s.last);
        const float left = column == 0   ? rect.xMin()
                           : column == 1 ? rect.center().x - line.width * 0.5f
                                         : rect.xMax() - line.width;
        line.topLeft = {left, top - layout.lineHeight * static_cast<float>(i)};
        widest = std::max(widest, line.width);
        layout.lines.push_back(std::move(line));
    }
    layout.size = {widest, blockHeight};
    return layout;
}

}  // namespace engine
