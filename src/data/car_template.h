#pragma once
// One car of the catalogue: base, current and bar-scale values of engine,
// gearbox and weight, its seven parts and whether the player owns it. The
// catalogue owns every record; everything else keeps pointers to it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/car_part.h"

class ZK_CarTemplate {
  public:
    enum class Status : std::int32_t { Avaible = 0, Bought = 1 };

    static constexpr std::int32_t kDefaultFakeWeight = 1500;

    ZK_CarTemplate(std::string Id, std::int32_t Index, std::string carName, Status carStatus,
                   std::int32_t tier, std::int32_t price, std::int32_t basicEngineValue,
                   std::int32_t maxEngineValue, std::int32_t basicGearBoxValue,
                   std::int32_t maxGearBoxValue, std::int32_t basicWeightValue,
                   std::int32_t maxWeightValue, std::vector<CarPart> parts,
                   std::int32_t fakeWeight);
    ZK_CarTemplate(std::string Id, std::int32_t Index, std::string carName, Status carStatus,
                   std::int32_t tier, std::int32_t price, std::int32_t basicEngineValue,
                   std::int32_t maxEngineValue, std::int32_t basicGearBoxValue,
                   std::int32_t maxGearBoxValue, std::int32_t basicWeightValue,
                   std::int32_t maxWeightValue, std::vector<CarPart> parts);

    const std::string& Id() const { return _Id; }
    std::int32_t Index() const { return _Index; }

    // Current values := base values plus every bought level of every part.
    // Depends only on the base values and the levels, so it may run any number
    // of times. Sums wrap as 32-bit integers do rather than overflow, so a
    // save file with absurd improvements cannot cause undefined behaviour.
    void UpdateCarStats();

    // The first part of the given type, or null when the list has none.
    CarPart* FindPart(CarPart::PartType type);
    const CarPart* FindPart(CarPart::PartType type) const;

    static std::string_view StatusName(Status status);
    static std::optional<Status> ParseStatus(std::string_view name);

  private:
    std::string _Id;
    std::int32_t _Index = 0;

  public:
    std::string CarName;
    Status CarStatus = Status::Avaible;
    std::int32_t Tier = 0;
    std::int32_t Price = 0;
    std::int32_t BasicEngineValue = 0;
    std::int32_t EngineValue = 0;
    std::int32_t MaxEngineValue = 0;
    std::int32_t BasicGearBoxValue = 0;
    std::int32_t GearBoxValue = 0;
    std::int32_t MaxGearBoxValue = 0;
    std::int32_t BasicWeightValue = 0;
    std::int32_t WeightValue = 0;
    std::int32_t MaxWeightValue = 0;
    std::vector<CarPart> parts;
    std::int32_t FakeWeight = kDefaultFakeWeight;
    std::int32_t BasicFakeWeight = kDefaultFakeWeight;
};
