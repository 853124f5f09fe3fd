// The result rows' times and badges, and the final screen's typing and
// closing in real time.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "presentation/finish_game_panel.h"
#include "presentation/win_screen.h"
#include "presentation/win_screnn_player.h"

namespace {

// Checks the texts a player reads after a race: the boss's line, the rows with time, delta and
// badge, and a closing screen that types itself out. The first two tests call static functions on
// tables of inputs and need no world. The other tests each build their own small world in a
// fixture and wire the component's fields by hand. The row is then read straight after each call,
// while the closing screen has to be stepped frame by frame.
constexpr double kFrame = 1.0 / 60.0;

// The boss's line after a race, for each way a boss race can end.
TEST(BossLineTest, EachEndOfABossRaceHasItsLine) {
    struct Case {
        bool won, defeated;
        int ranking;
        const char* line;
    };
    // A loss gives the lost line whatever the other two values are, so the second case pairs it
    // with defeated and ranking 1. Ranking matters only once the race is won and the boss
    // defeated: 1 gets its own line, 2 and 3 share one.
    const Case cases[] = {
        {false, false, 2, WinScreen::kLostLine},  {false, true, 1, WinScreen::kLostLine},
        {true, false, 3, WinScreen::kNotYetLine}, {true, true, 1, WinScreen::kBestInCityLine},
        {true, true, 2, WinScreen::kFriendLine},  {true, true, 3, WinScreen::kFriendLine},
    };
    for (const Case& c : cases) {
        // Compares the characters, not the pointers; the three inputs are printed to tell which
        // case failed.
        EXPECT_STREQ(WinScreen::BossLine(c.won, c.defeated, c.ranking), c.line)
            << c.won << c.defeated << c.ranking;
    }
}

TEST(ResultRowTest, TimesReadMinutesSecondsAndThreeDigitHundredths) {
    struct Case {
        float seconds;
        const char* shown;
    };
    // The last group is hundredths padded to three digits, not milliseconds: 12.345 s leaves 34.5
    // hundredths, cut to 34 and shown as 034. 75.5 s carries into minutes as 01:15, and 600.25 s
    // needs both minute digits.
    const Case cases[] = {
        {12.345f, "00:12:034"}, {75.5f, "01:15:050"}, {0.0f, "00:00:000"}, {600.25f, "10:00:025"}};
    for (const Case& c : cases) {
        EXPECT_EQ(WinScrennPlayer::FormatTime(c.seconds), c.shown) << c.seconds;
    }
}

class ResultRowFixture : public ::testing::Test {
  protected:
    ResultRowFixture() {
        world.BeginConstruction();
        engine::GameObject* o = engine::GameObject::Create("Row");
        row = o->AddComponent<WinScrennPlayer>();
        auto text = [&](const char* name) {
            return engine::GameObject::Create(name, o->transform())->AddComponent<engine::Text>();
        };
        auto image = [&](const char* name) {
            return engine::GameObject::Create(name, o->transform())->AddComponent<engine::Image>();
        };
        // SetInfo and SetEmpty write through these references, so they are set before construction
        // ends.
        row->PlayerName = text("PlayerName");
        row->PlayerTime = text("PlayerTime");
        row->DeltaTime = text("DeltaTime");
        row->WinnerImage = image("WinnerImage");
        row->LoserImage = image("LoserImage");
        world.EndConstruction();
    }
    // Reads the object's own active flag, so the state of its parents plays no part.
    static bool Shown(engine::Component* c) { return c->gameObject()->activeSelf(); }

    engine::World world;
    WinScrennPlayer* row = nullptr;
};

TEST_F(ResultRowFixture, ADeltaOfZeroIsShownBehindInRedWithTheWinnerBadge) {
    // Zero is the boundary of the sign: it counts as behind, with a plus and more red than green.
    row->SetInfo(12.345f, true, 0.0f);
    EXPECT_EQ(row->PlayerName->text, WinScrennPlayer::kMatching);
    EXPECT_EQ(row->PlayerTime->text, "00:12:034");
    EXPECT_EQ(row->DeltaTime->text, "+00:00:000");
    EXPECT_GT(row->DeltaTime->color.r, row->DeltaTime->color.g);
    EXPECT_TRUE(Shown(row->DeltaTime));
    EXPECT_TRUE(Shown(row->WinnerImage));
    EXPECT_FALSE(Shown(row->LoserImage));

    // The same row is reused, so the winner badge from the call before has to be switched off. The
    // delta's text is still written although its object is hidden.
    row->SetInfo(13.0f, false, 0.5f);
    EXPECT_EQ(row->DeltaTime->text, "+00:00:050");
    EXPECT_FALSE(Shown(row->DeltaTime));
    EXPECT_FALSE(Shown(row->WinnerImage));
    EXPECT_TRUE(Shown(row->LoserImage));

    // A negative delta means ahead: the minus is put before the formatted size, 1.25 s giving
    // 00:01:025, and green outweighs red.
    row->SetInfo(12.0f, true, -1.25f);
    EXPECT_EQ(row->DeltaTime->text, "-00:01:025");
    EXPECT_GT(row->DeltaTime->color.g, row->DeltaTime->color.r);
    EXPECT_TRUE(Shown(row->WinnerImage));

    row->SetEmpty();
    EXPECT_EQ(row->PlayerTime->text, WinScrennPlayer::kNoTime);
    EXPECT_FALSE(Shown(row->DeltaTime));
    EXPECT_FALSE(Shown(row->WinnerImage));
    EXPECT_FALSE(Shown(row->LoserImage));
}

class FinalScreenTest : public ::testing::Test {
  protected:
    FinalScreenTest() {
        world.BeginConstruction();
        screen = engine::GameObject::Create("FinalScreen");
        engine::GameObject* o = engine::GameObject::Create("FinishGamePanel", screen->transform());
        panel = o->AddComponent<FinishGamePanel>();
        auto text = [&](const char* name) {
            return engine::GameObject::Create(name, o->transform())->AddComponent<engine::Text>();
        };
        panel->title = text("title");
        panel->message = text("message");
        panel->smallPrint = text("smallPrint");
        // Kept inactive through construction, so that typing starts at Show and not before.
        o->SetActive(false);
        world.EndConstruction();
    }
    // The time scale is global, so a test that froze it would otherwise freeze the tests after it.
    ~FinalScreenTest() override { engine::Time::SetTimeScale(1.0f); }

    void Show() { panel->gameObject()->SetActive(true); }
    // The longest the three texts can take to type, every wait at its top.
    double LongestTyping() const {
        return (panel->titleText.size() + panel->messageText.size()) *
                   FinishGamePanel::kTextWaitMax +
               panel->smallPrintText.size() * FinishGamePanel::kSmallPrintWaitMax;
    }

    engine::World world;
    engine::GameObject* screen = nullptr;
    FinishGamePanel* panel = nullptr;
};

TEST_F(FinalScreenTest, TypesEachTextInOrderThenClosesItsScreenInRealTime) {
    engine::Time::SetTimeScale(0.0f);  // a frozen game does not stop it
    Show();
    world.Frames(1, kFrame);
    EXPECT_EQ(panel->title->text, "C");
    EXPECT_TRUE(panel->message->text.empty());
    // The first letter is already out, so size - 1 waits remain; the extra frame absorbs rounding.
    // The message is not checked here, since shorter waits may already have started it.
    world.RunFor(FinishGamePanel::kTextWaitMax * (panel->titleText.size() - 1) + kFrame, kFrame);
    EXPECT_EQ(panel->title->text, panel->titleText);
    // This budget counts the title again, so some time is left over; the screen must still be open
    // after it.
    world.RunFor(LongestTyping(), kFrame);
    EXPECT_EQ(panel->message->text, panel->messageText);
    EXPECT_EQ(panel->smallPrint->text, panel->smallPrintText);
    EXPECT_TRUE(screen->activeSelf());
    world.RunFor(FinishGamePanel::kCloseAfter + 1.0, kFrame);
    EXPECT_FALSE(screen->activeSelf());
}

TEST_F(FinalScreenTest, ShownAgainAfterAnEarlyHideStartsFromEmptyTexts) {
    Show();
    // Three seconds must end past the title and inside the message; the two asserts stop the test
    // if they do not.
    world.RunFor(3.0, kFrame);
    ASSERT_EQ(panel->title->text, panel->titleText);
    const std::string typedSoFar = panel->message->text;
    ASSERT_FALSE(typedSoFar.empty());
    panel->gameObject()->SetActive(false);
    world.RunFor(2.0, kFrame);
    EXPECT_EQ(panel->message->text, typedSoFar);  // the routine stopped
    Show();
    // No frame has run since Show, so the title may be still empty or already hold its first
    // letter.
    EXPECT_TRUE(panel->title->text.empty() || panel->title->text == "C");
    EXPECT_TRUE(panel->message->text.empty());
    world.RunFor(LongestTyping() + FinishGamePanel::kCloseAfter + 1.0, kFrame);
    EXPECT_EQ(panel->smallPrint->text, panel->smallPrintText);
    EXPECT_FALSE(screen->activeSelf());
}

}  // namespace
