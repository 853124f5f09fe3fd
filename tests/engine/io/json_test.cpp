/*
 * Pins the JSON text that JsonWriter produces and the documents that ParseJson accepts. The writer
 * is driven by calls in document order, remembers a failure, and gives up its text once through
 * Finish; the reader returns an optional document and fills an optional error string.
 * FloatFromJson closes the loop by turning a parsed number back into the float that was written.
 * Refused input is covered as closely as accepted input, since callers rely on an empty result
 * instead of an exception.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "engine/io/json_reader.h"
#include "engine/io/json_writer.h"

namespace engine {
namespace {

using namespace std::string_literals;

TEST(JsonWriter, WritesTheSaveFileTextForm) {
    JsonWriter w;
    w.BeginObject();
    w.Key("CarName");
    // The literal is split because the b of the next word is a hex digit and would be read as part
    // of the escape.
    w.String(
        "\xc3\x9c"
        "bermacht M2 \xf0\x9f\x98\x80");
    w.Key("Tier");
    w.Int(-3);
    w.Key("Price");
    // This is 2^53 + 1, which a double cannot hold, so it would come out as ...992 if integers
    // passed through floating point.
    w.Int(9007199254740993);
    w.Key("Defeated");
    w.Bool(true);
    w.Key("Bought");
    w.Bool(false);
    w.Key("HorsePower");
    w.BeginArray();
    w.Float(190.0f);
    // Float needs the shortest digits that identify the float. Widened to double first, this value
    // would print as 23.899999618530273.
    w.Float(23.9f);
    w.Float(0.1f);
    w.Float(1e20f);
    w.Float(1e-7f);
    w.Float(-2.5f);
    w.Double(0.1);
    w.EndArray();
    w.Key("parts");
    w.BeginArray();
    w.BeginObject();
    w.Key("partType");
    w.EnumName("Wheels");
    w.Key("upgradePrices");
    w.BeginArray();
    w.EndArray();
    w.Key("gearBoxImprovment");
    w.BeginArray();
    w.BeginArray();
    w.Int(1);
    w.EndArray();
    w.EndArray();
    w.EndObject();
    w.BeginObject();
    w.EndObject();
    w.EndArray();
    w.Key("text");
    w.String("q\"b\\s/\b\f\n\r\t\x01\x1f\x7f"s + '\0');
    w.EndObject();

    const std::string expected =
        "{\n"
        "    \"CarName\": \"\\u00dcbermacht M2 \\ud83d\\ude00\",\n"
        "    \"Tier\": -3,\n"
        "    \"Price\": 9007199254740993,\n"
        "    \"Defeated\": true,\n"
        "    \"Bought\": false,\n"
        "    \"HorsePower\": [\n"
        "        190.0,\n"
        "        23.9,\n"
        "        0.1,\n"
        "        100000000000000000000.0,\n"
        "        0.0000001,\n"
        "        -2.5,\n"
        "        0.1\n"
        "    ],\n"
        "    \"parts\": [\n"
        "        {\n"
        "            \"partType\": \"Wheels\",\n"
        "            \"upgradePrices\": [],\n"
        "            \"gearBoxImprovment\": [\n"
        "                [\n"
        "                    1\n"
        "                ]\n"
        "            ]\n"
        "        },\n"
        "        {}\n"
        "    ],\n"
        "    \"text\": \"q\\\"b\\\\s/\\b\\f\\n\\r\\t\\u0001\\u001f\x7f\\u0000\"\n"
        "}\n";
    // Checked before Finish so that a misuse in the calls above shows its own message instead of
    // just a missing text.
    EXPECT_FALSE(w.Failed()) << w.Error();
    EXPECT_EQ(w.Finish(), expected);
    EXPECT_FALSE(w.Failed());
    // The text was handed over; nothing more can be written or taken.
    w.Int(1);
    // Finish works once. The write after it is an error, and the second call returns nothing
    // rather than the old text or a bare 1.
    EXPECT_EQ(w.Finish(), std::nullopt);
    EXPECT_TRUE(w.Failed());
}

TEST(JsonWriter, TopLevelScalarsAndEmptyContainers) {
    // Numbers are written without an exponent and with at least one decimal for floating point. So
    // 1.5e300 becomes 15 followed by 299 zeros and ".0", and the smallest float, about 1.4e-45,
    // needs just the digit 1 after 44 zeros. The sign of -0.0 is kept.
    const std::pair<std::function<void(JsonWriter&)>, std::string> cases[] = {
        {[](JsonWriter& w) { w.Int(std::numeric_limits<std::int64_t>::min()); },
         "-9223372036854775808\n"},
        {[](JsonWriter& w) { w.Double(-0.0); }, "-0.0\n"},
        {[](JsonWriter& w) { w.Double(1.5e300); }, "15" + std::string(299, '0') + ".0\n"},
        {[](JsonWriter& w) { w.Float(std::numeric_limits<float>::denorm_min()); },
         "0." + std::string(44, '0') + "1\n"},
        {[](JsonWriter& w) { w.Float(123456.789f); }, "123456.79\n"},
        {[](JsonWriter& w) {
             w.BeginArray();
             w.EndArray();
         },
         "[]\n"},
        {[](JsonWriter& w) {
             w.BeginObject();
             w.EndObject();
         },
         "{}\n"},
    };
    // Each case gets a fresh writer, because a writer holds one document and one failure state.
    for (const auto& [write, expected] : cases) {
        JsonWriter w;
        write(w);
        EXPECT_EQ(w.Finish(), expected);
    }
}

TEST(JsonWriter, FailsInsteadOfWritingSomethingWrong) {
    // Each pair holds a sequence of calls and a fragment of the message it must cause. Fragments
    // leave the exact wording free but still tell one misuse from another.
    const std::pair<std::function<void(JsonWriter&)>, std::string> cases[] = {
        {[](JsonWriter& w) {
             w.BeginArray();
             w.Float(std::nanf(""));
             w.Float(1.0f);  // later valid values do not clear the failure
             w.EndArray();
         },
         "NaN"},
        {[](JsonWriter& w) { w.Double(-HUGE_VAL); }, "infinity"},
        {[](JsonWriter& w) { w.Float(INFINITY); }, "infinity"},
        {[](JsonWriter& w) { w.String("\xc3"); }, "UTF-8"},
        {[](JsonWriter& w) { w.String("\xed\xa0\x80"); }, "UTF-8"},
        {[](JsonWriter& w) {
             w.BeginObject();
             w.Key("\xff");
             w.Int(1);
             w.EndObject();
         },
         "UTF-8"},
        {[](JsonWriter& w) {
             w.BeginObject();
             w.Int(1);
             w.EndObject();
         },
         "without a key"},
        {[](JsonWriter& w) {
             w.BeginObject();
             w.Key("a");
             w.EndObject();
         },
         "without a value"},
        {[](JsonWriter& w) {
             // The object is also left open here, yet the message must still report the key that
             // got no value, since that mistake came first.
             w.BeginObject();
             w.Key("a");
             w.Key("b");
         },
         "without a value"},
        {[](JsonWriter& w) {
             w.BeginArray();
             w.Key("a");
         },
         "outside an object"},
        {[](JsonWriter& w) {
             w.BeginObject();
             w.EndArray();
         },
         "not open"},
        {[](JsonWriter& w) { w.EndObject(); }, "not open"},
        {[](JsonWriter& w) { w.BeginArray(); }, "open array"},
        {[](JsonWriter& w) {
             w.Int(1);
             w.Int(2);
         },
         "after the end"},
        {[](JsonWriter&) {}, "empty"},
    };
    for (const auto& [write, fragment] : cases) {
        JsonWriter w;
        write(w);
        // The calls themselves return nothing that is checked, so a failure has to survive until
        // Finish and make it withhold the text.
        EXPECT_EQ(w.Finish(), std::nullopt) << fragment;
        EXPECT_TRUE(w.Failed());
        EXPECT_NE(w.Error().find(fragment), std::string::npos) << w.Error();
    }
}

TEST(JsonReader, ReadsBackWhatTheWriterWrote) {
    // These are the values at risk in a text round trip: decimals with no exact binary form,
    // negative zero, both ends of the range and the smallest subnormal.
    const float floats[] = {23.9f, 0.1f, -0.0f, 1e20f, FLT_MAX, -FLT_MAX, FLT_MIN,
                            std::numeric_limits<float>::denorm_min(),
                            // Narrowing its parsed double lands on the float next to it.
                            7.038531e-26f, -7.038531e-26f};
    const std::string text = "Sch\xc3\xb6n \xf0\x9f\x98\x80 \"\\\n"s + '\0' + "\x7f";

    JsonWriter w;
    w.BeginObject();
    w.Key("floats");
    w.BeginArray();
    for (float f : floats) w.Float(f);
    w.EndArray();
    w.Key("text");
    w.String(text);
    w.Key("min");
    w.Int(std::numeric_limits<std::int64_t>::min());
    w.EndObject();
    const std::optional<std::string> document = w.Finish();
    // The document is dereferenced below, so the test has to stop here when writing failed.
    ASSERT_TRUE(document) << w.Error();

    std::string error;
    const std::optional<nlohmann::json> parsed = ParseJson(*document, &error);
    ASSERT_TRUE(parsed) << error;
    const nlohmann::json& read = parsed->at("floats");
    // A size mismatch must end the test, because indexing a const JSON array past its end is
    // undefined.
    ASSERT_EQ(read.size(), std::size(floats));
    for (std::size_t i = 0; i < std::size(floats); ++i) {
        // A plain cast from the parsed double is not enough for the last two values: rounding
        // first to double and then to float can pick the neighbouring float.
        const std::optional<float> f = FloatFromJson(read[i]);
        ASSERT_TRUE(f) << i;
        // Bits are compared because == treats -0.0 and 0.0 as equal and would hide a lost sign.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(*f), std::bit_cast<std::uint32_t>(floats[i]))
            << floats[i];
    }
    EXPECT_EQ(parsed->at("text"), text);
    EXPECT_EQ(parsed->at("min"), std::numeric_limits<std::int64_t>::min());
}

// A number in a string is not converted, and 1e39 is refused because the largest float is about
// 3.4e38. A JSON integer is accepted, since a whole number may be written without a decimal point.
TEST(JsonReader, FloatFromJsonRefusesWhatNoFloatCanHold) {
    EXPECT_EQ(FloatFromJson(nlohmann::json("1.0")), std::nullopt);
    EXPECT_EQ(FloatFromJson(nlohmann::json(1e39)), std::nullopt);
    EXPECT_EQ(FloatFromJson(nlohmann::json(-1e39)), std::nullopt);
    EXPECT_EQ(FloatFromJson(nlohmann::json(3)), 3.0f);
}

TEST(JsonReader, RejectsBadTextWithAnErrorAndNeverThrows) {
    // Entries with an embedded NUL carry the s suffix; without it "{}\0" would shrink to "{}",
    // which is valid. The long bracket runs test the nesting limit: 257 levels are refused
    // although they are balanced, and 100000 would threaten the stack of a parser that recurses
    // without a limit.
    const std::string cases[] = {
        "",
        "   ",
        "{",
        "{\"cars\": [",
        "{\"cars\": [1, 2]",
        "{\"a\": 1} x",
        "{}{}",
        "[1,]",
        "{\"a\" 1}",
        "nul",
        "{\"a\": 01}",
        "1e400",
        "\"\xff\"",
        "\"unterminated",
        "{\"a\": \"x\0y\"}"s,
        "{}\0"s,
        "{} \0 garbage"s,
        "[\"\\\0\"]"s,
        "\0"s,
        std::string(257, '[') + std::string(257, ']'),
        std::string(100000, '['),
        std::string(300, '{'),
    };
    for (const std::string& text : cases) {
        std::string error;
        // Declared outside the macro so that the result of the assignment can still be checked
        // after it.
        std::optional<nlohmann::json> parsed;
        EXPECT_NO_THROW(parsed = ParseJson(text, &error));
        // The message takes just the first 40 characters, since one case is 100000 brackets long.
        EXPECT_EQ(parsed, std::nullopt) << text.substr(0, 40);
        EXPECT_FALSE(error.empty()) << text.substr(0, 40);
    }
    // The error pointer is optional, so a failing parse has to cope with null.
    EXPECT_EQ(ParseJson("[", nullptr), std::nullopt);
}

TEST(JsonReader, AcceptsNestingUpToTheLimitAndBracketsInsideStrings) {
    // Exactly kMaxJsonNesting levels are still accepted, so the limit is inclusive.
    const std::string deepest =
        std::string(kMaxJsonNesting, '[') + std::string(kMaxJsonNesting, ']');
    // A thousand brackets sit inside one string and must not count as nesting. The escaped quote
    // followed by { checks that the string is not taken to end at that quote.
    const std::string bracketText = "[\"" + std::string(1000, '[') + "\\\"{\"]";
    const std::string cases[] = {
        deepest,
        bracketText,
        " \n\t{\"a\": [1, 2.5, \"\\u00dc\\u0000\"], \"b\": {}}\n ",
    };
    for (const std::string& text : cases) {
        std::string error;
        EXPECT_TRUE(ParseJson(text, &error)) << error;
    }
    // An escaped NUL is legal and yields a one-byte string, unlike a raw NUL byte, which is
    // refused.
    EXPECT_EQ(ParseJson("\"\\u0000\"", nullptr), std::string(1, '\0'));
}

TEST(JsonReader, ReadsNumbersAsNlohmannDoes) {
    using Type = nlohmann::json::value_t;
    // The type is listed beside the value because nlohmann compares numbers across types, so 0 and
    // 0.0 would count as equal.
    struct Case {
        std::string text;
        Type type;
        nlohmann::json value;
    };
    // Integers stay exact while they fit: up to 2^64 - 1 as unsigned and down to -2^63 as signed.
    // One step beyond either end switches to floating point. "-0" is an integer and loses its
    // sign, while "-0.0" keeps it.
    const Case cases[] = {
        {"0", Type::number_unsigned, 0u},
        {"-0", Type::number_integer, 0},
        {"-0.0", Type::number_float, -0.0},
        {"18446744073709551615", Type::number_unsigned, std::numeric_limits<std::uint64_t>::max()},
        {"18446744073709551616", Type::number_float, 18446744073709551616.0},
        {"-9223372036854775808", Type::number_integer, std::numeric_limits<std::int64_t>::min()},
        {"-9223372036854775809", Type::number_float, -9223372036854775809.0},
        {"123456789012345678901234567890", Type::number_float, 1.2345678901234568e29},
        {"1E+2", Type::number_float, 100.0},
        {"25e-1", Type::number_float, 2.5},
        {"1.7976931348623157e308", Type::number_float, DBL_MAX},
        {"4.9e-324", Type::number_float, std::numeric_limits<double>::denorm_min()},
        // Below the range reads as zero of the same sign.
        {"1e-400", Type::number_float, 0.0},
        {"-0.000001e-400", Type::number_float, -0.0},
        {"0e999999999999999999999", Type::number_float, 0.0},
    };
    for (const Case& c : cases) {
        std::string error;
        // Wrapping the number in an array puts a bracket right behind it, so the reader must find
        // the end of the number by itself and not by the end of the text.
        const std::optional<nlohmann::json> parsed = ParseJson("[" + c.text + "]", &error);
        ASSERT_TRUE(parsed) << c.text << ": " << error;
        const nlohmann::json& number = parsed->at(0);
        EXPECT_EQ(number.type(), c.type) << c.text;
        EXPECT_EQ(number, c.value) << c.text;
        // The equality above cannot tell -0.0 from 0.0, so the sign of floating-point results is
        // checked separately.
        if (c.type == Type::number_float) {
            EXPECT_EQ(std::signbit(number.get<double>()), std::signbit(c.value.get<double>()))
                << c.text;
        }
    }
    // Too small reads as zero, but too large is refused. 1.7976931348623159e308 lies just far
    // enough above DBL_MAX to round to infinity, and a 1 with 400 zeros overflows without any
    // exponent. The last exponent would not even fit in 64 bits.
    const std::string refused[] = {"-",
                                   "+1",
                                   ".5",
                                   "1.",
                                   "1.e5",
                                   "1e",
                                   "1e+",
                                   "-01",
                                   "0x10",
                                   "1.7976931348623159e308",
                                   "-1e309",
                                   "1" + std::string(400, '0'),
                                   "1e99999999999999999999",
                                   "Infinity",
                                   "NaN"};
    for (const std::string& text : refused) {
        std::string error;
        EXPECT_EQ(ParseJson("[" + text + "]", &error), std::nullopt) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(JsonReader, ReadsEscapesAndRefusesBrokenCharacters) {
    // Raw literals hand the backslashes to the parser unchanged. A surrogate pair joins as 0x10000
    // + (0xD83D - 0xD800) * 0x400 + (0xDE00 - 0xDC00) = 0x1F600, and hex digits may be in either
    // case.
    const std::pair<std::string, std::string> accepted[] = {
        {R"("a\u0000b")", "a"s + '\0' + "b"},
        {R"("\ud83d\ude00\uD834\uDD1E")", "\xf0\x9f\x98\x80\xf0\x9d\x84\x9e"},
        {R"("\u00e9\u20AC\uffff")", "\xc3\xa9\xe2\x82\xac\xef\xbf\xbf"},
        {R"("\"\\\/\b\f\n\r\t")", "\"\\/\b\f\n\r\t"},
        {"\"\xf4\x8f\xbf\xbf \xc3\xa9\"", "\xf4\x8f\xbf\xbf \xc3\xa9"},
    };
    for (const auto& [text, expected] : accepted) {
        std::string error;
        EXPECT_EQ(ParseJson(text, &error), nlohmann::json(expected)) << text << ": " << error;
    }
    // Two kinds of broken character are mixed here: escapes that name no character, and raw bytes
    // that are not UTF-8. Unescaped control characters such as a tab are refused as well.
    const std::string refused[] = {
        R"("\ud800")",        // high surrogate alone
        R"("\ud800\u0041")",  // ... or before something else
        R"("\ud800\ud800")",
        R"("\ud800x")",
        R"("\udc00")",  // low surrogate alone
        R"("\u12g4")",
        R"("\u12")",
        R"("\x41")",
        R"("\)",
        "\"\xc0\x80\"",          // overlong NUL
        "\"\xed\xa0\x80\"",      // a surrogate in UTF-8
        "\"\xf4\x90\x80\x80\"",  // above U+10FFFF
        "\"\xe2\x82\"",          // cut short before the quote
        "\"\x80\"",
        "\"\xe2\x82",
        "\"tab\there\"",
        "\"\x1f\"",
    };
    for (const std::string& text : refused) {
        std::string error;
        EXPECT_EQ(ParseJson(text, &error), std::nullopt) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(JsonReader, DocumentShapesAsNlohmannReadsThem) {
    std::string error;
    // A repeated name keeps its last value, whatever the types.
    EXPECT_EQ(ParseJson(R"({"a": [1], "b": 0, "a": {"c": "d"}})", &error),
              nlohmann::json({{"a", {{"c", "d"}}}, {"b", 0}}))
        << error;
    // A byte order mark is skipped when it is the very first thing in the text. After a space, or
    // with its third byte missing, it is refused in the list below.
    EXPECT_EQ(ParseJson("\xef\xbb\xbf {\"bom\": true}", &error), nlohmann::json({{"bom", true}}))
        << error;
    EXPECT_EQ(ParseJson(" \t\r\n\"top\"\r\n", &error), nlohmann::json("top")) << error;
    EXPECT_EQ(ParseJson("null", &error), nlohmann::json(nullptr)) << error;
    // Form feed and vertical tab are in the list because JSON allows only space, tab, line feed
    // and carriage return between tokens.
    const std::string refused[] = {
        "[1 2]", "{\"a\": 1,}", "{1: 2}",          "{\"a\", 1}", "[true false]", "tru", "True",
        "[nul]", "{\"a\":",     " \xef\xbb\xbf{}", "\xef\xbb{}", "\f[]",         "[]\v"};
    for (const std::string& text : refused) {
        EXPECT_EQ(ParseJson(text, &error), std::nullopt) << text;
    }
}

TEST(JsonReader, ErrorNamesTheLineColumnAndByte) {
    std::string error;
    EXPECT_EQ(ParseJson("{\n    \"a\": [1, x]\n}", &error), std::nullopt);
    EXPECT_NE(error.find("line 2, column 14 (byte 15)"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine
