/*
 * Turns level loading, completion and failure into analytics events about the current opponent.
 * Each handler picks the enemy or boss form of its step and passes OpponentID to Analyze and,
 * except on failure, to AnalyzeForFunnel. Both ask the shared helper whether to send and what to
 * call the event.
 */
#include "app/analytics/mission_data_analytics.h"

#include <string>

#include "app/analytics/analytics_sink.h"
#include "data/data_manager.h"
#include "data/progress_data.h"

namespace tolvek {

MissionDataAnalyticsHelper MissionDataAnalytics::helper;

int MissionDataAnalytics::OpponentID() {
    DataManager* data = DataManager::Instance;
    if (!data || !data->ProgressData) return -1;
    const int chapter = data->currentChapter;
    // Checked before either lookup, so both get a chapter from 0 to kChapterCount - 1.
    if (chapter < 0 || chapter >= static_cast<int>(ProgressData::kChapterCount)) return -1;
    if (data->raceType == DataManager::RaceType::Enemy) {
        const ProgressData::Enemy* enemy =
            data->ProgressData->FindEnemyByRanking(chapter, data->currentRanking);
        // Chapters count from 0: Id 3 gives 3 in chapter 0 and 6 in chapter 1.
        return enemy ? enemy->Id * (chapter + 1) : -1;
    }
    const ProgressData::Boss* boss =
        data->ProgressData->FindBossByRanking(chapter, data->currentBoss);
    return boss ? boss->Id * (chapter + 1) : -1;
}

void MissionDataAnalytics::Analyze(int id, MissionStep step) {
    // The gate tests the current opponent while the name uses id; the handlers pass OpponentID()
    // for both.
    if (!helper.CanSendEvent(OpponentID())) return;
    SendAnalyticsEvent(helper.GetEventName(id), {{"step", std::string(MissionStepName(step))}});
}

void MissionDataAnalytics::AnalyzeForFunnel(int id, MissionStep step) {
    if (!helper.CanSendFunnelEvent(id)) return;
    SendAnalyticsEvent(helper.GetEventNameForFunnel(id, step));
}

MissionStep MissionDataAnalytics::StepFor(MissionStep enemyStep, MissionStep bossStep) {
    return MissionDataAnalyticsHelper::IsBossRace() ? bossStep : enemyStep;
}

void MissionDataAnalytics::OnLevelLoading() {
    const MissionStep step = StepFor(MissionStep::loadingEnemy, MissionStep::loadingBoss);
    Analyze(OpponentID(), step);
    AnalyzeForFunnel(OpponentID(), step);
}

void MissionDataAnalytics::OnLevelCompleated() {
    const MissionStep step = StepFor(MissionStep::completeEnemy, MissionStep::completeBoss);
    Analyze(OpponentID(), step);
    AnalyzeForFunnel(OpponentID(), step);
}

void MissionDataAnalytics::OnLevelFailed() {
    Analyze(OpponentID(), StepFor(MissionStep::failedEnemy, MissionStep::failedBoss));
}

}  // namespace tolvek
