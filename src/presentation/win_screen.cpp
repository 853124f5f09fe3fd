/*
 * Books the outcome of a finished race, lays out the matching panel and freezes game time.
 * SetSingleplayer drives it: a boss or enemy race goes through its booking method, which updates
 * the progress record and hands the reward to AddReward, then the save runs, then the panel is
 * filled. Booking has to come first, because the boss panel reads the win count and defeated flag
 * it may just have changed. ShowTimes may arrive before or after that call, since the times are
 * stored and drawn once the result is booked. DataManager supplies the race choice and the
 * progress that booking and layout both use.
 */
#include "presentation/win_screen.h"

#include <algorithm>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

#include "data/data_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/io/preference_store.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "race/flow/game_play_controller.h"
#include "uikit/figures.h"
#include "uikit/x_localization.h"

namespace {

constexpr float kMarkerSpacing = 34.0f;
constexpr float kPortraitSpacing = 112.0f;

void SetShown(engine::GameObject* o, bool shown) {
    if (o) o->SetActive(shown);
}

void DestroyChildren(engine::Transform* parent) {
    // Detached at once so the new children are the only ones counted, even
    // though the old ones go only at the end of the frame.
    std::vector<engine::Transform*> children = parent->Children();
    // The loop runs over a copy of the list, because detaching a child changes the parent's own
    // list.
    for (engine::Transform* child : children) {
        child->SetParent(nullptr);
        engine::Destroy(child->gameObject());
    }
}

std::shared_ptr<engine::Sprite> Portrait(const std::string& spriteName) {
    return engine::Resources::Load<engine::Sprite>(std::string(WinScreen::kBossesPath) +
                                                   spriteName);
}

// Null when the object is missing or has too few children, so a template without the optional
// marks is skipped by the callers instead of read out of range.
engine::GameObject* ChildAt(engine::GameObject* o, std::size_t i) {
    if (!o || o->transform()->Children().size() <= i) return nullptr;
    return o->transform()->GetChild(i)->gameObject();
}

}  // namespace

// Whole-number division drops the remainder: a reward of 1990 gives 99 after a loss, and one below
// 20 gives 0.
std::int32_t WinScreen::PrizeFor(bool raceWon, std::int32_t reward) {
    return raceWon ? reward : reward / 20;
}

// Rankings count down to 1, the top boss of a chapter. The ranking matters only once the boss is
// beaten; a win short of that gives the same line for whichever boss it was.
const char* WinScreen::BossLine(bool raceWon, bool defeated, std::int32_t ranking) {
    if (!raceWon) return kLostLine;
    if (!defeated) return kNotYetLine;
    return ranking == 1 ? kBestInCityLine : kFriendLine;
}

const char* WinScreen::BossLineKey(bool raceWon, bool defeated, std::int32_t ranking) {
    if (!raceWon) return "race.boss_lost";
    if (!defeated) return "race.boss_won_again";
    return ranking == 1 ? "race.boss_won_best" : "race.boss_won_friend";
}

const char* WinScreen::BossTitleKey(bool raceWon, bool defeated) {
    if (!raceWon) return "race.you_lost";
    return defeated ? "race.boss_beaten" : "race.you_won";
}

const char* WinScreen::BossAdviceKey(bool raceWon, bool defeated, std::int32_t ranking) {
    if (!raceWon) return "race.boss_lost_advice";
    if (!defeated) return "race.boss_won_advice";
    return ranking <= 1 ? "race.boss_top_beaten_advice" : "race.boss_beaten_advice";
}

std::string WinScreen::AdviceText(bool raceWon, const ProgressData::Boss& boss) {
    std::string text = XLocalization::Get(BossAdviceKey(raceWon, boss.Defeated, boss.Ranking));
    // The boss's name first: it holds a field of its own.
    const std::pair<std::string_view, std::string> fields[] = {
        {"{boss}", XLocalization::Get("race.boss_name")},
        {"{wins}", std::to_string(std::max(boss.Wins, 0))},
        {"{needed}", std::to_string(std::max(boss.WinsToDefeat, 0))},
        {"{rank}", std::to_string(boss.Ranking)},
    };
    // The search resumes behind the inserted value, so a value containing its own mark could not
    // loop forever. With one win of three needed, "{wins}/{needed}" becomes "1/3".
    for (const auto& [mark, value] : fields) {
        for (std::size_t at = text.find(mark); at != std::string::npos;
             at = text.find(mark, at + value.size())) {
            text.replace(at, mark.size(), value);
        }
    }
    return text;
}

void WinScreen::AddReward(bool raceWon, std::int32_t reward) {
    // The money stops at the 32-bit limit instead of wrapping round.
    DataManager* data = DataManager::Instance;
    if (!data) return;
    // Kept for the prize line, which shows this figure and not a change in the balance. It stays 0
    // when no reward is booked, as on the training track or in a boss rematch.
    paid_ = PrizeFor(raceWon, reward);
    data->AddRemoveMoney(paid_);
}

void WinScreen::SetSingleplayer(bool Won) {
    if (booked_) return;
    // Set before anything is booked, so a second call pays nothing and cannot turn the result
    // round.
    booked_ = true;
    won = Won;
    DataManager* data = DataManager::Instance;
    ZK_GamePlayController* race = ZK_GamePlayController::Instance();
    // The training track books nothing, whichever career race came before.
    const bool training = race && race->trainingRace;
    bool bossPanel = false;
    if (data && !training) {
        if (data->raceType == DataManager::RaceType::Boss) {
            BookBossRace();
            // Without a boss for the ranking the screen falls back to the plain won or lost panel,
            // since LayOutBossPanel reads currentBoss unchecked.
            bossPanel = currentBoss != nullptr;
        } else if (data->raceType == DataManager::RaceType::Enemy) {
            BookEnemyRace();
        }
        if (data->raceType != DataManager::RaceType::Tutorial) {
            // The prize and the result reach the disk at once: a window
            // closed on this screen must lose neither.
            data->SavePrizeAndResult();
        }
    }

    if (bossPanel) {
        LayOutBossPanel();
        SetShown(BossDefeated, true);
        SetShown(YouWon, false);
        SetShown(YouLoose, false);
    } else {
        SetShown(BossDefeated, false);
        SetShown(YouWon, Won);
        SetShown(YouLoose, !Won);
    }
    ShowTimesAndPrize();
    gameObject()->SetActive(true);
    engine::Time::SetTimeScale(0.0f);
}

void WinScreen::ShowTimes(std::optional<float> mine, std::optional<float> theirs) {
    timesGiven_ = true;
    mine_ = mine;
    theirs_ = theirs;
    // Before booking the times are just kept; SetSingleplayer draws them later together with the
    // prize.
    if (booked_) ShowTimesAndPrize();
}

void WinScreen::ShowTimesAndPrize() {
    if (RaceTimes) {
        std::optional<float> mine = mine_, theirs = theirs_;
        // A flag of its own, not a test of the two times: a caller may hand over two unknown ones,
        // and those must show as dashes instead of falling back to the race's clock.
        if (!timesGiven_) {
            ZK_GamePlayController* race = ZK_GamePlayController::Instance();
            mine = race ? race->PlayerTime() : 0.0f;
            const float rival = race ? race->OpponentTime() : 0.0f;
            // An opponent time of 0 counts as unknown and leaves the dashes in place.
            if (rival > 0.0f) theirs = rival;
        }
        auto shown = [](const std::optional<float>& t) {
            return t ? figures::SecondsWithUnit(*t) : figures::NoSeconds();
        };
        // Seconds to the thousandth, as the race clock and the time slip
        // write them.
        RaceTimes->text = XLocalization::Get("race.you") + "  " + shown(mine) + "     " +
                          XLocalization::Get("race.rival") + "  " + shown(theirs);
    }
    if (Prize) Prize->text = paid_ > 0 ? "+" + std::to_string(paid_) : std::string();
}

void WinScreen::PlaceInRow(engine::GameObject* item, int index, int count, float spacing) {
    auto* rect = item->GetComponent<engine::RectTransform>();
    if (!rect) return;
    // Offsets are symmetric about the row's centre. With a spacing of 34, three items land at -34,
    // 0 and 34, two at -17 and 17. The height set in the template is kept.
    const float x = (static_cast<float>(index) - static_cast<float>(count - 1) * 0.5f) * spacing;
    rect->SetAnchoredPosition({x, rect->anchoredPosition().y});
}

void WinScreen::BookBossRace() {
    DataManager& data = *DataManager::Instance;
    currentBoss = data.ProgressData->FindBossByRanking(data.currentChapter, data.currentBoss);
    if (!currentBoss) return;
    ProgressData::Boss& boss = *currentBoss;
    // Tested before this race is counted, so the win that beats the boss still pays and a later
    // one does not. currentBoss is already set, so a rematch still gets the boss panel.
    if (boss.Defeated || boss.Wins >= boss.WinsToDefeat) {
        rematch_ = true;
        return;
    }
    if (!boss.Rewards.empty()) {
        const std::size_t last = boss.Rewards.size() - 1;
        // The wins before this race pick the reward, after a loss too. With rewards 500, 800 and
        // 1200 and one earlier win the entry is 800: winning pays 800, losing 40. A win count past
        // the list reads its last entry.
        const std::size_t index = std::min(static_cast<std::size_t>(std::max(boss.Wins, 0)), last);
        AddReward(won, boss.Rewards[index]);
    }
    if (!won) return;
    boss.Wins += 1;
    if (boss.Wins < boss.WinsToDefeat) return;
    boss.Defeated = true;
    // Marks the very race that beat the boss, unlike boss.Defeated, which lasts. LayOutRoster uses
    // it to show the following boss as next.
    bossDefeated = true;
    // The top boss opens one more chapter. The bound keeps the index inside the chapter list: with
    // five chapters it stops at 4.
    if (boss.Ranking <= 1 && data.avaibleChapter < ProgressData::kChapterCount - 1) {
        data.avaibleChapter += 1;
        engine::PreferenceStore::Instance().SetInt(DataManager::CHAPTER, data.avaibleChapter);
    }
}

void WinScreen::BookEnemyRace() {
    DataManager& data = *DataManager::Instance;
    ProgressData::Enemy* enemy =
        data.ProgressData->FindEnemyByRanking(data.currentChapter, data.currentRanking);
    if (!enemy) return;
    enemy->Defeated = won;
    // An enemy has a single reward, and unlike the boss path no earlier result stops the payment.
    AddReward(won, enemy->Reward);
}

void WinScreen::WinScreenDisplayed() { engine::Time::SetTimeScale(0.0f); }

// The time scale is global and outlives this object, so without the reset the next scene would
// start frozen.
void WinScreen::OnDestroy() { engine::Time::SetTimeScale(1.0f); }

// ---------------------------------------------------------------- boss panel

void WinScreen::LayOutBossPanel() {
    if (BossImage) {
        if (auto* image = BossImage->GetComponent<engine::Image>()) {
            image->sprite = Portrait(currentBoss->SpriteName);
        }
    }
    // In the player's language, as every other text of the screen.
    if (BossMessage) {
        if (auto* text = BossMessage->GetComponent<engine::Text>()) {
            text->text =
                XLocalization::Get(BossLineKey(won, currentBoss->Defeated, currentBoss->Ranking));
        }
    }
    if (BossTitle) {
        // The deciding win already has Defeated set here and reads "race.boss_beaten"; an earlier
        // win reads "race.you_won".
        BossTitle->text = XLocalization::Get(BossTitleKey(won, currentBoss->Defeated));
        BossTitle->color = won ? BossTitleWon : BossTitleLost;
    }
    if (BossAdvice) BossAdvice->text = AdviceText(won, *currentBoss);
    LayOutWinMarkers();
    LayOutRoster();
}

void WinScreen::LayOutWinMarkers() {
    engine::GameObject* row = ChildAt(BossImage, 0);
    if (!row || !BossWinTemplate) return;
    DestroyChildren(row->transform());
    for (std::int32_t i = 0; i < currentBoss->WinsToDefeat; ++i) {
        engine::GameObject* marker = engine::Instantiate(*BossWinTemplate, row->transform());
        PlaceInRow(marker, i, currentBoss->WinsToDefeat, kMarkerSpacing);
        if (engine::GameObject* light = ChildAt(marker, 0)) {
            if (auto* image = light->GetComponent<engine::Image>()) {
                // Wins already includes this race. With three needed and two won, markers 0 and 1
                // are lit and marker 2 stays dark.
                image->SetEnabled(i < currentBoss->Wins);
            }
        }
    }
}

void WinScreen::LayOutRoster() {
    DataManager* data = DataManager::Instance;
    if (!BossesHolder || !BossTemplate || !data) return;
    const int chapter = data->currentChapter;
    // The chapter indexes chapterBosses below, so one out of range leaves the roster as it stands.
    if (chapter < 0 || chapter >= ProgressData::kChapterCount) return;
    DestroyChildren(BossesHolder->transform());
    const auto& bosses = data->ProgressData->chapterBosses[static_cast<std::size_t>(chapter)];
    const int count = static_cast<int>(bosses.size());
    int index = 0;
    for (const ProgressData::Boss& boss : bosses) {
        engine::GameObject* portrait =
            engine::Instantiate(*BossTemplate, BossesHolder->transform());
        // Side by side: on top of each other only the last would show.
        PlaceInRow(portrait, index++, count, kPortraitSpacing);
        auto* image = portrait->GetComponent<engine::Image>();
        if (image) image->sprite = Portrait(boss.SpriteName);
        // The next boss is the one just raced, or the one ranked a step higher once that boss
        // falls. After beating ranking 3, ranking 2 counts as next, while ranking 1 is still
        // greyed with the out-of-reach mark.
        const bool next = boss.Ranking == data->currentBoss ||
                          (boss.Ranking == data->currentBoss - 1 && bossDefeated);
        const bool defeated = boss.Defeated;
        if (image && (defeated || !next)) image->color = kRosterGrey;
        SetShown(ChildAt(portrait, 0), defeated);
        SetShown(ChildAt(portrait, 1), !defeated && !next);
    }
}
