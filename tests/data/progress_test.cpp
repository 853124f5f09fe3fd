/*
 * Checks the career that a default-constructed ProgressData holds: the size and rank order of its
 * three chapters, some single values, and the lookups by ranking and by id. Each test builds its
 * own ProgressData, so what one test changes does not reach another. Lookup results are compared
 * by address, which shows that they point at the stored element.
 */
#include <gtest/gtest.h>

#include "data/progress_data.h"

namespace {

TEST(Progress, NewCareerHasThreeFullUnbeatenChapters) {
    ProgressData data;
    const float weights[3] = {2450, 2500, 1900};
    for (int c = 0; c < 3; ++c) {
        SCOPED_TRACE(c);
        // An ASSERT, because the loop reads 25 entries and a shorter list has to end the test
        // first.
        ASSERT_EQ(data.chapterEnemies[c].size(), 25u);
        for (int i = 0; i < 25; ++i) {
            const auto& enemy = data.chapterEnemies[c][i];
            EXPECT_EQ(enemy.Id, i + 1);
            // Ids count up while rankings count down: id 1 has ranking 25 and id 25 has ranking 1.
            EXPECT_EQ(enemy.Ranking, 26 - enemy.Id);
            EXPECT_EQ(enemy.Weight, weights[c]);
            EXPECT_FALSE(enemy.Defeated);
        }
        ASSERT_EQ(data.chapterBosses[c].size(), 3u);
        for (int i = 0; i < 3; ++i) {
            const auto& boss = data.chapterBosses[c][i];
            EXPECT_EQ(boss.Id, i + 1);
            EXPECT_EQ(boss.Ranking, 4 - boss.Id);
            EXPECT_EQ(boss.Weight, weights[c]);
            EXPECT_EQ(boss.Wins, 0);
            EXPECT_FALSE(boss.Defeated);
            EXPECT_EQ(boss.WinsToDefeat, i == 2 ? 3 : 2);
            // Every race against an unbeaten boss finds its power and prize.
            EXPECT_EQ(boss.HorsePower.size(), static_cast<std::size_t>(boss.WinsToDefeat));
            EXPECT_EQ(boss.Rewards.size(), static_cast<std::size_t>(boss.WinsToDefeat));
            // Sprite numbers run on across chapters: the first boss of chapter 1 is 1 * 3 + 0 + 1,
            // so Boss4.
            EXPECT_EQ(boss.SpriteName, "Boss" + std::to_string(c * 3 + i + 1));
        }
    }
}

TEST(Progress, IrregularStepsHoldAsWritten) {
    ProgressData data;
    EXPECT_EQ(data.chapterEnemies[2][1].Reward, 26600);
    EXPECT_EQ(data.chapterEnemies[2][2].Reward, 30000);
    EXPECT_EQ(data.chapterEnemies[0][24].CarName, "Tier1_Car2_Color4");
    EXPECT_EQ(data.chapterEnemies[1][3].Reward, 14200);
    EXPECT_EQ(data.chapterBosses[2][2].Rewards, (std::vector<std::int32_t>{64000, 96000, 128000}));
    EXPECT_EQ(data.chapterBosses[0][2].CarName, "Tier1Boss_2");
}

TEST(Progress, LookupsStayWithinOneChapter) {
    ProgressData data;
    EXPECT_EQ(data.FindEnemyByRanking(1, 25), &data.chapterEnemies[1][0]);
    EXPECT_EQ(data.FindEnemyById(2, 25), &data.chapterEnemies[2][24]);
    // Ranking 1 is the last of the three bosses, id 3, hence index 2.
    EXPECT_EQ(data.FindBossByRanking(0, 1), &data.chapterBosses[0][2]);
    EXPECT_EQ(data.FindBossById(1, 1), &data.chapterBosses[1][0]);
    // One past the highest ranking, then chapters on either side of 0 to 2: each gives null.
    EXPECT_EQ(data.FindEnemyByRanking(0, 26), nullptr);
    EXPECT_EQ(data.FindBossById(3, 1), nullptr);
    EXPECT_EQ(data.FindEnemyById(-1, 1), nullptr);

    data.chapterEnemies[0][0].Defeated = true;
    EXPECT_FALSE(data.chapterEnemies[1][0].Defeated) << "ids repeat across chapters";
}

}  // namespace
