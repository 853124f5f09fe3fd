#pragma once
// One upgradeable part of one car. Every car owns seven of these, one per
// PartType; the workshop raises upgradeLevel one step per purchase.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

class CarPart {
  public:
    enum class PartType : std::int32_t {
        Wheels = 0,
        Nitro = 1,
        Exhaust = 2,
        Engine = 3,
        Gearbox = 4,
        Turbo = 5,
        Body = 6,
    };
    static constexpr int kPartTypeCount = 7;
    static constexpr int kLevelCount = 5;
    static constexpr std::int32_t kNoLevel = -1;
    static constexpr std::int32_t kMaxLevel = kLevelCount - 1;

    // A fixed length keeps every level index in range, whatever a save file held.
    using LevelValues = std::array<std::int32_t, kLevelCount>;

    PartType partType = PartType::Wheels;
    std::int32_t upgradeLevel = kNoLevel;
    LevelValues upgradePrices{};
    LevelValues enginePowerImprovment{};
    LevelValues gearBoxImprovment{};
    LevelValues weightImprovment{};

    CarPart() = default;
    CarPart(PartType partType, std::int32_t upgradeLevel, const LevelValues& upgradePrices,
            const LevelValues& enginePowerImprovment, const LevelValues& gearBoxImprovment,
            const LevelValues& weightImprovment);

    bool operator==(const CarPart&) const = default;

    // The texts written for the part types in the cars save file.
    static std::string_view PartTypeName(PartType type);
    static std::optional<PartType> ParsePartType(std::string_view name);
};
