/*
 * Turns game events into interstitials and keeps the count of ended races in the preferences. The
 * count is loaded on enable, grows inside the check made after a win or a loss, and is written
 * back on disable and on quit. Because the check itself does the counting, it must run once per
 * race: asking twice counts the race twice.
 */
#include "app/advertising/advertising_events_listener.h"

#include "app/advertising/advertising.h"
#include "engine/core/log.h"
#include "engine/io/preference_store.h"

namespace tolvek {

void AdvertisingEventsListener::OnEnable() {
    GameEventsListener::OnEnable();
    MissionsPlayed = engine::PreferenceStore::Instance().GetInt(kMissionsPlayedKey, 0);
}

void AdvertisingEventsListener::OnDisable() {
    GameEventsListener::OnDisable();
    StoreMissionsPlayed();
}

void AdvertisingEventsListener::OnApplicationQuit() { StoreMissionsPlayed(); }

void AdvertisingEventsListener::StoreMissionsPlayed() const {
    engine::PreferenceStore::Instance().SetInt(kMissionsPlayedKey, MissionsPlayed);
}

void AdvertisingEventsListener::OnLevelLoading() {
    if (Advertising::instance && AdvertisingSettings::interstitial_on_loading) {
        Advertising::instance->ShowInterstitial();
    }
}

void AdvertisingEventsListener::OnLevelCompleated() {
    // The check has already ruled out a null instance, so the pointer can be used directly here.
    if (CanShowOnMissionComplete()) Advertising::instance->ShowInterstitial();
}

void AdvertisingEventsListener::OnLevelFailed() {
    if (CanShowOnMissionFailed()) Advertising::instance->ShowInterstitial();
}

// The counting test comes last, so a missing front-end or a switched-off setting leaves the
// counter as it was. Each refusal logs the condition that caused it.
bool AdvertisingEventsListener::CanShowOnMissionComplete() {
    if (!Advertising::instance) {
        engine::Log::Info("[ADS] null instance");
        return false;
    }
    if (!AdvertisingSettings::interstitial_on_complete) {
        engine::Log::Info("[ADS] interstitial_on_complete");
        return false;
    }
    if (!CanShowBasedOnMissionsPlayed(MissionStatus::Complete)) {
        engine::Log::Info("[ADS] CanShowBasedOnMissionsPlayed");
        return false;
    }
    return true;
}

bool AdvertisingEventsListener::CanShowOnMissionFailed() {
    return Advertising::instance && AdvertisingSettings::interstitial_on_failed &&
           CanShowBasedOnMissionsPlayed(MissionStatus::Failed);
}

bool AdvertisingEventsListener::CanShowBasedOnMissionsPlayed(MissionStatus status) {
    using S = AdvertisingSettings;
    if ((status == MissionStatus::Failed && S::interstitial_on_failed) ||
        (status == MissionStatus::Complete && S::interstitial_on_complete)) {
        ++MissionsPlayed;
    }
    // With both settings at 1 every counted race qualifies, and the value of the counter no longer
    // matters.
    if (S::interstitial_from_level == 1 && S::interstitial_every_x_games == 1) return true;
    // Races before the starting one show nothing: with a start of 3, counts 1 and 2 are refused
    // and 3 is accepted.
    if (MissionsPlayed < S::interstitial_from_level) return false;
    if (MissionsPlayed == S::interstitial_from_level) return true;
    static_assert(S::interstitial_every_x_games != 0);
    return MissionsPlayed + (S::interstitial_from_level % S::interstitial_every_x_games) == 0;
}

}  // namespace tolvek
