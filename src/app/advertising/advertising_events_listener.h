#pragma once
// The interstitial rules: after every race that ends in a win or a loss the
// race counter grows and, when the rules allow (with the fixed settings:
// always), an interstitial is shown. Starting a race shows nothing.

#include <cstdint>
#include <string_view>

#include "app/analytics/game_events_listener.h"
#include "data/preference_keys.h"

namespace tolvek {

struct AdvertisingSettings {
    static constexpr std::int32_t interstitial_from_level = 1;
    static constexpr std::int32_t interstitial_every_x_games = 1;
    static constexpr bool interstitial_on_complete = true;
    static constexpr bool interstitial_on_failed = true;
    static constexpr bool interstitial_on_loading = false;
};

class AdvertisingEventsListener : public GameEventsListener {
  public:
    enum class MissionStatus { Complete = 0, Failed = 1 };

    static constexpr std::string_view kMissionsPlayedKey = prefs::kAdsMissionsPlayed.name;

    std::int32_t MissionsPlayed = 0;

    void OnEnable() override;
    void OnDisable() override;
    // The engine does not disable objects when the game quits, so the
    // counter is stored here too, as a disabling at exit would.
    void OnApplicationQuit() override;

    void OnLevelLoading() override;
    void OnLevelCompleated() override;
    void OnLevelFailed() override;

    bool CanShowOnMissionComplete();
    bool CanShowOnMissionFailed();
    bool CanShowBasedOnMissionsPlayed(MissionStatus status);

    const char* TypeName() const override { return "AdvertisingEventsListener"; }

  private:
    void StoreMissionsPlayed() const;
};

}  // namespace tolvek
