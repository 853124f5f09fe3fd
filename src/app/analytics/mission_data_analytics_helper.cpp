/*
 * Decides whether mission events may be sent and builds their names and keys. The race type in
 * DataManager selects the enemy or boss wording, and AnalyticsSettings supplies the level limit
 * and the funnel range. The names depend on the race set at the moment of the call, so ask for
 * them while that race is still current.
 */
#include "app/analytics/mission_data_analytics_helper.h"

#include <cstdlib>

#include "app/analytics/analytics.h"
#include "data/data_manager.h"
#include "engine/io/preference_store.h"

namespace tolvek {

namespace {

// Decimal, zero-padded to at least `width` digits, the sign before the zeros.
std::string Padded(int value, std::size_t width) {
    // Widened first, because the absolute value of the smallest int does not fit in an int.
    std::string digits = std::to_string(std::abs(static_cast<long long>(value)));
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    // With width 2, 7 becomes "07", -7 becomes "-07" and 123 stays whole.
    return value < 0 ? "-" + digits : digits;
}

}  // namespace

std::string_view MissionStepName(MissionStep step) {
    switch (step) {
        case MissionStep::loadingEnemy:
            return "loadingEnemy";
        case MissionStep::loadingBoss:
            return "loadingBoss";
        case MissionStep::completeEnemy:
            return "completeEnemy";
        case MissionStep::completeBoss:
            return "completeBoss";
        case MissionStep::failedEnemy:
            return "failedEnemy";
        case MissionStep::failedBoss:
            return "failedBoss";
    }
    // Reached only by a number outside the enumeration.
    return "";
}

bool MissionDataAnalyticsHelper::IsBossRace() {
    // Without a DataManager this is false, so names take the enemy form.
    return DataManager::Instance && DataManager::Instance->raceType != DataManager::RaceType::Enemy;
}

bool MissionDataAnalyticsHelper::CanSendEvent(int MissionID) const {
    // The lower bound turns away the -1 that OpponentID gives when there is no opponent.
    return MissionID >= 0 && Analytics::AnalyticsReady &&
           MissionID <= AnalyticsSettings::maximum_level_to_analyze;
}

std::string MissionDataAnalyticsHelper::GetEventName(int id) const {
    return (IsBossRace() ? "Boss_" : "Enemy_") + Padded(id, 2);
}

std::string MissionDataAnalyticsHelper::GetUniqueKey(int id, MissionStep /*step*/) const {
    // The step is not part of the key: one key per mission, whatever the step.
    return (IsBossRace() ? "boss" : "enemy") + Padded(id, 3) + "_step";
}

// Asking also records: the first call stores the key and returns true, later ones find it and
// return false. Only the key's presence counts, not its value 0.
bool MissionDataAnalyticsHelper::IsEventUnique(int id, MissionStep step) const {
    const std::string key = GetUniqueKey(id, step);
    engine::PreferenceStore& prefs = engine::PreferenceStore::Instance();
    if (prefs.HasKey(key)) return false;
    prefs.SetInt(key, 0);
    return true;
}

int MissionDataAnalyticsHelper::GetFunnelStepId(int MissionID) const {
    // Counts from 0 at the start of the funnel range.
    return MissionID - AnalyticsSettings::mission_funnel_step_from;
}

bool MissionDataAnalyticsHelper::CanSendFunnelEvent(int MissionID) const {
    return Analytics::AnalyticsReady && AnalyticsSettings::mission_funnel_step_from <= MissionID &&
           MissionID <= AnalyticsSettings::mission_funnel_step_to &&
           GetFunnelStepId(MissionID) >= 0;
}

std::string MissionDataAnalyticsHelper::GetEventNameForFunnel(int MissionID,
                                                              MissionStep step) const {
    return std::string(IsBossRace() ? "FunnelInBossMissionStep" : "FunnelInEnemyMissionStep") +
           std::to_string(GetFunnelStepId(MissionID)) + "_" + std::string(MissionStepName(step));
}

}  // namespace tolvek
