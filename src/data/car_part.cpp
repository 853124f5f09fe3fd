#include "data/car_part.h"

namespace {

constexpr std::string_view kPartTypeNames[CarPart::kPartTypeCount] = {
    "Wheels", "Nitro", "Exhaust", "Engine", "Gearbox", "Turbo", "Body",
};

}  // namespace

CarPart::CarPart(PartType partType, std::int32_t upgradeLevel, const LevelValues& upgradePrices,
                 const LevelValues& enginePowerImprovment, const LevelValues& gearBoxImprovment,
                 const LevelValues& weightImprovment)
    : partType(partType),
      upgradeLevel(upgradeLevel),
      upgradePrices(upgradePrices),
      enginePowerImprovment(enginePowerImprovment),
      gearBoxImprovment(gearBoxImprovment),
      weightImprovment(weightImprovment) {}

std::string_view CarPart::PartTypeName(PartType type) {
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
