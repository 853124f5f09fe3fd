#include "engine/ui/text_layout.h"

#include <algorithm>
#include <cmath>
#include <string_view>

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

// Latin letters, with the accented ones of Latin-1 and Latin Extended-A.
bool IsLetter(char32_t cp) {
    return (cp >= U'a' && cp <= U'z') || (cp >= U'A' && cp <= U'Z') ||
           (cp >= 0xC0 && cp <= 0x24F && cp != 0xD7 && cp != 0xF7);
}

char32_t Lower(char32_t cp) {
    if ((cp >= U'A' && cp <= U'Z') || (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7)) return cp + 0x20;
    return cp;
}

bool IsVowel(char32_t cp) {
    constexpr std::u32string_view kVowels =
        U"aeiouy\u00E0\u00E1\u00E2\u00E4\u00E8\u00E9\u00EA\u00EB"
        U"\u00EC\u00ED\u00EE\u00EF\u00F2\u00F3\u00F4\u00F6"
        U"\u00F9\u00FA\u00FB\u00FC";
    return kVowels.find(Lower(cp)) != std::u32string_view::npos;
}

// Consonants that begin a syllable together, longest first: a break goes
// before them ("über-springen", "Ta-bleau"), never inside them.
constexpr std::u32string_view kOnsets[] = {
    U"schr", U"spr", U"str", U"sch", U"chr", U"pr", U"br", U"tr", U"dr", U"kr", U"gr", U"fr",
    U"pl",   U"bl",  U"kl",  U"gl",  U"fl",  U"ch", U"ck", U"ph", U"th", U"sh", U"qu",
};

// Whether a word may break before glyph `k`: between syllables as a
// hyphenation dictionary would mostly put it, from the vowels alone. A run
// of consonants between two vowels gives its last consonant, or the longest
// cluster that begins a syllable, to the next line; two letters at least
// stay on each side.
template <typename GlyphAt>
bool SyllableBreak(std::size_t wordBegin, std::size_t wordEnd, std::size_t k, GlyphAt cp) {
    if (k < wordBegin + 2 || k + 2 > wordEnd) return false;
    for (std::size_t i = wordBegin; i < wordEnd; ++i) {
        if (!IsLetter(cp(i))) return false;  // figures, marks: left whole
    }
    // The consonant run around k, and a vowel on each side of it.
    std::size_t a = k, b = k;
    while (a > wordBegin && !IsVowel(cp(a - 1))) --a;
    while (b < wordEnd && !IsVowel(cp(b))) ++b;
    if (a == wordBegin || b == wordEnd || a == b) return false;
    std::size_t onset = 1;
    for (std::u32string_view cluster : kOnsets) {
        if (cluster.size() > b - a) continue;
        bool same = true;
        for (std::size_t i = 0; i < cluster.size() && same; ++i) {
            same = Lower(cp(b - cluster.size() + i)) == cluster[i];
        }
        if (same) {
            onset = cluster.size();
            break;
        }
    }
    return k == b - onset;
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
        const float w = cp == U'\n' ? 0.0f : std::max(0.0f, advance(cp, settings.fontSize));
        glyphs.push_back({cp, begin, i, w});
    }

    struct Span {
        std::size_t first, last;  // glyph indices, last excluded
        bool hyphen = false;      // a word broken at its end: a hyphen is drawn
    };
    std::vector<Span> spans;
    const bool wrap = settings.horizontalOverflow == HorizontalWrap::Wrap && rect.width > 0.0f;
    std::size_t lineStart = 0;
    float lineWidth = 0.0f;
    std::size_t lastSpace = SIZE_MAX;
    auto widthOf = [&](std::size_t a, std::size_t b) {
        float w = 0.0f;
        for (std::size_t k = a; k < b; ++k) w += glyphs[k].advance;
        return w;
    };
    const float hyphenWidth = std::max(0.0f, advance(U'-', settings.fontSize));
    for (std::size_t j = 0; j < glyphs.size(); ++j) {
        const Glyph& g = glyphs[j];
        if (g.cp == U'\n') {
            spans.push_back({lineStart, j});
            lineStart = j + 1;
            lineWidth = 0.0f;
            lastSpace = SIZE_MAX;
            continue;
        }
        if (wrap && g.cp != U' ') {
            while (lineWidth + g.advance > rect.width && j > lineStart) {
                if (lastSpace != SIZE_MAX && lastSpace >= lineStart) {
                    spans.push_back({lineStart, lastSpace});
                    lineStart = lastSpace + 1;
                    lastSpace = SIZE_MAX;
                } else {
                    // One word wider than the line: it breaks between
                    // syllables where the piece and its hyphen fit, else
                    // between letters, still with a hyphen; only a line
                    // too narrow for a letter and a hyphen loses it.
                    std::size_t wordEnd = j;
                    while (wordEnd < glyphs.size() && glyphs[wordEnd].cp != U' ' &&
                           glyphs[wordEnd].cp != U'\n')
                        ++wordEnd;
                    auto cpAt = [&](std::size_t i) { return glyphs[i].cp; };
                    std::size_t cut = 0;
                    for (std::size_t k = j; k > lineStart && cut == 0; --k) {
                        if (widthOf(lineStart, k) + hyphenWidth <= rect.width &&
                            SyllableBreak(lineStart, wordEnd, k, cpAt))
                            cut = k;
                    }
                    for (std::size_t k = j; k > lineStart + 1 && cut == 0; --k) {
                        if (widthOf(lineStart, k) + hyphenWidth <= rect.width) cut = k;
                    }
                    if (cut == 0) {
                        spans.push_back({lineStart, j});
                        lineStart = j;
                    } else {
                        spans.push_back({lineStart, cut, true});
                        lineStart = cut;
                    }
                }
                lineWidth = widthOf(lineStart, j);
            }
        }
        if (g.cp == U' ') lastSpace = j;
        lineWidth += g.advance;
    }
    if (!glyphs.empty()) spans.push_back({lineStart, glyphs.size()});

    TextLayout layout;
    layout.lineHeight = std::max(0.0f, static_cast<float>(settings.fontSize) *
                                           kLineHeightPerFontSize * settings.lineSpacing);
    if (settings.verticalOverflow == VerticalWrap::Truncate && layout.lineHeight > 0.0f) {
        const auto fits =
            static_cast<std::size_t>(std::floor((rect.height + 1e-3f) / layout.lineHeight));
        if (spans.size() > fits) spans.resize(fits);
    }

    const float blockHeight = layout.lineHeight * static_cast<float>(spans.size());
    const int anchor = static_cast<int>(settings.alignment);
    const int row = anchor / 3, column = anchor % 3;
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
        if (s.hyphen) {
            line.text += '-';
            line.width += hyphenWidth;
        }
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
