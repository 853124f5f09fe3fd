#pragma once
// One chapter panel of the race screen: it works out which ranked enemy and
// which boss the player races next, writes that into the race context of
// DataManager and describes the chosen opponent in the bottom panel. It
// keeps no data of its own; everything is recomputed each time the panel is
// shown.

#include <cstdint>
#include <memory>

#include "data/progress_data.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Prefab;
class Text;
}  // namespace engine

class RaceManager : public engine::Component {
  public:
    using RacePanelEvent = engine::Event<>;

    // Keys of the language tables for the panel's texts.
    static constexpr const char* kTooLowTierText = "menu.tier_too_low";
    static constexpr const char* kRankedRaceText = "menu.ranked_race";
    static constexpr const char* kRankedRaceNumberOneText = "menu.ranked_race_top";
    static constexpr const char* kBossRaceText = "menu.boss_race";
    static constexpr const char* kEnemiesSprite = "Bosses/Enemies";
    static constexpr const char* kBossSpritePrefix = "Bosses/";
    // Nobody holds place 25: it is where a new player stands.
    static constexpr std::int32_t kStartRanking = 25;

    // Raised on every click of RankingButton; the menu tutorial follows it.
    static RacePanelEvent OnRankingButtonClick;

    std::int32_t chapter = 0;
    engine::Ref<engine::Button> nextChapter;
    engine::Ref<engine::Button> prevChapter;
    engine::Ref<engine::Text> rankingText;
    engine::Ref<engine::GameObject> bottomPanel;
    engine::Ref<engine::GameObject> informationPanel;
    engine::Ref<engine::Image> characterSprite;
    engine::Ref<engine::Text> characterDescription;
    engine::Ref<engine::Text> distanceText;
    engine::Ref<engine::Text> dificultyLevel;
    engine::Ref<engine::Image> difficultyFill;
    engine::Ref<engine::Text> reward;
    // One win marker; the image of its first child is the filled mark.
    std::shared_ptr<engine::Prefab> bossWinTemplate;
    engine::Ref<engine::GameObject> bossWinsHolder;
    engine::Ref<engine::Button> BossButton;
    engine::Ref<engine::Button> RankingButton;
    engine::Ref<engine::Image> bossImage;

    // The panel has finished choosing; until then a ranking click only
    // changes the description.
    bool RacePanelSequenceDone = false;

    void BossDataHanlder();
    void RacePanelSequence();
    void RankningBottomPanel();
    void BossBottomPanel();
    void SetDificultyLevel(float enemyHorsePower);

    // Whether the race the context now names may be started from this
    // panel: the choice is made, the car's tier fits the chapter and the
    // opponent exists and can still be beaten.
    bool CanStartRace() const;

    std::int32_t Ranking() const { return ranking; }
    bool TooLowTier() const { return tooLowTier; }
    bool BossesDefeated() const { return bossesDefeated; }
    bool RankingDefeated() const { return rankingDefeated; }
    ProgressData::Enemy* CurrentEnemy() const { return currentEnemy; }
    ProgressData::Boss* CurrentBoss() const { return currentBoss; }

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    const char* TypeName() const override { return "RaceManager"; }

  private:
    void PanelSequence();
    void SetDescription(const char* key);
    // The texts read from the language tables, read again when the player
    // changes the language while the panel is shown.
    void ShowTextsAgain();

    std::int32_t ranking = kStartRanking;
    std::int32_t bossRanking = 0;
    ProgressData::Enemy* currentEnemy = nullptr;
    ProgressData::Boss* currentBoss = nullptr;
    bool bossesDefeated = false;
    bool rankingDefeated = false;
    bool tooLowTier = false;
    engine::EventToken rankingClickToken_ = 0;
    engine::ScopedSubscription<> language_;
    const char* descriptionKey_ = nullptr;
    const char* difficultyKey_ = nullptr;
};
