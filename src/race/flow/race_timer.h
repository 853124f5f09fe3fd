#pragma once
// The race clock: physics-step time from the start signal to the player's
// finish, shown on its label and carried by the drivetrain's events. The
// winner is decided on engine game time instead, never on this clock.

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Text;
}
class ZK_GamePlayController;

class RaceTimer : public engine::Component {
  public:
    engine::Text* TimerLabel = nullptr;
    bool TimerTurnedOn = false;
    float globaltime = 0.0f;
    float lastCheckpointTime = 0.0f;

    // The race scene's clock once it has run its first frame; null otherwise.
    static RaceTimer* Instance() { return _Instance; }

    void HandleOnLevelStartedAction() { StartTimer(); }
    void StartTimer() { TimerTurnedOn = true; }
    void HandleOnLevelFinishedAction() { StopTimer(); }
    void StopTimer() { TimerTurnedOn = false; }

    float GetTimeInTicks() const { return globaltime; }
    float GetCurrentGlobalTime() const { return globaltime; }
    std::int32_t GetCurrnetTimeInSeconds() const;
    std::int64_t GetCurrentGlobalTimeInMilliSec() const;
    void SaveCheckpointTime() { lastCheckpointTime = globaltime; }
    void BackToLastCheckpointTime(std::int32_t penalty);

    // Minutes, seconds and hundredths: "01:23:45".
    std::string GetTimeFormated() const { return GetTimeFormatedForWinScreen(globaltime); }
    std::string GetCurrentTime() const { return GetTimeFormated(); }
    std::string GetTimeFormatedForWinScreen() const { return GetTimeFormated(); }
    static std::string GetTimeFormatedForWinScreen(float gt);
    // Whole seconds only, so the hundredths always read "00".
    static std::string GetTimeFormatedForWinScreen(std::int32_t gt);
    // Seconds without splitting off minutes, and hundredths: 75.5 s is "75:50".
    static std::string GetTimeFormatedForWinScreenWithoutMinutes(float gt);
    std::string GetTimeFormatedForWinScreenWithouMinutes() const {
        return GetTimeFormatedForWinScreenWithoutMinutes(globaltime);
    }
    // Minutes and seconds: "01:23".
    std::string GetTimeFormatedForAnalitics() const;
    std::string GetCurrentTimeForAnailitics() const { return GetTimeFormatedForAnalitics(); }

    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    const char* TypeName() const override { return "RaceTimer"; }

  private:
    static RaceTimer* _Instance;
    void ShowClock();

    engine::Ref<ZK_GamePlayController> race_;
};
