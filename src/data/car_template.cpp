/*
 * Holds a car's basic figures beside its current ones and derives the current from the basic and
 * the upgrade levels of its parts. Construction only copies the basic figures across, so
 * UpdateCarStats has to run before upgrades count, and again after a part's level changes. The
 * status texts are converted both ways at the end.
 */
#include "data/car_template.h"

#include <utility>

namespace {

// Adds as unsigned because signed overflow is undefined: 2147483647 + 1 wraps to -2147483648.
std::int32_t WrappingAdd(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

std::int32_t WrappingSub(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

}  // namespace

// Levels already present in the parts are not applied here; the current figures start equal to the
// basic ones.
ZK_CarTemplate::ZK_CarTemplate(std::string Id, std::int32_t Index, std::string carName,
                               Status carStatus, std::int32_t tier, std::int32_t price,
                               std::int32_t basicEngineValue, std::int32_t maxEngineValue,
                               std::int32_t basicGearBoxValue, std::int32_t maxGearBoxValue,
                               std::int32_t basicWeightValue, std::int32_t maxWeightValue,
                               std::vector<CarPart> parts_, std::int32_t fakeWeight)
    : _Id(std::move(Id)),
      _Index(Index),
      CarName(std::move(carName)),
      CarStatus(carStatus),
      Tier(tier),
      Price(price),
      BasicEngineValue(basicEngineValue),
      EngineValue(basicEngineValue),
      MaxEngineValue(maxEngineValue),
      BasicGearBoxValue(basicGearBoxValue),
      GearBoxValue(basicGearBoxValue),
      MaxGearBoxValue(maxGearBoxValue),
      BasicWeightValue(basicWeightValue),
      WeightValue(basicWeightValue),
      MaxWeightValue(maxWeightValue),
      parts(std::move(parts_)),
      FakeWeight(fakeWeight),
      BasicFakeWeight(fakeWeight) {}

ZK_CarTemplate::ZK_CarTemplate(std::string Id, std::int32_t Index, std::string carName,
                               Status carStatus, std::int32_t tier, std::int32_t price,
                               std::int32_t basicEngineValue, std::int32_t maxEngineValue,
                               std::int32_t basicGearBoxValue, std::int32_t maxGearBoxValue,
                               std::int32_t basicWeightValue, std::int32_t maxWeightValue,
                               std::vector<CarPart> parts_)
    : ZK_CarTemplate(std::move(Id), Index, std::move(carName), carStatus, tier, price,
                     basicEngineValue, maxEngineValue, basicGearBoxValue, maxGearBoxValue,
                     basicWeightValue, maxWeightValue, std::move(parts_), kDefaultFakeWeight) {}

// Starting over from the basic figures makes repeated calls give the same result instead of
// stacking the upgrades.
void ZK_CarTemplate::UpdateCarStats() {
    EngineValue = BasicEngineValue;
    GearBoxValue = BasicGearBoxValue;
    WeightValue = BasicWeightValue;
    FakeWeight = BasicFakeWeight;
    for (const CarPart& part : parts) {
        // kNoLevel is -1: a part not yet upgraded adds nothing, not even its entry 0.
        if (part.upgradeLevel < 0) continue;
        // The arrays hold five levels; a level beyond them adds nothing more.
        const int last =
            part.upgradeLevel < CarPart::kMaxLevel ? part.upgradeLevel : CarPart::kMaxLevel;
        // Levels add up: at level 2 entries 0, 1 and 2 all count, so weight steps of 10, 20 and 30
        // take a basic 1000 down to 940.
        for (int i = 0; i <= last; ++i) {
            EngineValue = WrappingAdd(EngineValue, part.enginePowerImprovment[i]);
            GearBoxValue = WrappingAdd(GearBoxValue, part.gearBoxImprovment[i]);
            WeightValue = WrappingSub(WeightValue, part.weightImprovment[i]);
            FakeWeight = WrappingSub(FakeWeight, part.weightImprovment[i]);
        }
    }
}

// Gives the first part of that type, or null. The pointer leads into the parts vector, so adding
// or removing parts can invalidate it.
CarPart* ZK_CarTemplate::FindPart(CarPart::PartType type) {
    for (CarPart& part : parts) {
        if (part.partType == type) return &part;
    }
    return nullptr;
}

const CarPart* ZK_CarTemplate::FindPart(CarPart::PartType type) const {
    for (const CarPart& part : parts) {
        if (part.partType == type) return &part;
    }
    return nullptr;
}

// The spelling "Avaible" must stay the same here and in ParseStatus, or a written status would not
// parse back.
std::string_view ZK_CarTemplate::StatusName(Status status) {
    switch (status) {
        case Status::Avaible:
            return "Avaible";
        case Status::Bought:
            return "Bought";
    }
    return {};
}

std::optional<ZK_CarTemplate::Status> ZK_CarTemplate::ParseStatus(std::string_view name) {
    if (name == "Avaible") return Status::Avaible;
    if (name == "Bought") return Status::Bought;
    return std::nullopt;
}
