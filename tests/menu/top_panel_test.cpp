// The top strip and the ticket countdown: what they show, and that the
// countdown's reading is what brings tickets back while the menu is open.

#include <gtest/gtest.h>

#include "engine/io/local_time.h"
#include "menu/fuel_panel.h"
#include "menu/top_panel_ui.h"
#include "menu/workshop_manager.h"
#include "menu_test_support.h"

namespace {

using menu_test::MakeText;
using menu_test::Object;

TEST(TicketCountdown, FormatsMinutesAndRoundedSeconds) {
    struct Case {
        float remaining;
        const char* text;
    };
    // Seconds round to the nearest, with halves going to the even number: 305.5 leaves 5.5 and
    // shows 06, 304.5 leaves 4.5 and shows 04. They stop at 59 instead of carrying into the
    // minutes, so 119.6, one minute and 59.6 seconds, reads 01:59 and not 01:60 or 02:00.
    const Case cases[] = {
        {600.0f, "10:00"},
        {599.4f, "09:59"},
        {119.6f, "01:59"},
        {305.5f, "05:06"},
        {304.5f, "05:04"},
        {0.4f, "00:00"},
        {59.5f, "00:59"},
        {9.0f, "00:09"},
        // A stored time ahead of the clock must not show a negative countdown.
        {-0.4f, "00:00"},
        {-250.0f, "00:00"},
    };
    for (const Case& c : cases) {
        char buffer[32];
        const std::size_t n = FormatTicketCountdown(c.remaining, buffer, sizeof buffer);
        // The string is built from the returned length, so a wrong count fails here even when the
        // characters in the buffer are right.
        EXPECT_EQ(std::string(buffer, n), c.text) << c.remaining;
    }
}

// A top strip with its countdown, as the menu scene lays it out.
class TopStrip : public ::testing::Test {
  protected:
    void SetUp() override {
        strip = Object("TopPanel");
        // The strip stays inactive until Show, which leaves a test room to set tickets or a stored
        // time before the first frame with the strip on.
        strip->SetActive(false);
        top = strip->AddComponent<TopPanelUI>();
        top->Tickets = MakeText("Tickets", strip);
        top->Money = MakeText("Money", strip);
        top->CarRating = MakeText("CarRating", strip);
        top->CarName = MakeText("CarName", strip);
        top->CarTier = MakeText("CarTier", strip);
        top->GarageCarName = MakeText("GarageCarName", strip);
        top->NoCarLine = Object("NoCar", strip);
        top->TierCaption = Object("TierCaption", strip);
        top->RatingCaption = Object("RatingCaption", strip);
        timer = Object("ticketTimer", strip);
        MakeText("Countdown", timer);
        // The countdown panel is handed only the timer object. Tickets it brings back are seen
        // through the other panel's Tickets text, so the countdown tests cover both panels
        // together.
        strip->AddComponent<FuelPanel>()->ticketTimer = timer;
    }
    void Show() {
        strip->SetActive(true);
        menu.world->Frames(1);
    }
    ZK_PlayerData& Player() { return ZK_PlayerData::Instance(); }
    std::string Countdown() { return timer->GetComponentInChildren<engine::Text>(true)->text; }

    menu_test::MenuWorld menu;
    engine::GameObject* strip = nullptr;
    engine::GameObject* timer = nullptr;
    TopPanelUI* top = nullptr;
};

TEST_F(TopStrip, ShowsMoneyTicketsAndTheMaximum) {
    Player().SetMultiplayerTickets(3);
    Show();
    EXPECT_EQ(top->Money->text, std::to_string(menu.data->Money()));
    EXPECT_EQ(top->Tickets->text, "3/10");
    ZK_PlayerData::SetMAX_TICKETS(15);
    // No frame runs between the change and the check: a new maximum, like the money below, must
    // reach the text at once.
    EXPECT_EQ(top->Tickets->text, "3/15");
    menu.data->AddRemoveMoney(-500);
    EXPECT_EQ(top->Money->text, std::to_string(menu.data->Money()));
}

TEST_F(TopStrip, CarTextsForOwnedAndUnownedCars) {
    Show();
    ZK_CarTemplate* car = menu.UseCar(menu.Car("Eclipse"));
    car->EngineValue = 300;
    car->GearBoxValue = 240;
    car->FakeWeight = 1250;
    car->WeightValue = 2400;  // the stats panel's weight figure counts, as beside it
    // Plain field writes announce nothing, so the upgrade event is raised by hand to have the
    // strip read the new values.
    WorkshopManager::OnUpgradeBought.Raise(car);
    EXPECT_EQ(top->CarName->text, car->CarName);
    EXPECT_EQ(top->CarTier->text, std::to_string(car->Tier));
    EXPECT_EQ(top->CarRating->text, "179");

    ZK_CarTemplate* other = menu.CarOfTier(2);
    // The blank texts below are expected only for a car the player doesn't own, so the test stops
    // here if the tier 2 car is not in that state.
    ASSERT_EQ(other->CarStatus, ZK_CarTemplate::Status::Avaible);
    ZK_GameData::MenuCarIdChanged.Raise(other);
    EXPECT_EQ(top->CarName->text, "");
    EXPECT_EQ(top->CarTier->text, "");
    EXPECT_EQ(top->CarRating->text, "");
    // The garage name is filled for any car being looked at, while the strip's own name stays
    // blank until the car is owned.
    EXPECT_EQ(top->GarageCarName->text, other->CarName);
}

// Without a car the strip says where to get one instead of showing a blank
// name, tier and rating; a car bought puts the figures back.
TEST_F(TopStrip, WithoutACarTheStripSaysSoInWords) {
    ASSERT_EQ(menu.data->currentlyUsingCar, nullptr);
    Show();
    EXPECT_TRUE(top->NoCarLine->activeSelf());
    EXPECT_FALSE(top->TierCaption->activeSelf());
    EXPECT_FALSE(top->RatingCaption->activeSelf());

    ZK_CarTemplate* car = menu.UseCar(menu.Car("Eclipse"));
    ZK_GameData::MenuCarIdChanged.Raise(car);
    EXPECT_FALSE(top->NoCarLine->activeSelf());
    EXPECT_TRUE(top->TierCaption->activeSelf());
    EXPECT_TRUE(top->RatingCaption->activeSelf());
    EXPECT_EQ(top->CarName->text, car->CarName);

    // Looking at a car not owned shows the words again, not blank figures.
    ZK_GameData::MenuCarIdChanged.Raise(menu.CarOfTier(2));
    EXPECT_TRUE(top->NoCarLine->activeSelf());
    EXPECT_FALSE(top->TierCaption->activeSelf());
}

TEST_F(TopStrip, CountdownShowsBelowTheMaximumAndRecoversWhenTheClockMoves) {
    Show();
    EXPECT_FALSE(timer->activeSelf()) << "a new player holds the maximum";

    Player().SetMultiplayerTickets(8);
    menu.world->Frames(1);
    EXPECT_TRUE(timer->activeSelf());
    EXPECT_EQ(Countdown(), "10:00");
    // Moving the clock changes no text by itself; the frame after it takes the new reading. Here
    // 600 - 30 leaves 570 seconds, or 09:30.
    engine::WallClock::Advance(30);
    menu.world->Frames(1);
    EXPECT_EQ(Countdown(), "09:30");

    // 30 + 570 completes the 600 seconds for one ticket: 8 becomes 9, and the countdown starts
    // again in full because 9 is still below 10.
    engine::WallClock::Advance(570);
    menu.world->Frames(1);
    EXPECT_EQ(top->Tickets->text, "9/10");
    EXPECT_EQ(Countdown(), "10:00");

    engine::WallClock::Advance(600);
    menu.world->Frames(1);
    EXPECT_EQ(top->Tickets->text, "10/10");
    EXPECT_FALSE(timer->activeSelf());
}

TEST_F(TopStrip, AStoredTimeThatDoesNotParseRestartsTheClock) {
    Player().SetMultiplayerTickets(4);
    // Written after the tickets, so that setting them cannot replace the bad time, and before
    // Show, so that the first reading meets it.
    Player().DataLoader().SetString(ZK_PlayerData::MULTIPLAYER_TICKETS_TIME, "23.12.2026 garbage");
    Show();
    EXPECT_TRUE(timer->activeSelf());
    EXPECT_EQ(Countdown(), "10:00");
    engine::WallClock::Advance(600);
    menu.world->Frames(1);
    // One ticket after a full interval shows that the restart was kept. Were the clock restarted
    // at every reading, the count would stay at 4.
    EXPECT_EQ(top->Tickets->text, "5/10");
}

}  // namespace
