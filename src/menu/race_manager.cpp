/*
 * Chooses the next boss and the next ranked enemy of one chapter from the defeats held in
 * ProgressData, then shows the choice. OnEnable starts PanelSequence, which writes the chapter
 * into DataManager and runs BossDataHanlder before RacePanelSequence, because the second reads the
 * bossesDefeated flag that the first sets. The two bottom panel methods describe an opponent and
 * set the race type, and CanStartRace later compares this panel's choice with the shared values in
 * DataManager. Places count down towards 1, so the next opponent stands one below the lowest place
 * already beaten.
 */
#include "menu/race_manager.h"

#include <algorithm>
#include <string>

#include "data/car_template.h"
#include "data/data_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "menu/menu_sprites.h"
#include "uikit/x_localization.h"

RaceManager::RacePanelEvent RaceManager::OnRankingButtonClick;

namespace {

const engine::Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};

void SetText(const engine::Ref<engine::Text>& text, std::string value) {
    if (text) text->text = std::move(value);
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

void GreyOut(engine::Button* button) {
    for (engine::Image* image :
         button->gameObject()->GetComponentsInChildren<engine::Image>(true)) {
        image->color = kGrey;
    }
}

// A boss's lists are indexed by its win count; a save file may hold more
// wins than the lists have entries, and the last entry is the fight that
// decides.
template <class T>
T AtWins(const std::vector<T>& list, std::int32_t wins) {
    // With an empty list `last` would be -1, below the lower bound, which std::clamp does not
    // allow. In a list of three, 1 win reads entry 1 and 5 wins read entry 2.
    if (list.empty()) return T{};
    const auto last = static_cast<std::int32_t>(list.size()) - 1;
    return list[static_cast<std::size_t>(std::clamp(wins, 0, last))];
}

}  // namespace

void RaceManager::Awake() {
    if (RankingButton) {
        rankingClickToken_ = RankingButton->onClick.Subscribe([] { OnRankingButtonClick.Raise(); });
    }
    language_ = {XLocalization::OnLanguageChanged, [this] { ShowTextsAgain(); }};
}

void RaceManager::OnDestroy() {
    if (engine::Button* button = RankingButton.Get())
        button->onClick.Unsubscribe(rankingClickToken_);
    language_.Reset();
}

void RaceManager::SetDescription(const char* key) {
    // Only the pointer is kept for a later language change, so the key must outlive the panel; the
    // callers here pass constants.
    descriptionKey_ = key;
    SetText(characterDescription, XLocalization::Get(key));
}

void RaceManager::ShowTextsAgain() {
    if (!IsActiveAndEnabled()) return;
    if (descriptionKey_) SetText(characterDescription, XLocalization::Get(descriptionKey_));
    if (difficultyKey_) SetText(dificultyLevel, XLocalization::Get(difficultyKey_));
    if (tooLowTier && informationPanel) {
        if (auto* notice = informationPanel->GetComponentInChildren<engine::Text>(true)) {
            notice->text = XLocalization::Get(kTooLowTierText);
        }
    }
}

void RaceManager::OnEnable() { PanelSequence(); }

void RaceManager::PanelSequence() {
    DataManager* data = DataManager::Instance;
    if (!data || !data->ProgressData || chapter < 0 || chapter >= ProgressData::kChapterCount) {
        // With the flag down CanStartRace refuses. The chapter test also keeps the accesses to the
        // chapter arrays below in range.
        RacePanelSequenceDone = false;
        return;
    }
    data->currentChapter = chapter;
    if (nextChapter) nextChapter->SetInteractable(chapter < data->avaibleChapter);
    if (prevChapter) prevChapter->SetEnabled(chapter > 0);

    RacePanelSequenceDone = false;
    // Hidden before the boss step, whose raised click may show it again for the new choice.
    SetActive(bottomPanel, false);
    ranking = kStartRanking;
    SetText(rankingText, std::to_string(kStartRanking));

    // Without a car in use no chapter is open to the player.
    const std::int32_t tier = data->currentlyUsingCar ? data->currentlyUsingCar->Tier : 0;
    // Chapter n needs a car of tier n + 1: tier 2 gives 1, which opens chapters 0 and 1 and keeps
    // chapter 2 closed. Tier 0, no car, gives -1 and closes even chapter 0.
    tooLowTier = tier - 1 < chapter;
    if (informationPanel) {
        informationPanel->SetActive(tooLowTier);
        if (tooLowTier) {
            if (auto* notice = informationPanel->GetComponentInChildren<engine::Text>(true)) {
                notice->text = XLocalization::Get(kTooLowTierText);
            }
        }
    }
    // One more than the number of bosses, so with nothing beaten the next is the highest place:
    // three bosses give 4, and BossDataHanlder then looks for place 3.
    bossRanking = static_cast<std::int32_t>(data->ProgressData->chapterBosses[chapter].size()) + 1;
    // A boss that could not be raced on an earlier showing says nothing about
    // this one.
    bossesDefeated = false;

    BossDataHanlder();
    RacePanelSequence();
}

void RaceManager::BossDataHanlder() {
    DataManager* data = DataManager::Instance;
    if (!data || !data->ProgressData) return;
    if (bossWinsHolder) {
        engine::Transform* holder = bossWinsHolder->transform();
        // Runs backwards, so a removal cannot shift a child still to be visited; testing before
        // the decrement keeps the unsigned counter from wrapping when there are no children.
        for (std::size_t i = holder->ChildCount(); i-- > 0;) {
            engine::Destroy(holder->GetChild(i)->gameObject());
        }
    }
    ProgressData& progress = *data->ProgressData;
    for (const ProgressData::Boss& boss : progress.chapterBosses[data->currentChapter]) {
        if (boss.Defeated) bossRanking = std::min(bossRanking, boss.Ranking);
    }
    // The lowest beaten place less one comes next: with places 3 and 2 beaten, bossRanking is 2
    // and the next boss is place 1. Once place 1 is beaten this becomes 0.
    data->currentBoss = bossRanking - 1;
    currentBoss = progress.FindBossByRanking(data->currentChapter, data->currentBoss);

    if (!currentBoss || tooLowTier) {
        // Picks the boss to show on the greyed button. With the tier too low and bosses left, k is
        // 0 and the next boss is shown; once place 1 is beaten, currentBoss is 0 and a k of 1
        // brings back the boss of place 1. data->currentBoss itself keeps its value.
        const std::int32_t k = tooLowTier && data->currentBoss != 0 ? 0 : 1;
        currentBoss = progress.FindBossByRanking(data->currentChapter, data->currentBoss + k);
        if (BossButton) {
            BossButton->SetInteractable(false);
            GreyOut(BossButton.Get());
        }
        if (currentBoss)
            ShowMenuSprite(bossImage.Get(), kBossSpritePrefix + currentBoss->SpriteName);
        // Also set when only the tier is too low, so the flag means that no boss can be raced from
        // this panel now; RacePanelSequence and CanStartRace rely on that.
        bossesDefeated = true;
        return;
    }

    if (bossWinTemplate && bossWinsHolder) {
        for (std::int32_t i = 0; i < currentBoss->WinsToDefeat; ++i) {
            engine::GameObject* marker =
                engine::Instantiate(*bossWinTemplate, bossWinsHolder->transform());
            engine::Transform* t = marker->transform();
            if (t->ChildCount() > 0) {
                if (auto* mark = t->GetChild(0)->gameObject()->GetComponent<engine::Image>()) {
                    mark->SetEnabled(i < currentBoss->Wins);
                }
            }
        }
    }
    ShowMenuSprite(bossImage.Get(), kBossSpritePrefix + currentBoss->SpriteName);
    if (BossButton) {
        BossButton->SetInteractable(true);
        // Makes the boss the preselected opponent: raising the click runs the button's listeners
        // as a press would.
        BossButton->Select();
        BossButton->onClick.Raise();
    }
}

void RaceManager::RacePanelSequence() {
    DataManager* data = DataManager::Instance;
    if (!data || !data->ProgressData) return;
    ProgressData& progress = *data->ProgressData;
    for (const ProgressData::Enemy& enemy : progress.chapterEnemies[data->currentChapter]) {
        // ranking starts at 25, so a new player faces place 24; with 24 and 23 beaten it is 23 and
        // the next enemy is place 22.
        if (enemy.Defeated) ranking = std::min(ranking, enemy.Ranking);
    }
    SetText(rankingText, std::to_string(ranking));
    data->currentRanking = ranking - 1;
    currentEnemy = progress.FindEnemyByRanking(data->currentChapter, data->currentRanking);

    if (tooLowTier) {
        if (RankingButton) {
            RankingButton->SetInteractable(false);
            GreyOut(RankingButton.Get());
        }
        SetText(rankingText, std::to_string(ranking));
    } else if (RankingButton) {
        RankingButton->SetInteractable(true);
    }

    if (bossesDefeated && currentEnemy) {
        if (!tooLowTier) {
            rankingDefeated = false;
            if (RankingButton) {
                RankingButton->Select();
                RankingButton->onClick.Raise();
            }
        }
    } else if (!tooLowTier) {
        if (!currentEnemy) {
            // Number 1 keeps racing the enemy of place 1.
            rankingDefeated = true;
            // A ranking of 1 made currentRanking 0; adding 1 names place 1 again, so the context
            // matches the enemy found and CanStartRace can accept it.
            data->currentRanking = data->currentRanking + 1;
            currentEnemy = progress.FindEnemyByRanking(data->currentChapter, data->currentRanking);
        }
        if (RankingButton) {
            RankingButton->SetInteractable(true);
            // With a boss still to race, BossDataHanlder has already selected the boss button, and
            // selecting here would take that choice away.
            if (bossesDefeated) {
                RankingButton->Select();
                RankingButton->onClick.Raise();
            }
        }
    }
    RacePanelSequenceDone = true;
}

void RaceManager::RankningBottomPanel() {
    SetDescription(rankingDefeated ? kRankedRaceNumberOneText : kRankedRaceText);
    if (!RacePanelSequenceDone) return;
    DataManager* data = DataManager::Instance;
    if (!data || !currentEnemy) return;
    data->raceType = DataManager::RaceType::Enemy;
    ShowMenuSprite(characterSprite.Get(), kEnemiesSprite);
    SetText(reward, std::to_string(currentEnemy->Reward));
    SetDificultyLevel(currentEnemy->HorsePower);
    SetActive(bottomPanel, true);
}

void RaceManager::BossBottomPanel() {
    if (!currentBoss) return;
    DataManager* data = DataManager::Instance;
    if (!data) return;
    data->raceType = DataManager::RaceType::Boss;
    SetDescription(kBossRaceText);
    ShowMenuSprite(characterSprite.Get(), kBossSpritePrefix + currentBoss->SpriteName);
    SetText(reward, std::to_string(AtWins(currentBoss->Rewards, currentBoss->Wins)));
    SetDificultyLevel(AtWins(currentBoss->HorsePower, currentBoss->Wins));
    SetActive(bottomPanel, true);
}

void RaceManager::SetDificultyLevel(float enemyHorsePower) {
    const ZK_CarTemplate* car =
        DataManager::Instance ? DataManager::Instance->currentlyUsingCar : nullptr;
    const std::int32_t p = car ? car->EngineValue + car->GearBoxValue : 0;
    struct Level {
        std::int32_t margin;
        const char* word;
        float fill;
    };
    static constexpr Level kLevels[] = {{10, "menu.difficulty.crazy", 1.0f},
                                        {40, "menu.difficulty.hard", 0.75f},
                                        {80, "menu.difficulty.medium", 0.5f}};
    const char* word = "menu.difficulty.easy";
    float fill = 0.25f;
    for (const Level& level : kLevels) {
        // The margins rise, so the first match is the hardest level that holds. With p at 200, an
        // enemy from 190 up is crazy, from 160 hard, from 120 medium, and below that the easy
        // default stays. Without a car p is 0, so an enemy of 0 or more horsepower counts as
        // crazy.
        if (enemyHorsePower >= static_cast<float>(p - level.margin)) {
            word = level.word;
            fill = level.fill;
            break;
        }
    }
    difficultyKey_ = word;
    SetText(dificultyLevel, XLocalization::Get(word));
    if (difficultyFill) difficultyFill->SetFillAmount(fill);
}

bool RaceManager::CanStartRace() const {
    const DataManager* data = DataManager::Instance;
    if (!data || !RacePanelSequenceDone || tooLowTier) return false;
    switch (data->raceType) {
        case DataManager::RaceType::Enemy:
            // The chapter panels share this context, so a place that another panel has written
            // since no longer matches and the race is refused.
            return currentEnemy && currentEnemy->Ranking == data->currentRanking;
        case DataManager::RaceType::Boss:
            return !bossesDefeated && currentBoss && !currentBoss->Defeated &&
                   currentBoss->Ranking == data->currentBoss;
        case DataManager::RaceType::Tutorial:
            break;
    }
    return false;
}
