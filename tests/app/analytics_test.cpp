/*
 * Checks how race state becomes analytics events: the names, keys and send rules of the helper,
 * the events that follow level and scene signals, the texture format survey and the bounded memory
 * sink. RaceAgainst writes the opponent into the world's shared data, and the helper and
 * OpponentID are expected to follow it. Sent events gather in RecordedAnalytics until Take empties
 * it, so a test sees only what came since its last Take. Tests that expect events call
 * AddAnalytics first, because nothing may be sent before the back-end is ready.
 */
#include "app/analytics/analytics.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/analytics/analytics_sink.h"
#include "app/analytics/device_analytics.h"
#include "app/analytics/game_flow_analytics.h"
#include "app/analytics/mission_data_analytics.h"
#include "app/analytics/mission_data_analytics_helper.h"
#include "data/progress_data.h"
#include "engine/core/scene_manager.h"
#include "services_test_support.h"

namespace {

using services_test::ServicesWorld;
using tolvek::MissionStep;

// Keeps the order of the events and drops their parameters, so comparing with a list of names also
// catches an extra or missing event.
std::vector<std::string> Names(const std::vector<tolvek::AnalyticsEvent>& events) {
    std::vector<std::string> names;
    for (const auto& e : events) names.push_back(e.name);
    return names;
}

class AnalyticsTest : public ::testing::Test {
  protected:
    // All three components are added inside one construction block, and the frame afterwards gives
    // them their start-up; AnalyticsReady is expected to be set once this returns.
    void AddAnalytics() {
        world.world->BeginConstruction();
        engine::GameObject* o = engine::GameObject::Create("Analytics");
        o->AddComponent<tolvek::Analytics>();
        o->AddComponent<tolvek::MissionDataAnalytics>();
        o->AddComponent<tolvek::GameFlowAnalytics>();
        world.world->EndConstruction();
        world.Frames(1);
    }
    // The ranking goes to currentRanking for an Enemy and to currentBoss for every other type,
    // Tutorial included. The field not chosen keeps its earlier value.
    void RaceAgainst(DataManager::RaceType type, int chapter, int ranking) {
        world.data->raceType = type;
        world.data->currentChapter = chapter;
        if (type == DataManager::RaceType::Enemy) {
            world.data->currentRanking = ranking;
        } else {
            world.data->currentBoss = ranking;
        }
    }

    ServicesWorld world;
    tolvek::MissionDataAnalyticsHelper helper;
};

TEST_F(AnalyticsTest, VocabularyFormsItsNamesAndKeys) {
    RaceAgainst(DataManager::RaceType::Enemy, 0, 24);
    // Event names pad the number to at least two digits, so 5 becomes 05 while 123 keeps all its
    // digits.
    EXPECT_EQ(helper.GetEventName(5), "Enemy_05");
    EXPECT_EQ(helper.GetEventName(123), "Enemy_123");
    // Keys pad to three digits and leave the step out: loading and failing mission 5 share one
    // key.
    EXPECT_EQ(helper.GetUniqueKey(5, MissionStep::loadingEnemy), "enemy005_step");
    EXPECT_EQ(helper.GetUniqueKey(5, MissionStep::failedEnemy), "enemy005_step");
    EXPECT_EQ(helper.GetEventNameForFunnel(3, MissionStep::completeEnemy),
              "FunnelInEnemyMissionStep2_completeEnemy");
    // A tutorial race takes the boss names and keys, so both types must give the same strings.
    for (const auto type : {DataManager::RaceType::Boss, DataManager::RaceType::Tutorial}) {
        RaceAgainst(type, 0, 3);
        EXPECT_EQ(helper.GetEventName(5), "Boss_05");
        EXPECT_EQ(helper.GetUniqueKey(7, MissionStep::completeBoss), "boss007_step");
    }
    EXPECT_EQ(helper.GetFunnelStepId(1), 0);

    // The loop leaves a Tutorial race in place. For the same mission, loading counts as unique and
    // completing does not.
    EXPECT_TRUE(helper.IsEventUnique(7, MissionStep::loadingBoss));
    EXPECT_FALSE(helper.IsEventUnique(7, MissionStep::completeBoss));
}

TEST_F(AnalyticsTest, SendRulesWaitForTheBackEndAndKeepToTheLadder) {
    struct Case {
        int id;
        bool canSend;
        bool canFunnel;
    };
    // The rows sit at the edges of the two ranges: 0 to 25 for events and 1 to 25 for the funnel.
    // Id 0 is the one row where the answers differ.
    const Case cases[] = {{-1, false, false},
                          {0, true, false},
                          {1, true, true},
                          {25, true, true},
                          {26, false, false}};
    // This pass has to run before AddAnalytics: it shows that even ids within the range are
    // refused until the back-end is ready.
    for (const Case& c : cases) {
        EXPECT_FALSE(helper.CanSendEvent(c.id)) << c.id << " before the back-end is ready";
        EXPECT_FALSE(helper.CanSendFunnelEvent(c.id)) << c.id;
    }
    AddAnalytics();
    ASSERT_TRUE(tolvek::Analytics::AnalyticsReady);
    for (const Case& c : cases) {
        EXPECT_EQ(helper.CanSendEvent(c.id), c.canSend) << c.id;
        EXPECT_EQ(helper.CanSendFunnelEvent(c.id), c.canFunnel) << c.id;
    }
}

TEST_F(AnalyticsTest, LevelEventsBecomeMissionEventsNamedAfterTheOpponent) {
    AddAnalytics();
    // Discards anything recorded during start-up, so the batch read below holds only what the
    // three level signals cause.
    tolvek::RecordedAnalytics().Take();
    // Rank 24 of chapter 0; its Id times (chapter + 1) names the mission.
    RaceAgainst(DataManager::RaceType::Enemy, 0, 24);
    const int id = tolvek::MissionDataAnalytics::OpponentID();
    // A negative id means the opponent was not found, and then no mission event would be sent.
    ASSERT_GE(id, 0);
    // "Enemy_" and the terminator take seven of the 16 bytes, which leaves nine for the digits;
    // snprintf would cut a longer id short.
    char expected[16];
    std::snprintf(expected, sizeof expected, "Enemy_%02d", id);

    GameStateManager::OnLevelLoading.Raise();
    GameStateManager::OnLevelCompleated.Raise();
    GameStateManager::OnLevelFailed.Raise();
    const auto events = tolvek::RecordedAnalytics().Take();
    ASSERT_GE(events.size(), 3u);
    std::vector<std::string> steps;
    for (const auto& e : events) {
        // Events under other names may share the batch, which is why the size above is only a
        // lower bound. The first parameter's value holds the step.
        if (e.name != expected) continue;
        ASSERT_FALSE(e.parameters.empty());
        steps.push_back(e.parameters[0].second);
    }
    EXPECT_EQ(steps, (std::vector<std::string>{"loadingEnemy", "completeEnemy", "failedEnemy"}));

    // Later chapters reuse the Ids, so the chapter is folded into the mission's number.
    for (int chapter = 1; chapter <= 2; ++chapter) {
        // Chapters count from zero, so an Id of 5 would give mission 10 in chapter 1 and 15 in
        // chapter 2.
        RaceAgainst(DataManager::RaceType::Enemy, chapter, 24);
        const ProgressData::Enemy* enemy =
            world.data->ProgressData->FindEnemyByRanking(chapter, 24);
        ASSERT_NE(enemy, nullptr);
        EXPECT_EQ(tolvek::MissionDataAnalytics::OpponentID(), enemy->Id * (chapter + 1)) << chapter;
        RaceAgainst(DataManager::RaceType::Boss, chapter, 1);
        const ProgressData::Boss* boss = world.data->ProgressData->FindBossByRanking(chapter, 1);
        ASSERT_NE(boss, nullptr);
        EXPECT_EQ(tolvek::MissionDataAnalytics::OpponentID(), boss->Id * (chapter + 1)) << chapter;
    }

    // An opponent that cannot be found sends nothing.
    RaceAgainst(DataManager::RaceType::Enemy, 7, 24);
    // The missing opponent yields -1, an id that CanSendEvent refuses, so the signal below must
    // leave the recorder empty.
    EXPECT_EQ(tolvek::MissionDataAnalytics::OpponentID(), -1);
    GameStateManager::OnLevelCompleated.Raise();
    EXPECT_TRUE(tolvek::RecordedAnalytics().Take().empty());

    // Scene changes are noted by the flow listener.
    engine::SceneManager::ActiveSceneChanged().Raise(std::string("ZK_Garage"));
    EXPECT_EQ(Names(tolvek::RecordedAnalytics().Take()),
              (std::vector<std::string>{"scene_loaded"}));
}

TEST_F(AnalyticsTest, TextureSurveyWritesEachSupportedFormatOnceOneAFrame) {
    const std::string rgb = std::string(tolvek::DeviceAnalytics::kKeyPrefix) + "RGB24";
    const std::string rgba = std::string(tolvek::DeviceAnalytics::kKeyPrefix) + "RGBA32";
    const std::string dxt = std::string(tolvek::DeviceAnalytics::kKeyPrefix) + "DXT1";

    // Before the back-end is ready the survey's work is dropped.
    engine::GameObject::Create("Early")->AddComponent<tolvek::DeviceAnalytics>();
    world.Frames(3);
    EXPECT_FALSE(ServicesWorld::Prefs().HasKey(rgb));

    AddAnalytics();
    // The 7 differs from the 1 that the survey writes, so finding it unchanged later proves that
    // an existing key is not overwritten.
    ServicesWorld::Prefs().SetInt(rgba, 7);  // noted on an earlier run
    engine::GameObject::Create("Survey")->AddComponent<tolvek::DeviceAnalytics>();
    world.Frames(1);  // Start queues; the queue runs one action a frame
    const std::size_t queued = tolvek::Analytics::queue.size();
    EXPECT_EQ(queued, 1u);  // RGB24 ran this frame already; RGBA32 waits
    // One frame is enough for the waiting RGBA32 action; the second is to spare.
    world.Frames(2);
    EXPECT_EQ(ServicesWorld::Prefs().GetInt(rgb), 1);
    EXPECT_EQ(ServicesWorld::Prefs().GetInt(rgba), 7);
    EXPECT_FALSE(ServicesWorld::Prefs().HasKey(dxt));
}

TEST_F(AnalyticsTest, MemorySinkKeepsTheNewestAndHandsEachEventOnce) {
    tolvek::MemoryAnalyticsSink sink;
    // Five more than fit: e0 to e4 are pushed out, so the oldest one left is e5.
    for (std::size_t i = 0; i < tolvek::MemoryAnalyticsSink::kCapacity + 5; ++i) {
        sink.Send({"e" + std::to_string(i), {}});
    }
    const auto events = sink.Take();
    ASSERT_EQ(events.size(), tolvek::MemoryAnalyticsSink::kCapacity);
    EXPECT_EQ(events.front().name, "e5");
    EXPECT_TRUE(sink.Take().empty());
}

}  // namespace
