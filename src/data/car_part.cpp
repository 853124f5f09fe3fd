/*
 * Builds part records and converts part types to and from their save-file texts through one table,
 * so both directions agree.
 */
#include "data/car_part.h"

namespace {

// Indexed by the enum's value, so the order must follow PartType: Engine is 3, the fourth name.
constexpr std::string_view kPartTypeNames[CarPart::kPartTypeCount] = {
    "Wheels", "Nitro", "Exhaust", "Engine", "Gearbox", "Turbo", "Body",
};

}  // namespace

CarPart::CarPart(PartType partType_, std::int32_t upgradeLevel_, const LevelValues& upgradePrices_,
                 const LevelValues& enginePowerImprovment_, const LevelValues& gearBoxImprovment_,
                 const LevelValues& weightImprovment_)
    : partType(partType_),
      upgradeLevel(upgradeLevel_),
      upgradePrices(upgradePrices_),
      enginePowerImprovment(enginePowerImprovment_),
      gearBoxImprovment(gearBoxImprovment_),
      weightImprovment(weightImprovment_) {}

std::string_view CarPart::PartTypeName(PartType type) {
    // A value cast from outside 0 to 6 gives an empty text instead of reading past the table.
    auto index = static_cast<std::int32_t>(type);
    if (index < 0 || index >= kPartTypeCount) return {};
    return kPartTypeNames[index];
}

std::optional<CarPart::PartType> CarPart::ParsePartType(std::string_view name) {
    for (int i = 0; i < kPartTypeCount; ++i) {
        if (kPartTypeNames[i] == name) return static_cast<PartType>(i);
    }
    return std::nullopt;
}
