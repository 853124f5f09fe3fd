#pragma once
// The result screen of a single-player race. Booking the result happens
// here: the prize (a twentieth after a loss), the enemy's or boss's record,
// boss wins and the next chapter when a chapter's top boss falls. Then one
// of three panels is laid out (won, lost, boss) and game time freezes until
// the scene is left.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "data/progress_data.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class GameObject;
class Prefab;
class Text;
}  // namespace engine

class WinScreen : public engine::Component {
  public:
    static constexpr const char* kLostLine =
        "Told you not to challenge me! That's what you get for messing with me!";
    static constexpr const char* kNotYetLine =
        "This is not over yet! I will get you next time! Or are you too scared?";
    static constexpr const char* kBestInCityLine =
        "That's it! You are the best in the city, nobody can deny it.";
    static constexpr const char* kFriendLine =
        "You have defeated me ?? How is this even possible! My friend will crush you anyway!";
    static constexpr const char* kBossesPath = "Bosses/";
    // Bosses beaten or still ahead: a step darker than the next one, their
    // rims still clear on the panel.
    static constexpr engine::Color kRosterGrey{0.82f, 0.83f, 0.86f, 1.0f};

    engine::GameObject* YouWon = nullptr;
    engine::GameObject* YouLoose = nullptr;
    engine::GameObject* BossDefeated = nullptr;
    // Its first child holds the row of win markers.
    engine::GameObject* BossImage = nullptr;
    engine::GameObject* BossMessage = nullptr;
    // The boss panel's outcome, as the other panels give it: a title that
    // names it and a line with the way forward. Either may be missing.
    engine::Text* BossTitle = nullptr;
    engine::Text* BossAdvice = nullptr;
    engine::Color BossTitleWon = engine::Color::White();
    engine::Color BossTitleLost = engine::Color::White();
    engine::GameObject* BossesHolder = nullptr;
    // One roster portrait: child 0 the defeated mark, child 1 the
    // out-of-reach mark.
    std::shared_ptr<engine::Prefab> BossTemplate;
    // One win marker; the image on its child 0 is lit for a win.
    std::shared_ptr<engine::Prefab> BossWinTemplate;
    // The two times and the money the race paid; either may be missing.
    engine::Text* RaceTimes = nullptr;
    engine::Text* Prize = nullptr;

    bool won = false;
    bool bossDefeated = false;
    ProgressData::Boss* currentBoss = nullptr;

    // Books the result and shows the screen; once per race.
    void SetSingleplayer(bool Won);
    // The times the result row shows, from the time slip when there is
    // one, so the row reads what the slip and the new-best line read. An
    // unknown time (a rival short of the line) shows as dashes. Until it is
    // called the row shows the race's own times.
    void ShowTimes(std::optional<float> mine, std::optional<float> theirs);
    void WinScreenDisplayed();

    // A won race pays the reward, a lost one a twentieth of it.
    static std::int32_t PrizeFor(bool won, std::int32_t reward);
    static const char* BossLine(bool won, bool defeated, std::int32_t ranking);
    // The language-table keys of the boss's line, of the panel's title and
    // of its advice line, for an outcome.
    static const char* BossLineKey(bool won, bool defeated, std::int32_t ranking);
    static const char* BossTitleKey(bool won, bool defeated);
    static const char* BossAdviceKey(bool won, bool defeated, std::int32_t ranking);
    // The advice line in the player's language, with the boss's figures.
    static std::string AdviceText(bool won, const ProgressData::Boss& boss);

    void OnDestroy() override;
    const char* TypeName() const override { return "WinScreen"; }

  private:
    void AddReward(bool raceWon, std::int32_t reward);
    void BookBossRace();
    void BookEnemyRace();
    void LayOutBossPanel();
    void LayOutWinMarkers();
    void LayOutRoster();
    void ShowTimesAndPrize();
    // Markers and portraits side by side, centred in their row.
    static void PlaceInRow(engine::GameObject* item, int index, int count, float spacing);

    bool booked_ = false;
    bool timesGiven_ = false;
    std::optional<float> mine_;
    std::optional<float> theirs_;
    // The boss race was against a boss already beaten (Restart on its
    // result screen): nothing is paid or recorded.
    bool rematch_ = false;
    std::int32_t paid_ = 0;
};
