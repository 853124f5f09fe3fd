/*
 * Constant tables become the new-game catalogue: the constructor builds one heap record per car
 * row and asks BuiltInParts for a fresh part list matching the row's tier. Improvement values are
 * shared by all tiers, while part prices depend on the tier alone. The two finders scan the
 * records in table order and return pointers to records the catalogue still owns.
 */
#include "data/cars_data.h"

#include <cstdint>
#include <iterator>

namespace {

using Levels = CarPart::LevelValues;
using Type = CarPart::PartType;

// Used for a stat the part leaves alone: each of the five levels adds zero.
constexpr Levels kNone{0, 0, 0, 0, 0};

// What one part type adds to each stat, level by level. Bought levels add up rather than replace
// each other: two levels of Nitro give 4 + 6 = 10 engine. A row left out of the table would still
// compile, as a zero-filled last entry.
struct Improvements {
    Type type;
    Levels engine;
    Levels gearBox;
    Levels weight;
};

// The same in every tier.
constexpr Improvements kImprovements[CarPart::kPartTypeCount] = {
    {Type::Wheels, kNone, kNone, {2, 3, 3, 4, 4}},
    {Type::Nitro, {4, 6, 6, 6, 8}, kNone, kNone},
    {Type::Exhaust, {6, 8, 8, 8, 10}, kNone, kNone},
    {Type::Engine, {5, 7, 9, 12, 14}, kNone, kNone},
    {Type::Gearbox, {3, 4, 4, 6, 6}, {3, 5, 5, 5, 6}, kNone},
    {Type::Turbo, {4, 4, 5, 6, 8}, kNone, {2, 2, 3, 4, 4}},
    {Type::Body, kNone, {2, 4, 4, 6, 6}, {3, 3, 4, 4, 8}},
};

// One row per tier, tier 1 first, with one price per level; every part of a car uses the same row.
constexpr Levels kTierPrices[3] = {
    {8625, 10525, 12136, 16428, 21235},
    {12625, 18525, 24136, 32428, 41235},
    {16625, 20525, 28136, 36428, 48235},
};

// Table rows are filled by position, so swapping two integer fields here without reordering the
// table compiles and silently mixes up the stats. The index restarts at 0 in each tier, so it
// identifies a car only together with its tier.
struct CarRow {
    std::int32_t tier;
    std::int32_t index;
    const char* id;
    const char* carName;
    std::int32_t price;
    std::int32_t basicEngine;
    std::int32_t maxEngine;
    std::int32_t basicGearBox;
    std::int32_t maxGearBox;
    std::int32_t basicWeight;
    std::int32_t maxWeight;
    std::int32_t fakeWeight;
};

// "Cheval Inverto " keeps its trailing space: saved state is matched by name.
constexpr CarRow kCars[] = {
    {1, 0, "Eclipse", "Maibatsu Eclipse", 49000, 79, 350, 205, 300, 2400, 2500, 1400},
    {1, 1, "Camaro", "Cheval Camaro", 48500, 193, 350, 100, 300, 2550, 2500, 1650},
    {1, 2, "Chevelle", "Cheval Chevelle", 51500, 211, 350, 85, 300, 2530, 2500, 1580},
    {1, 3, "Inverto", "Cheval Inverto ", 52000, 195, 350, 92, 300, 2450, 2500, 1590},
    {1, 4, "Golf", "BF Golf", 43500, 165, 350, 125, 300, 2500, 2500, 1445},
    {1, 5, "Lancer", "Maibatsu Lancer", 54000, 105, 350, 179, 300, 2400, 2500, 1380},
    {1, 6, "Cooper", "Weeny Cooper", 35000, 135, 350, 143, 300, 2390, 2500, 1350},
    {1, 7, "Dodge", "Cheval Dodge", 49600, 213, 350, 80, 300, 2550, 2500, 1730},
    {1, 8, "RX6", "Coil RX6", 49300, 96, 350, 190, 300, 2430, 2500, 1420},
    {1, 9, "M2", "\u00dcbermacht M2", 52300, 173, 350, 113, 300, 2530, 2500, 1460},
    {2, 0, "Corvette", "Cheval Corvette", 56000, 241, 400, 100, 400, 2600, 3000, 1880},
    {2, 1, "Charger", "Bravado Charger", 56000, 243, 400, 95, 400, 2500, 3000, 1840},
    {2, 2, "Impreza", "Subatsu Impreza", 56000, 100, 400, 232, 400, 2400, 3000, 1230},
    {2, 3, "TT", "Obey TT", 56000, 185, 800, 147, 400, 2450, 3000, 1530},
    {2, 4, "Lancer Evo", "Maibatsu Lancer Evo", 56000, 103, 800, 229, 400, 2400, 3000, 1240},
    {2, 5, "M3", "\u00dcbermacht M3", 56000, 190, 400, 142, 400, 2450, 3000, 1490},
    {2, 6, "Shelby GT", "Vapid Shelby GT", 56000, 230, 400, 108, 400, 2500, 3000, 1730},
    {2, 7, "Mustang", "Vapid Mustang", 56000, 250, 400, 87, 400, 2480, 3000, 1650},
    {2, 8, "Panamera", "Pfister Panamera", 56000, 170, 400, 161, 400, 2400, 3000, 1380},
    {2, 9, "350Z", "Annis 350Z", 56000, 115, 400, 216, 400, 2400, 3000, 1340},
    {3, 0, "Diablo", "Pegassi Diablo", 128000, 400, 400, 138, 400, 1920, 2000, 1450},
    {3, 1, "Veiron", "Tuffade Veiron", 128000, 383, 400, 158, 400, 1940, 2000, 1480},
    {3, 2, "Supra", "Karin Supra", 128000, 200, 400, 333, 400, 1880, 2000, 1390},
    {3, 3, "Skyline", "Annis Skyline", 128000, 207, 400, 325, 400, 1880, 2000, 1370},
    {3, 4, "Corvette C7", "Cheval Corvette C7", 128000, 359, 400, 185, 400, 1960, 2000, 1570},
    {3, 5, "NSX", "Dinka NSX", 128000, 223, 400, 315, 400, 1920, 2000, 1430},
    {3, 6, "Carrera S", "Pfister Carrera S", 128000, 270, 400, 262, 400, 1880, 2000, 1380},
    {3, 7, "911", "Pfister 911", 128000, 283, 400, 255, 400, 1920, 2000, 1425},
    {3, 8, "GT", "Vapid GT", 128000, 379, 400, 165, 400, 1960, 2000, 1520},
    {3, 9, "Camaro 2018", "Cheval Camaro 2018", 128000, 352, 400, 195, 400, 1980, 2000, 1590},
};

}  // namespace

std::vector<CarPart> CarsData::BuiltInParts(std::int32_t tier) {
    // Tier 3 reads row 2, whose first price is 16625. A tier outside 1 to 3, such as 0 or 7, takes
    // the first row, which keeps the access inside the array.
    const Levels& prices = kTierPrices[tier >= 1 && tier <= 3 ? tier - 1 : 0];
    std::vector<CarPart> parts;
    parts.reserve(CarPart::kPartTypeCount);
    for (const Improvements& row : kImprovements) {
        parts.emplace_back(row.type, CarPart::kNoLevel, prices, row.engine, row.gearBox,
                           row.weight);
    }
    return parts;
}

CarsData::CarsData() {
    cars.reserve(std::size(kCars));
    for (const CarRow& row : kCars) {
        // The constructor's order differs from CarRow's: the id comes first and the tier follows
        // the status.
        cars.push_back(std::make_unique<ZK_CarTemplate>(
            row.id, row.index, row.carName, ZK_CarTemplate::Status::Avaible, row.tier, row.price,
            row.basicEngine, row.maxEngine, row.basicGearBox, row.maxGearBox, row.basicWeight,
            row.maxWeight, BuiltInParts(row.tier), row.fakeWeight));
    }
}

// The method is const, yet the caller can change the record through the returned pointer.
ZK_CarTemplate* CarsData::FindById(std::string_view id) const {
    for (const auto& car : cars) {
        if (car->Id() == id) return car.get();
    }
    return nullptr;
}

// Case and spaces count: "Cheval Inverto" without its final space gives null.
ZK_CarTemplate* CarsData::FindByName(std::string_view carName) const {
    for (const auto& car : cars) {
        if (car->CarName == carName) return car.get();
    }
    return nullptr;
}
