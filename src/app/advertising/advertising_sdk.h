#pragma once
// What the game needs of an advertising SDK: initialise, readiness, and
// showing a placement with a result. The game ships one implementation that
// lives inside it (local_ad_provider.h); a real SDK would be another.

#include <cstdint>
#include <functional>
#include <string_view>

enum class ShowResult : std::int32_t { Failed = 0, Skipped = 1, Finished = 2 };

inline constexpr std::string_view kInterstitialPlacement = "video";
inline constexpr std::string_view kRewardedVideoPlacement = "rewardedVideo";

class AdvertisingSdk {
  public:
    using ResultCallback = std::function<void(ShowResult)>;

    virtual ~AdvertisingSdk() = default;
    virtual void Initialize(std::string_view gameId) = 0;
    virtual bool IsInitialized() const = 0;
    virtual bool IsSupported() const = 0;
    virtual bool IsReady(std::string_view placement) const = 0;
    // The callback, when given, is called exactly once for each show.
    virtual void Show(std::string_view placement, ResultCallback onResult = nullptr) = 0;
};
