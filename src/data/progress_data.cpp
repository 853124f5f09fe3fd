/*
 * Builds the starting state of the career in memory and looks records up in it. The tables hold
 * what differs between enemies; the constructor adds Id, Ranking and weight and fills one list per
 * chapter, then appends the bosses one by one. The four Find methods share a single search and
 * hand out pointers into those lists, so a change made through one result is seen by later
 * lookups.
 */
#include "data/progress_data.h"

#include <utility>

namespace {

// Id, Ranking and weight are absent because position and chapter give them. The name is a plain
// pointer, which keeps the tables constexpr.
struct EnemyRow {
    const char* carName;
    float horsePower;
    std::int32_t reward;
};

// Rows in Id order (Id 1 first); Ranking = 26 - Id. The irregular steps of
// power and reward are the game's balance and hold exactly as written.
constexpr EnemyRow kChapter0Enemies[25] = {
    {"Tier1_Car3_Color1", 190, 6550},  {"Tier1_Car1_Color1", 200, 6700},
    {"Tier1_Car1_Color2", 210, 6950},  {"Tier1_Car2_Color1", 220, 7100},
    {"Tier1_Car3_Color2", 230, 7250},  {"Tier1_Car4_Color1", 240, 7400},
    {"Tier1_Car5_Color1", 250, 7550},  {"Tier1_Car3_Color3", 260, 7700},
    {"Tier1_Car2_Color1", 270, 7850},  {"Tier1_Car2_Color2", 280, 8000},
    {"Tier1_Car1_Color3", 290, 8150},  {"Tier1_Car5_Color2", 300, 8300},
    {"Tier1_Car3_Color4", 310, 8450},  {"Tier1_Car1_Color1", 315, 8600},
    {"Tier1_Car4_Color2", 320, 8750},  {"Tier1_Car2_Color3", 325, 8900},
    {"Tier1_Car1_Color4", 330, 9050},  {"Tier1_Car5_Color3", 335, 9200},
    {"Tier1_Car2_Color2", 340, 9350},  {"Tier1_Car4_Color4", 345, 9500},
    {"Tier1_Car5_Color4", 350, 9750},  {"Tier1_Car1_Color4", 355, 9900},
    {"Tier1_Car3_Color1", 360, 10050}, {"Tier1_Car4_Color3", 370, 10200},
    {"Tier1_Car2_Color4", 380, 10350},
};

// Row position sets the Id, so inserting or swapping rows renumbers enemies. Keep 25 full rows: a
// shorter list still compiles, but building a std::string from its null carName is undefined.
// Names are not unique: Tier2_Car2_Color1 is Id 1 with 250 and Id 19 with 380.
constexpr EnemyRow kChapter1Enemies[25] = {
    {"Tier2_Car2_Color1", 250, 13100}, {"Tier2_Car1_Color1", 255, 13400},
    {"Tier2_Car3_Color1", 260, 13700}, {"Tier2_Car1_Color2", 265, 14200},
    {"Tier2_Car2_Color2", 270, 14500}, {"Tier2_Car5_Color1", 280, 14800},
    {"Tier2_Car3_Color2", 290, 15100}, {"Tier2_Car4_Color1", 300, 15400},
    {"Tier2_Car2_Color3", 310, 15700}, {"Tier2_Car5_Color2", 315, 16000},
    {"Tier2_Car3_Color3", 320, 16300}, {"Tier2_Car4_Color2", 330, 16600},
    {"Tier2_Car2_Color4", 340, 16900}, {"Tier2_Car5_Color3", 345, 17200},
    {"Tier2_Car4_Color3", 350, 17500}, {"Tier2_Car1_Color3", 355, 17800},
    {"Tier2_Car3_Color4", 360, 18100}, {"Tier2_Car5_Color4", 370, 18400},
    {"Tier2_Car2_Color1", 380, 18700}, {"Tier2_Car1_Color4", 390, 19000},
    {"Tier2_Car4_Color4", 400, 19300}, {"Tier2_Car5_Color3", 410, 19600},
    {"Tier2_Car1_Color1", 420, 19900}, {"Tier2_Car4_Color1", 430, 20200},
    {"Tier2_Car5_Color1", 440, 20500},
};

constexpr EnemyRow kChapter2Enemies[25] = {
    {"Tier3_Car5_Color4", 440, 26200}, {"Tier3_Car4_Color4", 450, 26600},
    {"Tier3_Car1_Color1", 460, 30000}, {"Tier3_Car2_Color1", 470, 30400},
    {"Tier3_Car4_Color1", 480, 30800}, {"Tier3_Car3_Color1", 490, 31200},
    {"Tier3_Car4_Color2", 500, 31600}, {"Tier3_Car5_Color2", 510, 32000},
    {"Tier3_Car1_Color2", 520, 32400}, {"Tier3_Car2_Color2", 530, 32800},
    {"Tier3_Car3_Color2", 545, 33200}, {"Tier3_Car5_Color3", 550, 33600},
    {"Tier3_Car3_Color3", 555, 34000}, {"Tier3_Car1_Color3", 560, 34400},
    {"Tier3_Car4_Color3", 565, 34800}, {"Tier3_Car3_Color4", 570, 35200},
    {"Tier3_Car5_Color4", 575, 35600}, {"Tier3_Car2_Color3", 580, 36000},
    {"Tier3_Car1_Color4", 585, 36400}, {"Tier3_Car2_Color1", 590, 36800},
    {"Tier3_Car5_Color1", 595, 37200}, {"Tier3_Car2_Color4", 600, 37600},
    {"Tier3_Car4_Color2", 605, 38000}, {"Tier3_Car3_Color1", 610, 38400},
    {"Tier3_Car1_Color1", 615, 40000},
};

// The array length is lost in these pointers, so the 25 in the constructor's loop has to match the
// tables.
constexpr const EnemyRow* kEnemyRows[ProgressData::kChapterCount] = {
    kChapter0Enemies, kChapter1Enemies, kChapter2Enemies};
// One weight serves a whole chapter. The boss entries below repeat the same figures as literals,
// so change both places to keep them equal.
constexpr float kEnemyWeights[ProgressData::kChapterCount] = {2450, 2500, 1900};

}  // namespace

ProgressData::Enemy::Enemy(std::int32_t id, std::int32_t ranking, std::string carName,
                           float horsePower, float weight, bool defeated, std::int32_t reward)
    : Id(id),
      Ranking(ranking),
      CarName(std::move(carName)),
      HorsePower(horsePower),
      Weight(weight),
      Defeated(defeated),
      Reward(reward) {}

// horsePower needs an entry for each Wins value from 0 to winsToDefeat - 1, because a race picks
// its power by Wins; the lengths are not checked here.
ProgressData::Boss::Boss(std::int32_t id, std::int32_t ranking, std::string carName,
                         std::vector<float> horsePower, float weight, std::string spriteName,
                         bool defeated, std::int32_t wins, std::int32_t winsToDefeat,
                         std::vector<std::int32_t> rewards)
    : Id(id),
      Ranking(ranking),
      CarName(std::move(carName)),
      HorsePower(std::move(horsePower)),
      Weight(weight),
      SpriteName(std::move(spriteName)),
      Defeated(defeated),
      Wins(wins),
      WinsToDefeat(winsToDefeat),
      Rewards(std::move(rewards)) {}

ProgressData::ProgressData() {
    for (int chapter = 0; chapter < kChapterCount; ++chapter) {
        enemies = &chapterEnemies[chapter];
        enemies->reserve(25);
        for (std::int32_t id = 1; id <= 25; ++id) {
            // Chapter 1, id 4 takes row 3: Tier2_Car1_Color2 with 265 and 14200, ranking 26 - 4 =
            // 22 and weight 2500.
            const EnemyRow& row = kEnemyRows[chapter][id - 1];
            enemies->emplace_back(id, 26 - id, row.carName, row.horsePower, kEnemyWeights[chapter],
                                  false, row.reward);
        }
    }

    // Boss Ids count up from 1 to 3 while rankings count down from 3 to 1, so the last entry is
    // the top of the chapter.
    bosses = &chapterBosses[0];
    bosses->reserve(3);
    // Two wins are needed, so there are two powers: 290 at Wins 0 and 310 at Wins 1. The reward
    // list has the same length.
    bosses->emplace_back(1, 3, "Tier1_Car2_Color1", std::vector<float>{290, 310}, 2450.0f, "Boss1",
                         false, 0, 2, std::vector<std::int32_t>{16000, 18000});
    bosses->emplace_back(2, 2, "Tier1Boss", std::vector<float>{335, 350}, 2450.0f, "Boss2", false,
                         0, 2, std::vector<std::int32_t>{24000, 32000});
    bosses->emplace_back(3, 1, "Tier1Boss_2", std::vector<float>{355, 360, 365}, 2450.0f, "Boss3",
                         false, 0, 3, std::vector<std::int32_t>{32000, 48000, 96000});

    // The pointer must move on before the next entries, or they would join the previous chapter's
    // list.
    bosses = &chapterBosses[1];
    bosses->reserve(3);
    bosses->emplace_back(1, 3, "Tier2_Car2_Color3", std::vector<float>{355, 370}, 2500.0f, "Boss4",
                         false, 0, 2, std::vector<std::int32_t>{32000, 36000});
    bosses->emplace_back(2, 2, "Tier2_Car5_Color1", std::vector<float>{400, 435}, 2500.0f, "Boss5",
                         false, 0, 2, std::vector<std::int32_t>{38000, 42000});
    bosses->emplace_back(3, 1, "Tier2_Car3_Color3", std::vector<float>{460, 475, 490}, 2500.0f,
                         "Boss6", false, 0, 3, std::vector<std::int32_t>{48000, 64000, 96000});

    bosses = &chapterBosses[2];
    bosses->reserve(3);
    bosses->emplace_back(1, 3, "Tier3_Car5_Color4", std::vector<float>{560, 580}, 1900.0f, "Boss7",
                         false, 0, 2, std::vector<std::int32_t>{48000, 52000});
    bosses->emplace_back(2, 2, "Tier3_Car4_Color4", std::vector<float>{590, 610}, 1900.0f, "Boss8",
                         false, 0, 2, std::vector<std::int32_t>{54000, 58000});
    bosses->emplace_back(3, 1, "Tier3Boss", std::vector<float>{640, 670, 690}, 1900.0f, "Boss9",
                         false, 0, 3, std::vector<std::int32_t>{64000, 96000, 128000});
}

namespace {

// The field is a pointer to member, so one loop serves Id and Ranking of both record types. Either
// number is unique within a list but repeats in other chapters, so a lookup needs the chapter too.
template <typename Record>
Record* FindIn(std::array<std::vector<Record>, ProgressData::kChapterCount>& chapters, int chapter,
               std::int32_t Record::*field, std::int32_t value) {
    // operator[] of std::array checks no bounds, so chapters such as -1 and 3 are turned away
    // first.
    if (chapter < 0 || chapter >= ProgressData::kChapterCount) return nullptr;
    for (Record& record : chapters[chapter]) {
        if (record.*field == value) return &record;
    }
    return nullptr;
}

}  // namespace

// Ranking 25 in chapter 0 finds Id 1, the first row; ranking 0 or 26 gives null.
ProgressData::Enemy* ProgressData::FindEnemyByRanking(int chapter, std::int32_t ranking) {
    return FindIn(chapterEnemies, chapter, &Enemy::Ranking, ranking);
}

// Bosses are ranked apart from the enemies: within one chapter, ranking 1 is both enemy Id 25 and
// boss Id 3.
ProgressData::Boss* ProgressData::FindBossByRanking(int chapter, std::int32_t ranking) {
    return FindIn(chapterBosses, chapter, &Boss::Ranking, ranking);
}

ProgressData::Enemy* ProgressData::FindEnemyById(int chapter, std::int32_t id) {
    return FindIn(chapterEnemies, chapter, &Enemy::Id, id);
}

ProgressData::Boss* ProgressData::FindBossById(int chapter, std::int32_t id) {
    return FindIn(chapterBosses, chapter, &Boss::Id, id);
}
