/*
 * Sums fixed physics steps into globaltime while TimerTurnedOn is set, and rewrites the label
 * after each counted step. The controller's start and finish events switch the flag. Neither of
 * them resets the sum, so a stopped clock that is started again goes on from where it stood. The
 * text functions share one split: whole seconds cut from the float, and hundredths taken from the
 * remainder.
 */
#include "race/flow/race_timer.h"

#include <cmath>
#include <cstdio>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "race/flow/game_play_controller.h"

RaceTimer* RaceTimer::_Instance = nullptr;

namespace {

// "{0:d2}": at least two digits, the sign in front of the padding.
std::string TwoFields(std::int32_t a, std::int32_t b) {
    // A 32-bit number takes at most 11 characters with its sign, so two of them, the colon and the
    // terminator need 24.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2d:%.2d", a, b);
    return buffer;
}

std::string ThreeFields(std::int32_t a, std::int32_t b, std::int32_t c) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.2d:%.2d:%.2d", a, b, c);
    return buffer;
}

// The cast cuts toward zero, so 59.99 stays 59 and the seconds never run ahead of the hundredths.
std::int32_t WholeSeconds(float t) { return static_cast<std::int32_t>(t); }
std::int32_t Hundredths(float t) {
    // For 83.5 s this is 8350 modulo 100, so 50; the win screen's text becomes "01:23:50".
    return static_cast<std::int32_t>(std::fmod(t * 100.0f, 100.0f));
}

}  // namespace

std::int32_t RaceTimer::GetCurrnetTimeInSeconds() const { return WholeSeconds(globaltime); }

std::int64_t RaceTimer::GetCurrentGlobalTimeInMilliSec() const {
    const float milliseconds = globaltime * 1000.0f;
    return static_cast<std::int64_t>(milliseconds);
}

void RaceTimer::BackToLastCheckpointTime(std::int32_t penalty) {
    // Penalties add up, because the new time is saved as the checkpoint too: saved at 40 with a
    // penalty of 5, the first return gives 45 and the second 50.
    globaltime = lastCheckpointTime + static_cast<float>(penalty);
    lastCheckpointTime = globaltime;
}

std::string RaceTimer::GetTimeFormatedForWinScreen(float gt) {
    const std::int32_t seconds = WholeSeconds(gt);
    return ThreeFields(seconds / 60, seconds % 60, Hundredths(gt));
}

std::string RaceTimer::GetTimeFormatedForWinScreen(std::int32_t gt) {
    return ThreeFields(gt / 60, gt % 60, 0);
}

std::string RaceTimer::GetTimeFormatedForWinScreenWithoutMinutes(float gt) {
    return TwoFields(WholeSeconds(gt), Hundredths(gt));
}

std::string RaceTimer::GetTimeFormatedForAnalitics() const {
    const std::int32_t seconds = WholeSeconds(globaltime);
    return TwoFields(seconds / 60, seconds % 60);
}

void RaceTimer::Start() {
    engine::Log::Info("creating RaceTimer");
    _Instance = this;
    if (!TimerLabel) TimerLabel = GetComponent<engine::Text>();
    // Shows "00:00:00" on an untouched clock, as FixedUpdate writes nothing until the start
    // signal.
    ShowClock();
    race_ = ZK_GamePlayController::Instance();
    if (race_) {
        race_->OnLevelStartedAction.Subscribe(this, &RaceTimer::HandleOnLevelStartedAction);
        race_->OnLevelFinishedAction.Subscribe(this, &RaceTimer::HandleOnLevelFinishedAction);
    }
}

void RaceTimer::FixedUpdate() {
    if (!TimerTurnedOn) return;
    globaltime += engine::Time::FixedDeltaTime();
    ShowClock();
}

void RaceTimer::ShowClock() {
    if (TimerLabel) TimerLabel->text = GetTimeFormated();
}

void RaceTimer::OnDestroy() {
    if (_Instance == this) _Instance = nullptr;
    // If the controller went first, its events went with it and there is nothing to unsubscribe
    // from.
    if (race_) {
        race_->OnLevelStartedAction.Unsubscribe(this, &RaceTimer::HandleOnLevelStartedAction);
        race_->OnLevelFinishedAction.Unsubscribe(this, &RaceTimer::HandleOnLevelFinishedAction);
    }
}
