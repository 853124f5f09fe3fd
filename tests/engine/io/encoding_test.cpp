/*
 * Checks the Base64 and UTF-8 helpers as pure functions, with tables of inputs and exact results.
 * Input that a decoder or converter cannot accept must come back as std::nullopt rather than as a
 * partial result, while IsValidUtf8 answers with a plain bool. Non-ASCII text is spelled as hex
 * escapes, so the tested bytes do not depend on how the source file is encoded.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/core/utf8.h"
#include "engine/io/base64.h"

namespace engine {
namespace {

using namespace std::string_literals;

TEST(Base64, EncodesAndDecodesKnownVectors) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"foobar", "Zm9vYmFy"},
        // The encoded preference form of the int 7 under "ADS_CD".
        {"ADS_CD7", "QURTX0NENw=="},
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(Base64Encode(bytes), text);
        EXPECT_EQ(Base64Decode(text), std::string(bytes)) << text;
    }
}

TEST(Base64, EveryByteValueRoundTrips) {
    std::string bytes;
    for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<char>(i));
    // Steps of 85 give lengths 0, 85, 170 and 255, whose remainders by 3 are 0, 1, 2 and 0, so
    // both padding forms and the unpadded one occur. Length 256 is not reached here and is checked
    // after the loop.
    for (std::size_t length = 0; length <= bytes.size(); length += 85) {
        const std::string part = bytes.substr(0, length);
        EXPECT_EQ(Base64Decode(Base64Encode(part)), part);
    }
    EXPECT_EQ(Base64Decode(Base64Encode(bytes)), bytes);
}

// In "Zh==" the h stands for 33, binary 100001, of which the byte takes the top two bits. The
// leftover 0001 must be refused, or "Zg==" and "Zh==" would both decode to "f".
TEST(Base64, RejectsAnythingButTheCanonicalForm) {
    const std::string_view cases[] = {
        "Zg",       "Zg=",   "Zm9vY",     // wrong length
        "Zm9v\n",   " Zm9v", "Zm9v====",  // whitespace, extra padding
        "Zm-v",     "Zm_v",  "Zm9\xc3",   // URL alphabet, non-ASCII
        "Z===",     "====",  "Zg=a",      // padding in the wrong place
        "Zg==Zg==",                       // padding before the end
        "Zh==",     "Zm9=",               // stray bits under the padding
    };
    for (std::string_view text : cases) {
        EXPECT_EQ(Base64Decode(text), std::nullopt) << text;
    }
}

TEST(Utf8, AcceptsCharactersAndRejectsMalformedSequences) {
    // The last entry passes its length because a view built from the literal alone would end at
    // the NUL.
    const std::string_view valid[] = {
        "",
        "plain",
        "\xc3\x9c",
        "\xe2\x82\xac",
        "\xf0\x9f\x98\x80",
        "\xf4\x8f\xbf\xbf",
        std::string_view("a\0b", 3),
    };
    for (std::string_view text : valid) EXPECT_TRUE(IsValidUtf8(text)) << text;

    const std::string_view invalid[] = {
        "\xc3",              // truncated
        "\x80",              // lone continuation
        "\xc0\xaf",          // overlong '/'
        "\xe0\x80\xaf",      // overlong, three bytes
        "\xed\xa0\x80",      // surrogate U+D800
        "\xf4\x90\x80\x80",  // above U+10FFFF
        "\xf8\x88\x80\x80\x80",
        "ok\xff",
    };
    for (std::string_view text : invalid) EXPECT_FALSE(IsValidUtf8(text)) << text;
}

TEST(Utf8, ConvertsBetweenTextAndCodePoints) {
    const std::string text = "a\xc3\x9c\xe2\x82\xac\xf0\x9f\x98\x80";
    const std::u32string points = {U'a', 0xDC, 0x20AC, 0x1F600};
    EXPECT_EQ(DecodeUtf8(text), points);
    EXPECT_EQ(EncodeUtf8(points), text);
    EXPECT_EQ(CountUtf8Characters(text), 4u);

    EXPECT_EQ(DecodeUtf8("\xc3"), std::nullopt);
    EXPECT_EQ(EncodeUtf8(U"\xD800"), std::nullopt);
    EXPECT_EQ(EncodeUtf8(std::u32string(1, char32_t{0x110000})), std::nullopt);
}

// The count is in characters: dropping 2 in the mixed case removes 2 + 3 = 5 bytes. That literal
// is split before 42 because the hex escape would otherwise swallow the digits.
TEST(Utf8, DropsLeadingCharactersNotBytes) {
    EXPECT_EQ(DropUtf8Characters("ADS_CD7", 6), "7");
    EXPECT_EQ(DropUtf8Characters("ADS_CD", 6), "");
    // Two characters but six bytes before the value.
    EXPECT_EQ(DropUtf8Characters("\xc3\x9c\xe2\x82\xac"
                                 "42",
                                 2),
              "42");
    EXPECT_EQ(DropUtf8Characters("\xf0\x9f\x98\x80x", 1), "x");
    EXPECT_EQ(DropUtf8Characters("ab", 3), std::nullopt);
    // The bad byte lies after the dropped part, so the whole text has to be valid, not just the
    // prefix.
    EXPECT_EQ(DropUtf8Characters("ab\xff", 1), std::nullopt);
}

}  // namespace
}  // namespace engine
