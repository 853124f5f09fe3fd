#pragma once
// The career: three chapters, each a ladder of 25 ranked enemies and three
// bosses. Built in memory with every value of a new game; the progress save
// file only brings back who was beaten and how often.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class ProgressData {
  public:
    static constexpr int kChapterCount = 3;

    class Enemy {
      public:
        std::int32_t Id = 0;
        std::int32_t Ranking = 0;
        std::string CarName;
        float HorsePower = 0.0f;
        float Weight = 0.0f;
        bool Defeated = false;
        std::int32_t Reward = 0;

        Enemy(std::int32_t id, std::int32_t ranking, std::string carName, float horsePower,
              float weight, bool defeated, std::int32_t reward);
    };

    class Boss {
      public:
        std::int32_t Id = 0;
        std::int32_t Ranking = 0;
        std::string CarName;
        // Indexed by Wins: the race fought with Wins == k uses entry k.
        std::vector<float> HorsePower;
        float Weight = 0.0f;
        std::string SpriteName;
        bool Defeated = false;
        std::int32_t Wins = 0;
        std::int32_t WinsToDefeat = 0;
        std::vector<std::int32_t> Rewards;

        Boss(std::int32_t id, std::int32_t ranking, std::string carName,
             std::vector<float> horsePower, float weight, std::string spriteName, bool defeated,
             std::int32_t wins, std::int32_t winsToDefeat, std::vector<std::int32_t> rewards);
    };

    ProgressData();
    // Enemies and bosses are shared by pointer; a copy would split them.
    ProgressData(const ProgressData&) = delete;
    ProgressData& operator=(const ProgressData&) = delete;

    // The lists are filled once here and never resized, so pointers to their
    // records stay valid for the life of this object.
    std::array<std::vector<Enemy>, kChapterCount> chapterEnemies;
    std::array<std::vector<Boss>, kChapterCount> chapterBosses;

    // Linear searches in list order, first match wins; null for an unknown
    // chapter or no match.
    Enemy* FindEnemyByRanking(int chapter, std::int32_t ranking);
    Boss* FindBossByRanking(int chapter, std::int32_t ranking);
    Enemy* FindEnemyById(int chapter, std::int32_t id);
    Boss* FindBossById(int chapter, std::int32_t id);

  private:
    // Working references used while the chapters are built; afterwards they
    // refer to the lists of the last chapter.
    std::vector<Enemy>* enemies = nullptr;
    std::vector<Boss>* bosses = nullptr;
};
