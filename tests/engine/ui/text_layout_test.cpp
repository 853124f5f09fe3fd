/*
 * Runs `LayoutText` with a glyph measure of fixed width, so that line breaks and positions can be
 * worked out by counting letters. One test goes through a table of texts and boxes and compares
 * only the resulting line texts; the other checks where the block and its lines are placed for two
 * alignments.
 */
#include "engine/ui/text_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Drops the positions, so the wrapping cases depend on text alone.
std::vector<std::string> Lines(const TextLayout& layout) {
    std::vector<std::string> out;
    for (const TextLine& l : layout.lines) out.push_back(l.text);
    return out;
}

// Every glyph 10 units wide, so widths are easy to reckon.
float Ten(char32_t, int) { return 10.0f; }

TEST(TextLayoutTest, WrapsAtSpacesBreaksLongWordsAndTruncatesLines) {
    struct Case {
        const char* what;
        std::string text;
        float width, height;
        HorizontalWrap wrap;
        std::vector<std::string> lines;
    };
    // Width divided by 10 is the number of glyphs that fit, and an added hyphen counts as one. At
    // width 50, "abc-" takes 40 and "defg-" exactly 50, so a line that just fills the width is
    // accepted. In the last case "été" is five bytes but three glyphs, and fits 30 exactly.
    const Case cases[] = {
        {"fits", "shift now", 100, 100, HorizontalWrap::Wrap, {"shift now"}},
        {"breaks at the last space that fits",
         "the quick brown fox",
         100,
         100,
         HorizontalWrap::Wrap,
         {"the quick", "brown fox"}},
        // Syllables split a run of consonants before its last one.
        {"a word wider than the line breaks between syllables, with a hyphen",
         "abcdefghijkl",
         50,
         100,
         HorizontalWrap::Wrap,
         {"abc-", "defg-", "hijkl"}},
        {"where no syllable break fits, between letters with a hyphen",
         "strstrstr",
         50,
         100,
         HorizontalWrap::Wrap,
         {"strs-", "trstr"}},
        {"a cluster that begins a syllable goes to the next line whole",
         "\xC3\x9C"
         "BERSPRINGEN",
         90,
         100,
         HorizontalWrap::Wrap,
         {"\xC3\x9C"
          "BER-",
          "SPRINGEN"}},
        {"a line too narrow for a letter and a hyphen breaks without one",
         "abc",
         15,
         100,
         HorizontalWrap::Wrap,
         {"a", "b", "c"}},
        {"line breaks are kept, empty lines too",
         "Ranked Race\n\nFight",
         200,
         100,
         HorizontalWrap::Wrap,
         {"Ranked Race", "", "Fight"}},
        {"overflow never wraps",
         "the quick brown fox",
         50,
         100,
         HorizontalWrap::Overflow,
         {"the quick brown fox"}},
        // Line height 14 * 1.15 = 16.1: two whole lines fit in 33.
        {"lines that do not fit the height are dropped",
         "a b c d",
         10,
         33,
         HorizontalWrap::Wrap,
         {"a", "b"}},
        {"multi-byte letters are whole glyphs",
         "\xC3\xA9t\xC3\xA9 ok",
         30,
         100,
         HorizontalWrap::Wrap,
         {"\xC3\xA9t\xC3\xA9", "ok"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh settings for each case; apart from the wrap mode they keep their defaults,
        // including the font size of 14 behind the height case.
        TextSettings s;
        s.horizontalOverflow = c.wrap;
        EXPECT_EQ(Lines(LayoutText(c.text, s, {0, 0, c.width, c.height}, Ten)), c.lines);
    }
}

TEST(TextLayoutTest, AlignmentPlacesTheBlockAndEachLine) {
    TextSettings s;
    s.fontSize = 20;  // line height 23
    s.alignment = TextAnchor::MiddleCenter;
    // Spans x -100 to 100 and y -50 to 50, with y pointing up, so its centre is the origin.
    const Rect rect{-100, -50, 200, 100};
    TextLayout l = LayoutText("ab\nabcd", s, rect, Ten);
    ASSERT_EQ(l.lines.size(), 2u);
    // Each line is centred by its own width: "ab" is 20 wide and starts at -10, "abcd" is 40 wide
    // and starts at -20.
    EXPECT_FLOAT_EQ(l.lines[0].topLeft.x, -10.0f);
    EXPECT_FLOAT_EQ(l.lines[1].topLeft.x, -20.0f);
    // The block of two lines is 46 high and centred on 0, so its top is at 23 and the second line
    // starts 23 lower, at 0.
    EXPECT_FLOAT_EQ(l.lines[0].topLeft.y, 23.0f);
    EXPECT_FLOAT_EQ(l.lines[1].topLeft.y, 0.0f);
    // The width of the widest line by the height of both lines, not the size of the rectangle.
    EXPECT_EQ(l.size, (Vector2{40.0f, 46.0f}));

    s.alignment = TextAnchor::LowerRight;
    l = LayoutText("ab", s, rect, Ten);
    // The right edge at 100 less the line's width of 20.
    EXPECT_FLOAT_EQ(l.lines[0].topLeft.x, 80.0f);
    EXPECT_FLOAT_EQ(l.lines[0].topLeft.y, -50.0f + 23.0f);
}

}  // namespace
