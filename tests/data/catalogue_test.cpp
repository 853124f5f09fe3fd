/*
 * Pins down the car catalogue that a new `CarsData` builds: its order, names, price and
 * improvement tables, and the stats `UpdateCarStats` derives from the level of each part. The
 * tests change levels or tables on their own `CarsData`, so no test sees another's edits. A part's
 * level is the index of its last bought step, with -1 for none, and stats are worked out from the
 * `Basic` values each time.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>

#include "data/cars_data.h"
#include "data/game_config.h"

namespace {

using Type = CarPart::PartType;

// Position decides tier and index: entry 14 must be tier 2, index 4. Parts lie in the order of
// their enumerators, which lets other code and tests reach them by number.
TEST(Catalogue, NewCatalogueIsThirtyUnownedCarsAtBaseValues) {
    CarsData data;
    ASSERT_EQ(data.cars.size(), 30u);
    std::set<std::string> ids;
    for (std::size_t i = 0; i < data.cars.size(); ++i) {
        const ZK_CarTemplate& car = *data.cars[i];
        SCOPED_TRACE(car.Id());
        // `second` is false when the id was already in the set.
        EXPECT_TRUE(ids.insert(car.Id()).second) << "ids are the dictionary keys of player data";
        EXPECT_EQ(car.Tier, static_cast<int>(i / 10) + 1);
        EXPECT_EQ(car.Index(), static_cast<int>(i % 10));
        EXPECT_EQ(car.CarStatus, ZK_CarTemplate::Status::Avaible);
        EXPECT_EQ(car.EngineValue, car.BasicEngineValue);
        EXPECT_EQ(car.GearBoxValue, car.BasicGearBoxValue);
        EXPECT_EQ(car.WeightValue, car.BasicWeightValue);
        EXPECT_EQ(car.FakeWeight, car.BasicFakeWeight);
        ASSERT_EQ(car.parts.size(), 7u);
        for (int p = 0; p < 7; ++p) {
            EXPECT_EQ(car.parts[p].partType, static_cast<Type>(p));
            EXPECT_EQ(car.parts[p].upgradeLevel, -1);
        }
    }
    // The starting car is looked up by id, so that id must exist in the catalogue.
    EXPECT_NE(data.FindById(ZK_GameConfig::DEFAULT_CAR_ID), nullptr);
}

// The space at the end of some names belongs to the name; trimming it would break lookups by name.
TEST(Catalogue, NamesAreKeptLetterForLetter) {
    CarsData data;
    EXPECT_EQ(data.FindById("Inverto")->CarName, "Cheval Inverto ");
    // The letter Ü in UTF-8. The literal is split because the `b` and `e` that follow are hex
    // digits and would be read as part of the escape.
    EXPECT_EQ(data.FindById("M2")->CarName,
              "\xc3\x9c"
              "bermacht M2");
    EXPECT_EQ(data.FindById("M3")->CarName,
              "\xc3\x9c"
              "bermacht M3");
    EXPECT_EQ(data.FindByName("Cheval Inverto"), nullptr) << "the match is exact";
    EXPECT_EQ(data.FindByName("Cheval Inverto ")->Id(), "Inverto");
}

TEST(Catalogue, TierPriceRowsAndImprovementTables) {
    CarsData data;
    // One row per tier, used by all seven parts of a car; tier 2 reads `prices[1]`.
    const CarPart::LevelValues prices[3] = {{8625, 10525, 12136, 16428, 21235},
                                            {12625, 18525, 24136, 32428, 41235},
                                            {16625, 20525, 28136, 36428, 48235}};
    const CarPart::LevelValues gearboxEngine{3, 4, 4, 6, 6};
    for (const auto& car : data.cars) {
        for (const CarPart& part : car->parts) {
            EXPECT_EQ(part.upgradePrices, prices[car->Tier - 1]) << car->Id();
        }
        EXPECT_EQ(car->FindPart(Type::Gearbox)->enginePowerImprovment, gearboxEngine);
    }
}

// Wheels at level 0 count their first entry, the engine at level 1 its first two. The update runs
// twice because a version that added to the current values would count them again.
TEST(Catalogue, UpdateCarStatsWorkedExample) {
    CarsData data;
    ZK_CarTemplate& eclipse = *data.FindById("Eclipse");
    eclipse.FindPart(Type::Engine)->upgradeLevel = 1;
    eclipse.FindPart(Type::Wheels)->upgradeLevel = 0;
    eclipse.UpdateCarStats();
    eclipse.UpdateCarStats();
    EXPECT_EQ(eclipse.EngineValue, 91);
    EXPECT_EQ(eclipse.GearBoxValue, 205);
    EXPECT_EQ(eclipse.WeightValue, 2398);
    EXPECT_EQ(eclipse.FakeWeight, 1398);
}

// Level 4 is the last of the five steps. The gearbox supplies 3 + 4 + 4 + 6 + 6 = 23 of the 167
// added to the engine value; weight and fake weight drop by the same 53.
TEST(Catalogue, EveryPartAtTopLevelAddsAllFiveEntries) {
    CarsData data;
    for (const auto& car : data.cars) {
        for (CarPart& part : car->parts) part.upgradeLevel = 4;
        car->UpdateCarStats();
        EXPECT_EQ(car->EngineValue, car->BasicEngineValue + 167) << car->Id();
        EXPECT_EQ(car->GearBoxValue, car->BasicGearBoxValue + 46);
        EXPECT_EQ(car->WeightValue, car->BasicWeightValue - 53);
        EXPECT_EQ(car->FakeWeight, car->BasicFakeWeight - 53);

        // Going back to -1 must give the base values again, which fails if anything is left over
        // from the earlier update.
        for (CarPart& part : car->parts) part.upgradeLevel = -1;
        car->UpdateCarStats();
        EXPECT_EQ(car->EngineValue, car->BasicEngineValue);
        EXPECT_EQ(car->WeightValue, car->BasicWeightValue);
    }
}

// Edits one car's levels and tables, then checks that no other car changed with it.
TEST(Catalogue, CarsShareNoPartsOrArrays) {
    CarsData data;
    ZK_CarTemplate& golf = *data.FindById("Golf");
    golf.parts[3].upgradeLevel = 2;
    golf.parts[3].upgradePrices[0] = 1;
    golf.parts[3].enginePowerImprovment[0] = 100;
    golf.UpdateCarStats();
    for (const auto& car : data.cars) {
        if (car.get() == &golf) continue;
        EXPECT_EQ(car->parts[3].upgradeLevel, -1) << car->Id();
        // The first price of each tier's row: 8625, 12625 and 16625.
        EXPECT_EQ(car->parts[3].upgradePrices[0], 8625 + (car->Tier - 1) * 4000);
        EXPECT_EQ(car->parts[3].enginePowerImprovment[0], 5);
    }
    // A catalogue made after the edit still has the old number, so the edit did not reach a table
    // that new catalogues are filled from.
    EXPECT_EQ(CarsData().FindById("Golf")->parts[3].enginePowerImprovment[0], 5);
}

TEST(Catalogue, UpdateCarStatsNeverOverflowsOrReadsPastTheLevels) {
    CarsData data;
    ZK_CarTemplate& car = *data.cars[0];
    for (CarPart& part : car.parts) {
        part.upgradeLevel = 4;
        part.enginePowerImprovment.fill(INT_MAX);
        part.weightImprovment.fill(INT_MIN);
    }
    // Far past the last step. It must count as all five entries and read nothing beyond them.
    car.parts[0].upgradeLevel = 1000;
    // Wraps as 32-bit integers do; the sanitizer build turns overflow into a failure.
    car.UpdateCarStats();
    // Seven parts with five entries each make 35 additions of `INT_MAX`. Unsigned arithmetic wraps
    // by definition, so the expected value is formed without signed overflow: 35 times `INT_MAX`
    // leaves 2147483613, and a base of 100 would turn that into -2147483583.
    const auto wrapped =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(car.BasicEngineValue) +
                                  35u * static_cast<std::uint32_t>(INT_MAX));
    EXPECT_EQ(car.EngineValue, wrapped);
}

// The order of the names must match the enumerators. Parsing is exact: wrong case, a number as
// text, and the usual spelling of the status `Avaible` all give no value.
TEST(Catalogue, TextNamesOfEnumerations) {
    const char* names[] = {"Wheels", "Nitro", "Exhaust", "Engine", "Gearbox", "Turbo", "Body"};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(CarPart::PartTypeName(static_cast<Type>(i)), names[i]);
        EXPECT_EQ(CarPart::ParsePartType(names[i]), static_cast<Type>(i));
    }
    EXPECT_FALSE(CarPart::ParsePartType("wheels").has_value());
    EXPECT_FALSE(CarPart::ParsePartType("7").has_value());
    EXPECT_EQ(ZK_CarTemplate::ParseStatus("Bought"), ZK_CarTemplate::Status::Bought);
    EXPECT_FALSE(ZK_CarTemplate::ParseStatus("Available").has_value());
}

}  // namespace
