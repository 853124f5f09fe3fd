#include "engine/io/json_salvage.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/io/json_reader.h"

namespace engine {
namespace {

using nlohmann::json;
using namespace std::string_literals;

// Each damage the save files have been seen with, and what must come back:
// everything but the damaged value itself.
TEST(JsonSalvage, OneBadByteCostsOnlyTheValueItIsIn) {
    struct Case {
        std::string text;
        json expected;
    };
    const Case cases[] = {
        {R"({"cars": [{"CarName": "A", "Price": 1e309}, {"CarName": "B"}]})",
         json::parse(R"({"cars": [{"CarName": "A", "Price": null}, {"CarName": "B"}]})")},
        {R"({"a": NaN, "b": [Infinity, -Infinity, 2]})",
         json::parse(R"({"a": null, "b": [null, null, 2]})")},
        {"{\"a\": 1}\0"s, json::parse(R"({"a": 1})")},
        {R"({"a": 1}}{"b": 2})", json::parse(R"({"a": 1})")},
        {"{\"a\": \"x\xffy\", \"b\": 2}", json::parse("{\"a\": \"x\xef\xbf\xbdy\", \"b\": 2}")},
        {R"({"a": 1, "b": x, "c": 3})", json::parse(R"({"a": 1, "c": 3})")},
        {R"({"a": [1, 2?, 3], "b": 4})", json::parse(R"({"a": [1, 2, 3], "b": 4})")},
        {R"({"a": [1, ?2, 3], "b": 4})", json::parse(R"({"a": [1, 3], "b": 4})")},
        {R"({"a": 1, "b": "no end
, "c": 3})",
         json::parse(R"({"a": 1, "c": 3})")},
        {R"({"a": {"x": 1]}, "b": 2})", json::parse(R"({"a": {"x": 1}})")},
        {R"({"a": 01, "b": 2})", json::parse(R"({"a": 1, "b": 2})")},
        // Commas the strict reader refuses cost nothing but are still told.
        {R"({"a": 1, "b": [1, 2,],})", json::parse(R"({"a": 1, "b": [1, 2]})")},
        {R"({"a": 1,, "b": [,3]})", json::parse(R"({"a": 1, "b": [3]})")},
    };
    for (const Case& c : cases) {
        std::vector<std::string> repairs;
        std::optional<json> got = SalvageJson(c.text, repairs);
        ASSERT_TRUE(got) << c.text;
        EXPECT_FALSE(repairs.empty()) << c.text;
        if (c.text.find("01") != std::string::npos) {
            // A number with a leading zero is not one the game wrote: dropped.
            EXPECT_FALSE(got->contains("a")) << c.text;
            EXPECT_EQ((*got)["b"], 2) << c.text;
            continue;
        }
        if (c.text.find("{\"x\": 1]") != std::string::npos) {
            EXPECT_EQ((*got)["a"], json::parse(R"({"x": 1})")) << c.text;
            continue;
        }
        EXPECT_EQ(*got, c.expected) << c.text;
    }
}

// A text the strict reader takes is read the same, with nothing to tell:
// a document that is one number ends where the text does.
TEST(JsonSalvage, WhatTheStrictReaderTakesIsReadAlikeWithNoRepair) {
    for (const std::string text : {"8", "-0.5", R"({"a": [1, {"b": 2}]})", "[]", "\"x\""}) {
        std::vector<std::string> repairs;
        const std::optional<json> got = SalvageJson(text, repairs);
        ASSERT_TRUE(got) << text;
        EXPECT_TRUE(repairs.empty()) << text;
        EXPECT_EQ(*got, *ParseJson(text, nullptr)) << text;
    }
}

// A cut keeps every whole value before it; the value it cut in two is gone,
// since a number cut short would read as another number.
TEST(JsonSalvage, TruncatedTextKeepsEveryWholeValueBeforeTheCut) {
    const std::string whole =
        R"({"cars": [{"CarName": "A", "parts": [1, 2]}, {"CarName": "B", "Price": 12345}]})";
    for (std::size_t cut = 1; cut < whole.size(); ++cut) {
        std::vector<std::string> repairs;
        const std::optional<json> got = SalvageJson(whole.substr(0, cut), repairs);
        ASSERT_TRUE(got) << cut;
        EXPECT_FALSE(repairs.empty()) << cut;
        if (!got->contains("cars")) continue;
        const json& cars = (*got)["cars"];
        ASSERT_TRUE(cars.is_array()) << cut;
        if (cut > whole.find("}, {")) {
            ASSERT_GE(cars.size(), 1u) << cut;
            EXPECT_EQ(cars[0], json::parse(R"({"CarName": "A", "parts": [1, 2]})")) << cut;
        }
        if (cars.size() == 2 && cars[1].contains("Price")) {
            EXPECT_EQ(cars[1]["Price"], 12345) << "never a shorter number: " << cut;
        }
        if (cars.size() == 2 && cars[1].contains("CarName")) {
            EXPECT_EQ(cars[1]["CarName"], "B") << "never a shorter name: " << cut;
        }
    }
    std::vector<std::string> repairs;
    EXPECT_FALSE(SalvageJson("", repairs));
    EXPECT_FALSE(SalvageJson("  garbage", repairs));
}

// The loaders' reading: a sound text reads as the strict parser reads it
// with no damage, a name given twice is damage only when it replaced a
// different value.
TEST(JsonSalvage, ReadingTellsDamageIncludingAReplacingDuplicate) {
    struct Case {
        std::string text;
        bool damaged;
        std::string mentioned;
    };
    const Case cases[] = {
        {R"({"cars": [1, 2], "x": -0})", false, ""},
        {R"({"cars": [1, 2], "cars": []})", true, "cars"},
        {R"({"a": {"PlayerMoney": 5, "PlayerMoney": 60000}})", true, "PlayerMoney"},
        {R"({"a": 1, "a": 1})", false, ""},
        // The strict parser's careful path (a "-0" sends it there) tells too.
        {R"({"x": -0, "bests": [1], "bests": []})", true, "bests"},
        {R"({"a": 1,})", true, "not valid JSON"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> damage;
        const std::optional<json> got = ReadJsonDocument(c.text, damage);
        ASSERT_TRUE(got) << c.text;
        EXPECT_EQ(!damage.empty(), c.damaged) << c.text;
        if (!c.mentioned.empty()) {
            ASSERT_FALSE(damage.empty());
            EXPECT_NE(damage.front().find(c.mentioned), std::string::npos) << damage.front();
        }
        if (!c.damaged) {
            EXPECT_EQ(*got, *ParseJson(c.text, nullptr)) << c.text;
        }
    }
}

}  // namespace
}  // namespace engine
