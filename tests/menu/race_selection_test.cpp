// The race screen: which enemy and boss a chapter panel offers, what the
// bottom panel says about them, and what the start button may spend.

#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "content/localization/language_tables.h"
#include "engine/core/resources.h"
#include "menu/race_canvas.h"
#include "menu/race_manager.h"
#include "menu_test_support.h"
#include "uikit/x_localization.h"

namespace {

// The texts are compared letter for letter, spelling included, so a change to the English table
// has to be repeated here. They hold only while English is the chosen language.
const std::string kTooLowTierText = "You car tier is too low for this chapter!";
const std::string kRankedText = "Ranked Race\n\nFight for better places and become number 1!";
const std::string kNumberOneText =
    "Ranked Race\n\nYou are already number 1 but you can still race with others.";
const std::string kBossText = "BOSS\n\nBest drivers in city! Can you handle the challange?";

using menu_test::MakeButton;
using menu_test::MakeImage;
using menu_test::MakeText;
using menu_test::Object;

// Plain pointers into one chapter's objects, owning nothing and null until SetUp fills them. The
// start button is kept here because it belongs to the canvas's operation and RaceManager has no
// field for it.
struct ChapterPanel {
    engine::GameObject* root = nullptr;
    RaceManager* manager = nullptr;
    engine::Button* start = nullptr;
};

// The race screen as the menu scene wires it: three chapter panels, their
// buttons bound to the panel operations, and the out-of-tickets panel.
class RaceScreen : public ::testing::Test {
  protected:
    void SetUp() override {
        // The shape matters: FilledMarkers looks for the Image on a marker's first child, so
        // "Mark" has to stay the first object added.
        winMarker->build = [](engine::GameObject& marker) {
            marker.AddComponent<engine::RectTransform>();
            menu_test::MakeImage("Mark", &marker);
        };
        screen = Object("racePanel");
        // Stays off through the whole of SetUp. The screen comes on in Open, once a car has been
        // put in use and all the panels are wired.
        screen->SetActive(false);
        fuelPanel = Object("fuelPanel", screen);
        fuelPanel->SetActive(false);
        canvas = screen->AddComponent<RaceCanvas>();
        canvas->fuelPanel = fuelPanel;
        for (int i = 0; i < 3; ++i) {
            ChapterPanel& p = panels[static_cast<std::size_t>(i)];
            p.root = Object("Chapter" + std::to_string(i), screen);
            RaceManager* m = p.root->AddComponent<RaceManager>();
            p.manager = m;
            // The chapter number is also the position in panels and in canvas->chapters. Shown and
            // ShowChapter depend on the three agreeing.
            m->chapter = i;
            m->nextChapter = MakeButton("nextChapter", p.root);
            m->prevChapter = MakeButton("prevChapter", p.root);
            m->rankingText = MakeText("rankingText", p.root);
            m->informationPanel = Object("informationPanel", p.root);
            // No field refers to this text. The tests find it by searching the children of the
            // notice panel, so it should remain the only text in there.
            MakeText("Notice", m->informationPanel.Get());
            m->bossWinTemplate = winMarker;
            m->bossWinsHolder = Object("bossWinsHolder", p.root);
            m->BossButton = MakeButton("BossButton", p.root);
            m->bossImage = MakeImage("bossImage", m->BossButton->gameObject());
            m->RankingButton = MakeButton("RankingButton", p.root);
            engine::GameObject* bottom = Object("bottomPanel", p.root);
            m->bottomPanel = bottom;
            m->characterSprite = MakeImage("characterSprite", bottom);
            m->characterDescription = MakeText("characterDescription", bottom);
            m->dificultyLevel = MakeText("dificultyLevel", bottom);
            m->difficultyFill = MakeImage("difficultyFill", bottom);
            m->reward = MakeText("reward", bottom);
            p.start = MakeButton("StartButton", bottom);
            // m is captured by value because it is a local of this loop pass; a reference would
            // dangle once the pass ends.
            m->BossButton->onClick.Subscribe([m] { m->BossBottomPanel(); });
            m->RankingButton->onClick.Subscribe([m] { m->RankningBottomPanel(); });
            // The three start buttons call the same canvas. The pointer is copied into c, so the
            // handler does not have to hold the fixture itself.
            p.start->onClick.Subscribe([c = canvas] { c->ButtonStart(); });
            canvas->chapters[static_cast<std::size_t>(i)] = p.root;
        }
        // The name is static and would otherwise carry over from the test before.
        loadedScene.clear();
        for (const char* name : {"ZK_City_Night", "ZK_MCP_Night", "ZK_MCP_Night_2"}) {
            // The track names are registered with loaders that only note which one ran. Since
            // loadedScene is static, a loader that stays registered after the fixture is gone
            // still writes to a living string.
            engine::SceneRegistry::Register(name, [name] { loadedScene = name; });
        }
    }

    // Opens the race screen with the car in use.
    void Open(ZK_CarTemplate* car) {
        // The car must be in use before the screen comes on, as the panels judge tier and
        // difficulty by it. Switching off first makes this work on a screen that is already open.
        menu.UseCar(car);
        screen->SetActive(false);
        screen->SetActive(true);
    }
    // Shows the screen again without touching the car, for tests that changed progress or figures
    // in between.
    void Reopen() {
        screen->SetActive(false);
        screen->SetActive(true);
    }
    // Returns the manager whether or not its panel is visible; ShowChapter is what changes the
    // view. The index is not checked and must be 0 to 2.
    RaceManager& Shown(int chapter) { return *panels[static_cast<std::size_t>(chapter)].manager; }
    void ShowChapter(int chapter) { canvas->ShowChapter(chapter); }
    // Markers of an earlier showing go at the end of the frame.
    std::size_t MarkerCount(int chapter) {
        menu.world->Frames(1);
        return Shown(chapter).bossWinsHolder->transform()->ChildCount();
    }
    std::size_t FilledMarkers(int chapter) {
        menu.world->Frames(1);
        std::size_t filled = 0;
        for (engine::Transform* marker : Shown(chapter).bossWinsHolder->transform()->Children()) {
            // A won fight shows as an enabled image on the marker's child; the marker itself is
            // there either way.
            if (marker->GetChild(0)->gameObject()->GetComponent<engine::Image>()->enabled())
                ++filled;
        }
        return filled;
    }
    // Places count down towards 1, so "down to" a place beats that one and all with a higher
    // number. With 1 the whole chapter is beaten.
    void DefeatEnemiesDownTo(int chapter, std::int32_t ranking) {
        for (auto& enemy : menu.Progress().chapterEnemies[static_cast<std::size_t>(chapter)]) {
            if (enemy.Ranking >= ranking) enemy.Defeated = true;
        }
    }
    // Sets the flag and the win count together, so that the saved progress does not contradict
    // itself.
    void DefeatBosses(int chapter) {
        for (auto& boss : menu.Progress().chapterBosses[static_cast<std::size_t>(chapter)]) {
            boss.Defeated = true;
            boss.Wins = boss.WinsToDefeat;
        }
    }
    // CarOfTier gives null when the catalogue has no such car, and Open would then dereference it,
    // so these tests need cars of tiers 1 and 3.
    ZK_CarTemplate* TierOne() { return menu.CarOfTier(1); }
    ZK_CarTemplate* TierThree() { return menu.CarOfTier(3); }
    void SetTickets(std::int32_t n) { ZK_PlayerData::Instance().SetMultiplayerTickets(n); }
    std::int32_t Tickets() { return ZK_PlayerData::Instance().MultiplayerTickets(); }

    static inline std::string loadedScene;
    // Declared ahead of the pointers and the prefab, so the world exists before them and is the
    // last to go.
    menu_test::MenuWorld menu;
    std::shared_ptr<engine::Prefab> winMarker = std::make_shared<engine::Prefab>();
    engine::GameObject* screen = nullptr;
    engine::GameObject* fuelPanel = nullptr;
    RaceCanvas* canvas = nullptr;
    std::array<ChapterPanel, 3> panels;
};

TEST_F(RaceScreen, FreshChapterOffersPlace24AndPreselectsTheThirdBoss) {
    Open(TierOne());
    RaceManager& m = Shown(0);
    EXPECT_TRUE(panels[0].root->activeSelf());
    EXPECT_FALSE(panels[1].root->activeSelf());
    // The label shows the player's own place, 25, while currentRanking holds the opponent's, one
    // better. The enemy's Id is 2 here, so it must not be taken for the place.
    EXPECT_EQ(m.rankingText->text, "25");
    EXPECT_EQ(menu.data->currentRanking, 24);
    ASSERT_NE(m.CurrentEnemy(), nullptr);
    EXPECT_EQ(m.CurrentEnemy()->Id, 2);
    ASSERT_NE(m.CurrentBoss(), nullptr);
    EXPECT_EQ(m.CurrentBoss()->Ranking, 3);
    EXPECT_EQ(menu.data->currentBoss, 3);
    // One marker for each win the boss requires, none filled because nothing has been won yet.
    EXPECT_EQ(MarkerCount(0), static_cast<std::size_t>(m.CurrentBoss()->WinsToDefeat));
    EXPECT_EQ(FilledMarkers(0), 0u);
    // The boss race is the preselected one and is described at once.
    EXPECT_EQ(menu.data->raceType, DataManager::RaceType::Boss);
    EXPECT_TRUE(m.bottomPanel->activeSelf());
    EXPECT_EQ(m.characterDescription->text, kBossText);
    EXPECT_TRUE(m.BossButton->interactable());
    EXPECT_TRUE(m.RankingButton->interactable());
    EXPECT_FALSE(m.informationPanel->activeSelf());
    // The two arrows are blocked differently: next stays visible but cannot be pressed, while prev
    // has its component switched off on the first chapter.
    EXPECT_FALSE(m.nextChapter->interactable());
    EXPECT_FALSE(m.prevChapter->enabled());

    // The click runs RankningBottomPanel through the handler bound in SetUp, which changes the
    // race type and redraws the bottom panel for the enemy.
    m.RankingButton->onClick.Raise();
    EXPECT_EQ(menu.data->raceType, DataManager::RaceType::Enemy);
    EXPECT_EQ(m.characterDescription->text, kRankedText);
    EXPECT_EQ(m.reward->text, std::to_string(m.CurrentEnemy()->Reward));
}

// The number of wins picks the entry in the boss's lists, so one win means the second fight's
// prize and strength.
TEST_F(RaceScreen, BossPrizeDifficultyAndMarkersFollowItsWins) {
    ProgressData::Boss& first = *menu.Progress().FindBossByRanking(0, 3);
    first.Wins = 1;
    // Power 320: the first fight (290) would read "Hard", the second (310) "Crazy".
    Open(TierOne());
    // 200 + 120 gives the power of 320. The figures are changed after the first opening and count
    // from Reopen on.
    menu.data->currentlyUsingCar->EngineValue = 200;
    menu.data->currentlyUsingCar->GearBoxValue = 120;
    Reopen();
    RaceManager& m = Shown(0);
    EXPECT_EQ(m.reward->text, "18000");
    EXPECT_EQ(m.dificultyLevel->text, "Crazy");
    EXPECT_EQ(FilledMarkers(0), 1u);

    // More wins than the lists hold (an old save): the deciding fight, no
    // read past the end.
    first.Wins = 7;
    // Seven wins give the same 18000 as one win, because the index stops at the last entry.
    Reopen();
    EXPECT_EQ(Shown(0).reward->text, "18000");
}

// With every place from 1 upwards beaten there is nobody better left, so place 1 is offered again.
// The bosses are beaten too, otherwise the boss text would be the one shown on opening.
TEST_F(RaceScreen, NumberOneRacesPlaceOneAgain) {
    DefeatEnemiesDownTo(0, 1);
    DefeatBosses(0);
    Open(TierOne());
    RaceManager& m = Shown(0);
    EXPECT_EQ(m.rankingText->text, "1");
    ASSERT_NE(m.CurrentEnemy(), nullptr);
    EXPECT_EQ(m.CurrentEnemy()->Ranking, 1);
    EXPECT_EQ(menu.data->currentRanking, 1);
    EXPECT_TRUE(m.RankingDefeated());
    EXPECT_EQ(m.characterDescription->text, kNumberOneText);
}

TEST_F(RaceScreen, AllBossesDefeatedShowsTheLastBossGreyAndWaitsForTheRankingClick) {
    DefeatBosses(0);
    Open(TierOne());
    RaceManager& m = Shown(0);
    ASSERT_NE(m.CurrentBoss(), nullptr);
    // The last boss remains the current one instead of becoming null, so the panel still has a
    // picture to show on the greyed button.
    EXPECT_EQ(m.CurrentBoss()->Ranking, 1);
    EXPECT_FALSE(m.BossButton->interactable());
    EXPECT_FALSE(m.bottomPanel->activeSelf());
    // The ranked text is already filled in although the bottom panel is closed; the click below
    // only has to open it.
    EXPECT_EQ(m.characterDescription->text, kRankedText);
    EXPECT_EQ(MarkerCount(0), 0u);

    m.RankingButton->onClick.Raise();
    EXPECT_TRUE(m.bottomPanel->activeSelf());
    EXPECT_EQ(menu.data->raceType, DataManager::RaceType::Enemy);
}

TEST_F(RaceScreen, CarBelowTheChapterTierSeesTheNoticeAndCannotRace) {
    struct Case {
        const char* what;
        bool bossesDefeated;
        std::int32_t expectedBossRanking;
    };
    // Both cases share one world and nothing restores beaten bosses, so the case that needs them
    // unbeaten has to run first.
    for (const Case& c : {Case{"next boss", false, 3}, Case{"all defeated", true, 1}}) {
        SCOPED_TRACE(c.what);
        if (c.bossesDefeated) DefeatBosses(1);
        // Chapter 1 has to be available, so that the car's tier is the only thing in the way.
        menu.data->avaibleChapter = 1;
        Open(TierOne());
        ShowChapter(1);
        RaceManager& m = Shown(1);
        EXPECT_TRUE(m.TooLowTier());
        EXPECT_TRUE(m.informationPanel->activeSelf());
        EXPECT_EQ(m.informationPanel->GetComponentInChildren<engine::Text>()->text,
                  kTooLowTierText);
        EXPECT_FALSE(m.BossButton->interactable());
        EXPECT_FALSE(m.RankingButton->interactable());
        EXPECT_FALSE(m.bottomPanel->activeSelf());
        ASSERT_NE(m.CurrentBoss(), nullptr);
        EXPECT_EQ(m.CurrentBoss()->Ranking, c.expectedBossRanking);
        EXPECT_TRUE(m.prevChapter->enabled());

        // Start cannot race here, so it must not take a ticket.
        SetTickets(5);
        // Called directly, because the start button sits in the bottom panel, which is hidden
        // here.
        canvas->ButtonStart();
        // The same two frames in which a permitted start loads its track, so a load would have
        // shown up by now.
        menu.world->Frames(2);
        EXPECT_EQ(Tickets(), 5);
        EXPECT_EQ(loadedScene, "");
    }
}

TEST_F(RaceScreen, ABossHiddenByALowTierIsOfferedAgainOnAFitCar) {
    menu.data->avaibleChapter = 1;
    Open(TierOne());
    ShowChapter(1);
    // No boss was beaten here. BossesDefeated also answers true when the tier is too low, so it
    // means "no boss on offer" and must be worked out again for each showing.
    ASSERT_TRUE(Shown(1).BossesDefeated());

    Open(TierThree());
    ShowChapter(1);
    RaceManager& m = Shown(1);
    EXPECT_FALSE(m.TooLowTier());
    EXPECT_FALSE(m.BossesDefeated());
    EXPECT_EQ(m.characterDescription->text, kBossText);
    EXPECT_EQ(menu.data->raceType, DataManager::RaceType::Boss);
    EXPECT_TRUE(m.bottomPanel->activeSelf());
}

TEST_F(RaceScreen, DifficultyWordsAgainstACarOfPower300) {
    Open(TierOne());
    // A reference, so the new figures reach the car the panel measures against. No reopening is
    // needed, as SetDificultyLevel is called directly.
    ZK_CarTemplate& car = *menu.data->currentlyUsingCar;
    car.EngineValue = 200;
    car.GearBoxValue = 100;
    struct Case {
        float horsePower;
        const char* word;
        float fill;
    };
    // The rows sit on both sides of each limit, and the limit itself belongs to the harder word:
    // 219 is "Easy" and 220 "Medium", 259 "Medium" and 260 "Hard", 289 "Hard" and 290 "Crazy".
    const Case cases[] = {{219, "Easy", 0.25f}, {220, "Medium", 0.5f}, {259, "Medium", 0.5f},
                          {260, "Hard", 0.75f}, {289, "Hard", 0.75f},  {290, "Crazy", 1.0f},
                          {400, "Crazy", 1.0f}};
    RaceManager& m = Shown(0);
    for (const Case& c : cases) {
        m.SetDificultyLevel(c.horsePower);
        EXPECT_EQ(m.dificultyLevel->text, c.word) << c.horsePower;
        EXPECT_FLOAT_EQ(m.difficultyFill->fillAmount(), c.fill) << c.horsePower;
    }
}

// The player switches the language from the settings while a chapter panel
// is shown: its words follow at once, not at the next showing.
TEST_F(RaceScreen, TextsFollowAChangeOfLanguageWhileShown) {
    menu.data->avaibleChapter = 1;
    Open(TierOne());
    RaceManager& m = Shown(0);
    ASSERT_EQ(m.characterDescription->text, kBossText);
    // Nothing is reopened and no frame runs between this call and the checks, so the texts must
    // change within the call itself.
    ASSERT_TRUE(content::SetGameLanguage("German"));
    // The German text is looked up by its key. The next check is needed as well, since a lookup
    // that fell back to English would pass this one.
    EXPECT_EQ(m.characterDescription->text, XLocalization::Get(RaceManager::kBossRaceText));
    EXPECT_NE(m.characterDescription->text, kBossText);
    EXPECT_EQ(m.dificultyLevel->text, "Irre");

    ShowChapter(1);
    // Copied into a string, because the text component is rewritten when the language changes
    // back.
    const std::string notice =
        Shown(1).informationPanel->GetComponentInChildren<engine::Text>()->text;
    content::SetGameLanguage("English");
    EXPECT_NE(notice, kTooLowTierText);
    EXPECT_EQ(Shown(1).informationPanel->GetComponentInChildren<engine::Text>()->text,
              kTooLowTierText);
}

TEST_F(RaceScreen, StartSpendsOneTicketAndLoadsTheChapterTrack) {
    SetTickets(1);
    Open(TierOne());
    // The boss race is preselected, so the ranked race has to be chosen before starting.
    Shown(0).RankingButton->onClick.Raise();
    int started = 0;
    auto token = RaceCanvas::OnButtonStart.Subscribe([&] { ++started; });
    // Two presses before the scene changes are still one race.
    panels[0].start->onClick.Raise();
    // The second press must neither announce another start nor take the tickets below zero.
    panels[0].start->onClick.Raise();
    // OnButtonStart is static and the handler refers to a local, so it is removed before started
    // goes out of scope.
    RaceCanvas::OnButtonStart.Unsubscribe(token);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(Tickets(), 0);
    EXPECT_EQ(menu.data->raceType, DataManager::RaceType::Enemy);
    EXPECT_EQ(menu.data->currentRanking, 24);
    // The ticket is gone as soon as the button is pressed, but the track is loaded only when
    // frames run.
    menu.world->Frames(2);
    EXPECT_EQ(loadedScene, "ZK_City_Night");
}

TEST_F(RaceScreen, StartWithoutTicketsShowsTheOutOfTicketsPanel) {
    SetTickets(0);
    Open(TierOne());
    // An empty purse opens the panel in place of the race, and the count stays at 0 instead of
    // going negative.
    panels[0].start->onClick.Raise();
    EXPECT_TRUE(fuelPanel->activeSelf());
    EXPECT_EQ(Tickets(), 0);
    menu.world->Frames(2);
    EXPECT_EQ(loadedScene, "");
}

TEST_F(RaceScreen, StartNeverRacesABossAlreadyBeaten) {
    // The context still names the boss raced last, as it does after the
    // deciding win; the panel offers only the ranked race now.
    DefeatBosses(0);
    // Three tickets, so a lack of them cannot be what stops the start.
    SetTickets(3);
    Open(TierOne());
    // Set after Open, so that opening the screen cannot replace the stale value before ButtonStart
    // meets it.
    menu.data->raceType = DataManager::RaceType::Boss;
    canvas->ButtonStart();
    menu.world->Frames(2);
    EXPECT_EQ(Tickets(), 3);
    EXPECT_EQ(loadedScene, "");
}

}  // namespace
