/*
 * Checks how car and career data become save text and how a saved document is merged back over
 * built-in data. Text() writes a data object, Parse() turns text into json, and MergeSavedCars or
 * MergeSavedProgress copies what is acceptable into an object that already holds the built-in
 * values. The golden files serve both as the expected text and as the starting document that tests
 * alter. A merge returns a list of problems, empty when nothing had to be refused, and refused
 * values leave the built-in ones in place. The two table-driven tests pair a function that damages
 * a document with one that checks the result.
 */
#include "data/save_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "data_test_support.h"
#include "engine/io/json_reader.h"

namespace {

using nlohmann::json;
using Type = CarPart::PartType;
using data_test::GoldenPath;
using data_test::ReadFile;

// Unreadable text fails the test but yields a null json, so the caller goes on with a document of
// the wrong shape instead of reading an empty optional.
json Parse(const std::string& text) {
    std::string error;
    std::optional<json> document = engine::ParseJson(text, &error);
    EXPECT_TRUE(document.has_value()) << error;
    return document.value_or(json());
}

// A failed write is recorded as a test failure and returned as an empty text, which lets the
// calling test carry on to its own comparison.
std::string Text(const CarsData& data) {
    std::string error;
    std::optional<std::string> text = ToSaveText(data, &error);
    EXPECT_TRUE(text.has_value()) << error;
    return text.value_or("");
}

std::string Text(const ProgressData& data) {
    std::string error;
    std::optional<std::string> text = ToSaveText(data, &error);
    EXPECT_TRUE(text.has_value()) << error;
    return text.value_or("");
}

TEST(SaveText, NewGameMatchesTheGoldenFilesByteForByte) {
    // The golden files are typed in from the tables by make_golden.py, not
    // produced by this code.
    const std::string cars = ReadFile(GoldenPath("CarData.json"));
    const std::string progress = ReadFile(GoldenPath("ProgressData.json"));
    // The lower bounds stop the test on a golden file that is absent or cut short, before the
    // comparisons report a misleading difference.
    ASSERT_GT(cars.size(), 200000u);
    ASSERT_GT(progress.size(), 20000u);
    // EXPECT_TRUE around == keeps a mismatch down to the short message; EXPECT_EQ would print both
    // texts, over 200000 characters each.
    EXPECT_TRUE(Text(CarsData()) == cars) << "CarData.json differs from the built-in catalogue";
    EXPECT_TRUE(Text(ProgressData()) == progress)
        << "ProgressData.json differs from the built-in career";
}

TEST(SaveText, AFloatThatCannotBeWrittenFailsTheWholeFile) {
    ProgressData progress;
    // JSON has no number for NaN. One such value deep inside the data is enough for ToSaveText to
    // return no text at all and to fill in the error.
    progress.chapterBosses[1][0].HorsePower[1] = std::nanf("");
    std::string error;
    EXPECT_FALSE(ToSaveText(progress, &error).has_value());
    EXPECT_FALSE(error.empty());
}

TEST(SaveMerge, ChangedStateRoundTripsThroughTheText) {
    CarsData cars;
    cars.FindById("Golf")->CarStatus = ZK_CarTemplate::Status::Bought;
    cars.FindById("M3")->CarStatus = ZK_CarTemplate::Status::Bought;
    cars.FindById("M3")->FindPart(Type::Nitro)->upgradeLevel = 4;
    // New parts stand at level -1, so 0 is a real change that has to survive and must not be taken
    // for "nothing saved".
    cars.FindById("Inverto")->FindPart(Type::Body)->upgradeLevel = 0;
    cars.FindById("Inverto")->FindPart(Type::Body)->upgradePrices[2] = 1;
    ProgressData progress;
    progress.chapterEnemies[1][7].Defeated = true;
    // Two wins are in range for an unbeaten boss that needs three. The boss below needs two and
    // has two, which is accepted because Defeated is set along with it.
    progress.chapterBosses[2][2].Wins = 2;
    progress.chapterBosses[0][0].Wins = 2;
    progress.chapterBosses[0][0].Defeated = true;

    // Fresh objects hold the built-in state, so any change found in them after the merge must have
    // come through the text.
    CarsData carsAgain;
    ProgressData progressAgain;
    EXPECT_TRUE(MergeSavedCars(Parse(Text(cars)), carsAgain).empty());
    EXPECT_TRUE(MergeSavedProgress(Parse(Text(progress)), progressAgain).empty());
    // Comparing the written texts covers all saved fields at once, not just the ones changed
    // above.
    EXPECT_EQ(Text(carsAgain), Text(cars));
    EXPECT_EQ(Text(progressAgain), Text(progress));
}

TEST(SaveMerge, CarsMatchByNameInAnyOrderAndTheSavedPartsListRules) {
    json document = Parse(ReadFile(GoldenPath("CarData.json")));
    json& saved = document["cars"];
    // Reversing the list puts each car at an index that differs from its catalogue position, so a
    // merge that matched by index would give cars the wrong parts.
    std::reverse(saved.begin(), saved.end());
    for (json& car : saved) {
        car["CarStatus"] = "Bought";
        car["Price"] = 1;            // not restored
        car["EngineValue"] = 9999;   // not restored
        car["Unknown"] = {1, 2, 3};  // ignored
        for (json& part : car["parts"]) part["upgradePrices"] = {1, 2, 3, 4, 5};
    }
    saved[0]["parts"][2]["upgradeLevel"] = 3;  // first saved = last catalogue car
    // Valid in another order: kept as saved.
    std::swap(saved[1]["parts"][0], saved[1]["parts"][6]);
    // The added car is a copy of a valid one whose name merely begins like a catalogue name. It
    // has to be skipped without being reported as a problem.
    saved.push_back(saved[2]);
    saved.back()["CarName"] = "Maibatsu Eclipse II";  // not in the catalogue

    CarsData cars;
    EXPECT_TRUE(MergeSavedCars(document, cars).empty());
    // An unmerged catalogue supplies the expected Price and EngineValue, which must not have
    // become 1 and 9999.
    const CarsData builtIn;
    for (std::size_t i = 0; i < cars.cars.size(); ++i) {
        const ZK_CarTemplate& car = *cars.cars[i];
        EXPECT_EQ(car.CarStatus, ZK_CarTemplate::Status::Bought) << car.Id();
        EXPECT_EQ(car.Price, builtIn.cars[i]->Price);
        EXPECT_EQ(car.EngineValue, builtIn.cars[i]->EngineValue);
        for (const CarPart& part : car.parts) {
            // Upgrade prices, unlike the car's own Price, are restored from the save.
            EXPECT_EQ(part.upgradePrices, (CarPart::LevelValues{1, 2, 3, 4, 5}));
        }
    }
    // After the reversal saved[0] is this car and saved[1] is the GT, so the level set on saved[0]
    // has to turn up here.
    EXPECT_EQ(cars.FindById("Camaro 2018")->parts[2].upgradeLevel, 3);
    // The merged list follows the order of the saved parts: Body and Wheels stay swapped and are
    // not sorted back to the built-in order.
    EXPECT_EQ(cars.FindById("GT")->parts[0].partType, Type::Body);
    EXPECT_EQ(cars.FindById("GT")->parts[6].partType, Type::Wheels);
}

TEST(SaveMerge, TheCarsKeepTheirPartObjects) {
    CarsData cars;
    // The pointer is taken before the merge and read after it. Reading level 2 through it shows
    // that the merge wrote into the existing part; a replaced list would leave the pointer stale.
    CarPart* nitro = cars.FindById("Eclipse")->FindPart(Type::Nitro);
    json document = Parse(Text(cars));
    document["cars"][0]["parts"][1]["upgradeLevel"] = 2;
    EXPECT_TRUE(MergeSavedCars(document, cars).empty());
    EXPECT_EQ(nitro->upgradeLevel, 2);
}

// One row of the damage table. damage receives the saved "cars" array after the shared changes
// were made, and check receives the catalogue after the merge. name labels failures and also picks
// out the one case that reports no problem.
struct CarsCase {
    const char* name;
    std::function<void(json& cars)> damage;
    std::function<void(const CarsData& merged)> check;
};

// Damage is contained at the smallest unit that can be judged. A bad value inside a part resets
// that whole part to built-in data, a bad status resets the status alone, and a car that cannot be
// identified keeps all its built-in data. Other parts and other cars keep what was saved.
TEST(SaveMerge, DamagedCarsKeepWhatIsValidAndTakeTheRestFromBuiltInData) {
    // Every case also sets car 0 Bought and its Wheels to level 2 and car 1
    // Bought, so it shows what was kept next to what was refused.
    const CarsCase cases[] = {
        {"level above 4", [](json& c) { c[0]["parts"][3]["upgradeLevel"] = 5; },
         [](const CarsData& m) { EXPECT_EQ(m.cars[0]->parts[3].upgradeLevel, -1); }},
        {"level below -1", [](json& c) { c[0]["parts"][3]["upgradeLevel"] = -2; },
         [](const CarsData& m) { EXPECT_EQ(m.cars[0]->parts[3].upgradeLevel, -1); }},
        {"level as a float", [](json& c) { c[0]["parts"][3]["upgradeLevel"] = 2.0; },
         [](const CarsData& m) { EXPECT_EQ(m.cars[0]->parts[3].upgradeLevel, -1); }},
        {"level as text", [](json& c) { c[0]["parts"][3]["upgradeLevel"] = "3"; },
         [](const CarsData& m) { EXPECT_EQ(m.cars[0]->parts[3].upgradeLevel, -1); }},
        {"four prices",
         [](json& c) {
             // Level 1 is valid in itself, but a price list with fewer than five entries refuses
             // the whole part, so the level returns to -1 and the first price to 8625.
             c[0]["parts"][3]["upgradeLevel"] = 1;
             c[0]["parts"][3]["upgradePrices"] = {1, 2, 3, 4};
         },
         [](const CarsData& m) {
             EXPECT_EQ(m.cars[0]->parts[3].upgradeLevel, -1);
             EXPECT_EQ(m.cars[0]->parts[3].upgradePrices[0], 8625);
         }},
        {"huge numbers",
         [](json& c) {
             // 2^32 cut to 32 bits would become 0 and pass for a real price. The next value is one
             // below the 32-bit minimum, and 1e40 is above the largest float.
             c[0]["parts"][1]["upgradePrices"][0] = 4294967296LL;
             c[0]["parts"][2]["weightImprovment"][4] = -2147483649LL;
             c[0]["parts"][5]["enginePowerImprovment"][1] = 1e40;
             // Parsed from text so that 2^64 - 1 arrives as an unsigned 64-bit number, just as it
             // would from a file; it does not fit a signed one.
             c[0]["parts"][6]["upgradePrices"][2] = json::parse("18446744073709551615");
         },
         [](const CarsData& m) {
             // Whole parts are compared, so a single bad entry must bring back all the other
             // fields too. Part 0 is left out because the shared setup raised its level to 2.
             for (int p : {1, 2, 5, 6})
                 EXPECT_EQ(m.cars[0]->parts[p], CarsData::BuiltInParts(1)[p]);
         }},
        {"wrong element types",
         [](json& c) {
             c[0]["parts"][1]["upgradePrices"][0] = true;
             c[0]["parts"][2]["upgradePrices"][0] = nullptr;
             c[0]["parts"][3]["upgradePrices"] = "8625";
             // A plain number stands where a part object belongs, so not even its type can be read
             // and the built-in part has to fill the gap.
             c[0]["parts"][4] = 7;
         },
         [](const CarsData& m) {
             for (int p : {1, 2, 3, 4})
                 EXPECT_EQ(m.cars[0]->parts[p], CarsData::BuiltInParts(1)[p]);
         }},
        {"a part type missing", [](json& c) { c[0]["parts"].erase(5); },
         [](const CarsData& m) {
             ASSERT_EQ(m.cars[0]->parts.size(), 7u);
             // Erasing entry 5 moves the saved Body up to index 5. Finding the built-in part of
             // the missing type there shows that it went back to its own place.
             EXPECT_EQ(m.cars[0]->parts[5], CarsData::BuiltInParts(1)[5]);
         }},
        {"a part type twice",
         [](json& c) {
             // The copy makes a second Wheels part and at the same time removes the Body entry.
             c[0]["parts"][6] = c[0]["parts"][0];
             // Level 4 marks the duplicate: had the later entry won, Wheels would show 4 instead
             // of 2.
             c[0]["parts"][6]["upgradeLevel"] = 4;
         },
         [](const CarsData& m) {
             ASSERT_EQ(m.cars[0]->parts.size(), 7u);
             EXPECT_EQ(m.cars[0]->parts[0].upgradeLevel, 2) << "the first one counts";
             // The duplicate is dropped and the type that went missing with it is filled in from
             // built-in data.
             EXPECT_EQ(m.cars[0]->parts[6].partType, Type::Body);
         }},
        {"an unknown part type", [](json& c) { c[0]["parts"][6]["partType"] = "Spoiler"; },
         [](const CarsData& m) { EXPECT_EQ(m.cars[0]->parts[6].partType, Type::Body); }},
        {"eight parts", [](json& c) { c[0]["parts"].push_back(c[0]["parts"][2]); },
         [](const CarsData& m) { EXPECT_EQ(m.cars[0]->parts.size(), 7u); }},
        {"parts not a list", [](json& c) { c[0]["parts"] = json::object(); },
         [](const CarsData& m) {
             // With no list to read, the level 2 from the shared setup is lost, while the status
             // beside it is still accepted.
             EXPECT_EQ(m.cars[0]->parts[0].upgradeLevel, -1);
             EXPECT_EQ(m.cars[0]->CarStatus, ZK_CarTemplate::Status::Bought);
         }},
        {"an unknown status", [](json& c) { c[0]["CarStatus"] = "Sold"; },
         [](const CarsData& m) {
             // The reverse of the case above: the status falls back and the parts are kept.
             EXPECT_EQ(m.cars[0]->CarStatus, ZK_CarTemplate::Status::Avaible);
             EXPECT_EQ(m.cars[0]->parts[0].upgradeLevel, 2);
         }},
        {"a status as its number", [](json& c) { c[0]["CarStatus"] = 1; },
         [](const CarsData& m) {
             // A status is accepted by its name, not by a number, so the saved 1 is refused.
             EXPECT_EQ(m.cars[0]->CarStatus, ZK_CarTemplate::Status::Avaible);
         }},
        {"a car without a name", [](json& c) { c[0].erase("CarName"); },
         [](const CarsData& m) { EXPECT_EQ(m.cars[0]->parts[0].upgradeLevel, -1); }},
        {"a car that is not an object", [](json& c) { c[0] = "Maibatsu Eclipse"; },
         [](const CarsData& m) { EXPECT_EQ(m.cars[0]->parts[0].upgradeLevel, -1); }},
        {"a NUL inside a name",
         [](json& c) { c[0]["CarName"] = std::string("Maibatsu\0Eclipse", 16); },
         [](const CarsData& m) { EXPECT_EQ(m.cars[0]->parts[0].upgradeLevel, -1); }},
    };
    const json golden = Parse(ReadFile(GoldenPath("CarData.json")));
    for (const CarsCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case damages its own copy, so damage does not add up from one case to the next.
        json document = golden;
        json& cars = document["cars"];
        cars[0]["CarStatus"] = "Bought";
        cars[0]["parts"][0]["upgradeLevel"] = 2;
        cars[1]["CarStatus"] = "Bought";
        // Runs after the shared changes, so a case can overwrite them, as the status cases do with
        // Bought.
        c.damage(cars);
        CarsData merged;
        const SaveProblems problems = MergeSavedCars(document, merged);
        // The 16 characters include the NUL, so this is just a name that the catalogue does not
        // have, and unknown cars are skipped without a problem. The check after the merge still
        // matters: a comparison that ignored or stopped at the NUL could match the wrong car.
        if (c.name != std::string("a NUL inside a name")) {
            EXPECT_FALSE(problems.empty());
            EXPECT_FALSE(DescribeProblems(problems).empty());
        }
        c.check(merged);
        // Car 1 is not touched by the damage, so this shows that trouble in car 0 does not stop
        // the rest of the list from being merged.
        EXPECT_EQ(merged.cars[1]->CarStatus, ZK_CarTemplate::Status::Bought);
        for (const auto& car : merged.cars) {
            // Holds after each case, whatever was damaged: seven parts per car, with levels from
            // -1, not upgraded, to 4, the last of five entries.
            ASSERT_EQ(car->parts.size(), 7u);
            for (const CarPart& part : car->parts) {
                EXPECT_GE(part.upgradeLevel, -1);
                EXPECT_LE(part.upgradeLevel, 4);
            }
        }
    }
}

// Entries past the fifth belong to no level; refusing them used to reset the
// part and take the player's bought level away.
TEST(SaveMerge, LevelArraysLongerThanFiveKeepTheBoughtLevel) {
    json document = Parse(ReadFile(GoldenPath("CarData.json")));
    json& part = document["cars"][0]["parts"][4];
    part["upgradeLevel"] = 3;
    part["gearBoxImprovment"] = {1, 2, 3, 4, 5, 6};
    // The entries after the fifth are not numbers at all, yet no problem may be reported, so the
    // merge must not look at them. Lists that are too short are treated differently: four prices
    // refuse the part.
    part["upgradePrices"] = {10, 20, 30, 40, 50, "not a price", nullptr};
    CarsData merged;
    EXPECT_TRUE(MergeSavedCars(document, merged).empty());
    const CarPart& kept = merged.cars[0]->parts[4];
    EXPECT_EQ(kept.upgradeLevel, 3);
    EXPECT_EQ(kept.gearBoxImprovment, (CarPart::LevelValues{1, 2, 3, 4, 5}));
    EXPECT_EQ(kept.upgradePrices, (CarPart::LevelValues{10, 20, 30, 40, 50}));
}

// Each text is merged both as a car file and as a progress file. Both merges must report a
// problem, and writing the untouched objects must still give the golden files byte for byte, which
// would expose even a partly applied merge.
TEST(SaveMerge, DocumentsOfTheWrongShapeChangeNothing) {
    for (const char* text : {"[]", "{}", "{\"cars\": {}}", "{\"cars\": 3}", "null", "\"cars\"",
                             "{\"chapterEnemies\": [[]], \"chapterBosses\": 1}"}) {
        SCOPED_TRACE(text);
        CarsData cars;
        ProgressData progress;
        EXPECT_FALSE(MergeSavedCars(Parse(text), cars).empty());
        EXPECT_FALSE(MergeSavedProgress(Parse(text), progress).empty());
        EXPECT_EQ(Text(cars), ReadFile(GoldenPath("CarData.json")));
        EXPECT_EQ(Text(progress), ReadFile(GoldenPath("ProgressData.json")));
    }
}

TEST(SaveMerge, OnlyDefeatedAndWinsComeBackFromTheProgressFile) {
    json document = Parse(ReadFile(GoldenPath("ProgressData.json")));
    json& enemy = document["chapterEnemies"][1][4];
    enemy["Defeated"] = true;
    // These three values differ from the built-in ones but are simply not read, so they neither
    // change the career nor count as problems.
    enemy["Reward"] = 1;
    enemy["HorsePower"] = 1.0;
    enemy["Ranking"] = 1;
    json& boss = document["chapterBosses"][2][1];
    boss["Wins"] = 1;
    boss["Rewards"] = {1, 2, 3, 4};
    boss["WinsToDefeat"] = 9;
    document["chapterEnemies"][0].push_back(document["chapterEnemies"][0][0]);
    document["chapterEnemies"][0].back()["Id"] = 26;      // no such enemy: ignored
    document["chapterEnemies"].push_back(json::array());  // a fourth chapter: ignored

    ProgressData progress;
    EXPECT_TRUE(MergeSavedProgress(document, progress).empty());
    const ProgressData::Enemy& e = progress.chapterEnemies[1][4];
    EXPECT_TRUE(e.Defeated);
    EXPECT_EQ(e.Reward, 14500);
    EXPECT_EQ(e.HorsePower, 270.0f);
    EXPECT_EQ(e.Ranking, 21);
    const ProgressData::Boss& b = progress.chapterBosses[2][1];
    EXPECT_EQ(b.Wins, 1);
    // The goal stays at the built-in 2 although the file says 9, so a save cannot move the limit
    // that its own win count is held to.
    EXPECT_EQ(b.WinsToDefeat, 2);
    EXPECT_EQ(b.Rewards.size(), 2u);
    EXPECT_FALSE(progress.chapterEnemies[0][0].Defeated);
}

// Works like CarsCase, except that damage receives the whole document, since enemies and bosses
// sit in two separate lists.
struct ProgressCase {
    const char* name;
    std::function<void(json& document)> damage;
    std::function<void(const ProgressData& merged)> check;
};

TEST(SaveMerge, DamagedProgressKeepsWhatIsValid) {
    // Every case also marks enemy 1 of chapter 0 defeated and gives boss 1 of
    // chapter 1 one win.
    const ProgressCase cases[] = {
        {"two chapter lists",
         [](json& d) {
             // Chapter 2 is gone from both lists. That is a problem to report, but the chapters
             // still present are merged.
             d["chapterEnemies"].erase(2);
             d["chapterBosses"].erase(2);
         },
         [](const ProgressData& m) { EXPECT_TRUE(m.chapterEnemies[0][0].Defeated); }},
        {"no chapter lists",
         [](json& d) {
             d["chapterEnemies"] = json::array();
             d["chapterBosses"] = json::array();
         },
         [](const ProgressData& m) { EXPECT_FALSE(m.chapterEnemies[0][0].Defeated); }},
        {"wins at the end of the lists of an unbeaten boss",
         [](json& d) { d["chapterBosses"][0][2]["Wins"] = 3; },
         [](const ProgressData& m) { EXPECT_EQ(m.chapterBosses[0][2].Wins, 0); }},
        {"wins beyond the goal of a beaten boss",
         [](json& d) {
             // This boss needs two wins, so three is too many even for a beaten one. Wins returns
             // to 0 while Defeated is kept: the two fields are judged separately.
             d["chapterBosses"][0][0]["Wins"] = 3;
             d["chapterBosses"][0][0]["Defeated"] = true;
         },
         [](const ProgressData& m) {
             EXPECT_EQ(m.chapterBosses[0][0].Wins, 0);
             EXPECT_TRUE(m.chapterBosses[0][0].Defeated);
         }},
        {"negative wins", [](json& d) { d["chapterBosses"][2][0]["Wins"] = -1; },
         [](const ProgressData& m) { EXPECT_EQ(m.chapterBosses[2][0].Wins, 0); }},
        {"huge wins", [](json& d) { d["chapterBosses"][2][0]["Wins"] = 1e300; },
         [](const ProgressData& m) { EXPECT_EQ(m.chapterBosses[2][0].Wins, 0); }},
        {"defeated as text", [](json& d) { d["chapterEnemies"][2][3]["Defeated"] = "true"; },
         [](const ProgressData& m) { EXPECT_FALSE(m.chapterEnemies[2][3].Defeated); }},
        {"an id as text", [](json& d) { d["chapterEnemies"][2][3]["Id"] = "4"; },
         [](const ProgressData& m) { EXPECT_FALSE(m.chapterEnemies[2][3].Defeated); }},
        {"a chapter that is not a list",
         [](json& d) {
             // A braced pair with a text first makes a json object, so the chapter has a plausible
             // entry in it but is not a list.
             d["chapterBosses"][2] = {{"Id", 1}};
         },
         [](const ProgressData& m) { EXPECT_EQ(m.chapterBosses[2][0].Wins, 0); }},
        {"an enemy that is not an object", [](json& d) { d["chapterEnemies"][1][0] = 5; },
         [](const ProgressData& m) { EXPECT_FALSE(m.chapterEnemies[1][0].Defeated); }},
    };
    const json golden = Parse(ReadFile(GoldenPath("ProgressData.json")));
    for (const ProgressCase& c : cases) {
        SCOPED_TRACE(c.name);
        json document = golden;
        document["chapterEnemies"][0][0]["Defeated"] = true;
        document["chapterBosses"][1][0]["Wins"] = 1;
        c.damage(document);
        ProgressData merged;
        EXPECT_FALSE(MergeSavedProgress(document, merged).empty());
        c.check(merged);
        // The conditions look at the damaged document. Where a case removed the lists, the shared
        // changes went with them and there is nothing left to expect.
        if (!document["chapterEnemies"].empty()) {
            EXPECT_TRUE(merged.chapterEnemies[0][0].Defeated);
        }
        if (document["chapterBosses"].size() > 1) {
            EXPECT_EQ(merged.chapterBosses[1][0].Wins, 1);
        }
        // Whatever the file said, every boss still to be raced has its entries.
        for (const auto& chapter : merged.chapterBosses) {
            for (const auto& boss : chapter) {
                // Wins serves as the index of the next race, so it must stay below the list sizes.
                // A beaten boss is skipped because its count may equal the size, such as 3 wins
                // with 3 entries.
                if (boss.Defeated) continue;
                EXPECT_LT(static_cast<std::size_t>(boss.Wins), boss.HorsePower.size());
                EXPECT_LT(static_cast<std::size_t>(boss.Wins), boss.Rewards.size());
            }
        }
    }
}

// The counterpart of the refused case with the same boss and the same 3 wins: the Defeated flag
// alone makes the count acceptable.
TEST(SaveMerge, ABeatenBossMayHoldItsFinalWinCount) {
    json document = Parse(ReadFile(GoldenPath("ProgressData.json")));
    document["chapterBosses"][0][2]["Wins"] = 3;
    document["chapterBosses"][0][2]["Defeated"] = true;
    ProgressData progress;
    EXPECT_TRUE(MergeSavedProgress(document, progress).empty());
    EXPECT_EQ(progress.chapterBosses[0][2].Wins, 3);
    EXPECT_TRUE(progress.chapterBosses[0][2].Defeated);
}

}  // namespace
