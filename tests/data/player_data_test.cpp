/*
 * Checks the player's saved state through ZK_PlayerData and ZK_GameData, on a data folder and a
 * clock set up anew for each fixture test. A typical test writes starting values, resets the
 * player instance so that it reads them again, calls an accessor, and then compares the result,
 * the events raised and the text left in the store. Time stands still unless a test advances it,
 * so ticket times can be compared to the second. The dictionary order test needs none of this and
 * works on its own CarsData.
 */
#include "data/player_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/car_dictionary.h"
#include "data/game_data.h"
#include "data/prefs_data_loader.h"
#include "data_test_support.h"
#include "engine/core/log.h"
#include "engine/core/wall_clock.h"
#include "engine/io/base64.h"
#include "engine/io/local_time.h"

namespace {

using data_test::DataScene;
using engine::DateTime;

constexpr double kEpoch = 1767225600.0;  // a fixed instant, so times are exact

class PlayerDataTest : public ::testing::Test {
  protected:
    // Members are built before this body runs, so the scene's world already exists when
    // CreateManager needs it. The clock is set first, so the manager wakes under the fixed time.
    PlayerDataTest() {
        engine::WallClock::SetSource([] { return kEpoch; });
        manager = scene.CreateManager();
    }
    engine::PreferenceStore& Prefs() { return engine::PreferenceStore::Instance(); }
    ZK_PlayerData& Player() { return ZK_PlayerData::Instance(); }
    // What a restart would read: the stored value decoded, not the cache.
    std::string StoredText(std::string_view key) {
        // A new loader starts with empty caches, so it has to go to the store. GetString strips
        // the key and gives numbers as their decimal text, which is why counts are compared with
        // strings such as "9".
        ZK_PrefsDataLoader fresh;
        return fresh.GetString(key);
    }
    // Writes through a separate loader, bypassing the setter with its clamping and events, so a
    // test can start from states such as -5 tickets. The reset comes last: an instance that had
    // already read these keys would go on using its cached values. A negative secondsAgo puts the
    // stored time in the future.
    void StoreTickets(int count, double secondsAgo) {
        ZK_PrefsDataLoader direct;
        direct.SetInt(ZK_PlayerData::MULTIPLAYER_TICKETS, count);
        direct.SetString(ZK_PlayerData::MULTIPLAYER_TICKETS_TIME,
                         engine::FormatDateTime(
                             DateTime::Now().AddSeconds(-static_cast<std::int64_t>(secondsAgo))));
        ZK_PlayerData::ResetInstance();
    }
    std::string TimeAgo(std::int64_t seconds) {
        return engine::FormatDateTime(DateTime::Now().AddSeconds(-seconds));
    }

    DataScene scene;
    // Borrowed: the object is created in the scene's world, so the pointer is good only as long as
    // that world.
    DataManager* manager = nullptr;
    engine::LogCapture log;
};

// Reading a full count has no side effects: no key is written and no event raised. Only the spend
// from 10 to 9 stores a count and a start time.
TEST_F(PlayerDataTest, ANewPlayerHasTenTicketsAndTheFirstSpendStartsTheClock) {
    int events = 0;
    engine::ScopedSubscription<std::int32_t> counting(ZK_PlayerData::OnTicketsValueChanged,
                                                      [&](std::int32_t) { ++events; });
    EXPECT_EQ(Player().MultiplayerTickets(), 10);
    EXPECT_FALSE(Prefs().HasKey("MULTIPLAYER_TICKETS"));
    EXPECT_FALSE(Prefs().HasKey("MULTIPLAYER_TICKETS_TIME"));
    EXPECT_EQ(events, 0);

    Player().SetMultiplayerTickets(Player().MultiplayerTickets() - 1);
    EXPECT_EQ(StoredText("MULTIPLAYER_TICKETS"), "9");
    EXPECT_EQ(StoredText("MULTIPLAYER_TICKETS_TIME"), engine::FormatDateTime(DateTime::Now()));
    EXPECT_EQ(events, 1);
}

// One ticket comes back per 600 s, and the unused remainder stays on the clock. With 7 tickets and
// 1500 s, two periods give 9 and the stored time moves to 300 s ago. Reaching the maximum drops
// the remainder, so 9 tickets after 1500 s become 10 with the clock at now. From -5, one period
// gives -4, which is then raised to 0.
TEST_F(PlayerDataTest, TicketRecovery) {
    struct Case {
        const char* name;
        int tickets;
        double secondsAgo;
        int expected;
        std::int64_t storedSecondsAgo;  // where the recovery clock stands afterwards
    };
    const Case cases[] = {
        {"worked example: two tickets, 300 s carried", 7, 1500, 9, 300},
        {"capped at the maximum, clock restarts now", 9, 1500, 10, 0},
        {"less than one period: nothing, clock untouched", 7, 599, 7, 599},
        {"exactly one period", 7, 600, 8, 0},
        {"clock set back: nothing yet", 7, -1000, 7, -1000},
        {"a negative count recovers too", -5, 600, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreTickets(c.tickets, c.secondsAgo);
        std::vector<int> raised;
        // Declared after the vector it writes to, so the subscription ends before the vector is
        // destroyed. Both live for one case, which keeps events of earlier cases out of the
        // comparison.
        engine::ScopedSubscription<std::int32_t> counting(
            ZK_PlayerData::OnTicketsValueChanged, [&](std::int32_t v) { raised.push_back(v); });
        // This read must come first: it is what works out the recovery and writes the new count
        // and time that the stored-text checks below look at.
        EXPECT_EQ(Player().MultiplayerTickets(), c.expected);
        EXPECT_EQ(raised, std::vector<int>{c.expected}) << "every read below the maximum raises";
        EXPECT_EQ(StoredText("MULTIPLAYER_TICKETS_TIME"), TimeAgo(c.storedSecondsAgo));
        EXPECT_EQ(StoredText("MULTIPLAYER_TICKETS"), std::to_string(c.expected));
    }
}

// The first read leaves 300 s on the clock. 299 s more make 599, still short of a period; the last
// second completes 600 and brings the tenth ticket.
TEST_F(PlayerDataTest, TheNextTicketArrivesWhenTheCarriedTimeRunsOut) {
    StoreTickets(7, 1500);
    EXPECT_EQ(Player().MultiplayerTickets(), 9);
    engine::WallClock::Advance(299);
    EXPECT_EQ(Player().MultiplayerTickets(), 9);
    engine::WallClock::Advance(1);
    EXPECT_EQ(Player().MultiplayerTickets(), 10);
}

// At the maximum the stored time is left alone, so it keeps ageing. After the spend to 9, the 5000
// s already passed cover more than one period and the next read is back at 10.
TEST_F(PlayerDataTest, TimeSpentAtTheMaximumCountsForTheNextSpend) {
    StoreTickets(10, 5000);
    EXPECT_EQ(Player().MultiplayerTickets(), 10);
    EXPECT_EQ(StoredText("MULTIPLAYER_TICKETS_TIME"), TimeAgo(5000)) << "not advanced at the max";
    Player().SetMultiplayerTickets(9);
    EXPECT_EQ(Player().MultiplayerTickets(), 10);
}

TEST_F(PlayerDataTest, TheCountIsClampedToZeroAndTheMaximum) {
    Player().SetMultiplayerTickets(-1);
    EXPECT_EQ(StoredText("MULTIPLAYER_TICKETS"), "0");
    Player().SetMultiplayerTickets(11);
    EXPECT_EQ(StoredText("MULTIPLAYER_TICKETS"), "10");

    std::vector<int> maxima;
    engine::ScopedSubscription<std::int32_t> counting(ZK_PlayerData::OnMaxTicketsValueChanged,
                                                      [&](std::int32_t v) { maxima.push_back(v); });
    // The limit is read at the time of each set: 11 was cut to 10 above, but is kept once the
    // maximum is 12.
    ZK_PlayerData::SetMAX_TICKETS(12);
    EXPECT_EQ(maxima, std::vector<int>{12});
    EXPECT_EQ(Prefs().GetInt("MAX_TICKETS"), 12) << "stored plainly, not encoded";
    EXPECT_EQ(ZK_PlayerData::MAX_TICKETS(), 12);
    Player().SetMultiplayerTickets(11);
    EXPECT_EQ(StoredText("MULTIPLAYER_TICKETS"), "11");

    Prefs().SetInt("MAX_TICKETS", -4);  // a damaged store
    // With a maximum below zero the lower bound wins, so the count stored is 0 and not -4.
    Player().SetMultiplayerTickets(3);
    EXPECT_EQ(StoredText("MULTIPLAYER_TICKETS"), "0");
}

// The count must survive an unreadable time: 5 tickets stay 5, and the clock starts again from
// now. The samples include a day-first date, a day that February lacks, and a valid time followed
// by a NUL and one more character. That last one needs the explicit length 21, since a plain
// literal would end at the NUL.
TEST_F(PlayerDataTest, AStoredTimeThatDoesNotParseRestartsTheClock) {
    for (const std::string& stored :
         {std::string("23.12.2026 04:18:11"), std::string("garbage"), std::string(""),
          std::string("02/30/2026 10:00:00"), std::string("12/23/2026 04:18:11\0x", 21)}) {
        SCOPED_TRACE(stored);
        ZK_PrefsDataLoader direct;
        direct.SetInt("MULTIPLAYER_TICKETS", 5);
        direct.SetString("MULTIPLAYER_TICKETS_TIME", stored);
        ZK_PlayerData::ResetInstance();
        // Drops what was captured so far, so that the count of one below belongs to this sample
        // alone.
        engine::Log::ClearCaptured();
        EXPECT_EQ(Player().MultiplayerTickets(), 5);
        EXPECT_EQ(StoredText("MULTIPLAYER_TICKETS_TIME"), TimeAgo(0));
        EXPECT_EQ(log.Count("DATA: stored ticket time"), 1u);
    }
    // The encoded text itself is damaged.
    Prefs().SetString("MULTIPLAYER_TICKETS_TIME", "%%%");
    ZK_PlayerData::ResetInstance();
    EXPECT_EQ(Player().MultiplayerTickets(), 5);
}

TEST_F(PlayerDataTest, CountersAndGhostKeys) {
    EXPECT_EQ(Player().AdsCD(), 3);
    // A negative value is replaced by the starting value 3, while 0 is a legal value and is kept.
    Player().SetAdsCD(-5);
    EXPECT_EQ(StoredText("ADS_CD"), "3");
    Player().SetAdsCD(0);
    EXPECT_EQ(Player().AdsCD(), 0);

    EXPECT_EQ(Player().MultiplayerWins(), 0);
    Player().SetMultiplayerWins(3);
    // Checks the raw store, not the decoded text: key and value are joined before encoding, so 3
    // wins are held as the encoding of "MULTIPLAYER_WINS3".
    EXPECT_EQ(Prefs().GetString("MULTIPLAYER_WINS"), engine::Base64Encode("MULTIPLAYER_WINS3"));

    EXPECT_FALSE(Player().HasGhostData("ZK_City_Night"));
    EXPECT_EQ(Player().GetGhostData("ZK_City_Night"), "");
    Player().SaveGhostData("ZK_City_Night", "frames");
    EXPECT_TRUE(Prefs().HasKey("GHOST_DATA_BUNDLEZK_City_Night"));
    EXPECT_EQ(Player().GetGhostData("ZK_City_Night"), "frames");

    // A key set this way holds its own name as its value.
    Player().SetKey("Seen");
    EXPECT_TRUE(Player().HasKey("Seen"));
    EXPECT_EQ(StoredText("Seen"), "Seen");
}

TEST_F(PlayerDataTest, TheDictionariesHoldTheCatalogueRecords) {
    ZK_CarTemplate* m2 = manager->CarsData().FindById("M2");
    ZK_CarTemplate* diablo = manager->CarsData().FindById("Diablo");
    m2->CarStatus = ZK_CarTemplate::Status::Bought;
    diablo->CarStatus = ZK_CarTemplate::Status::Bought;
    // The statuses are changed first and the instance reset afterwards, so the lists are built
    // from the new statuses.
    ZK_PlayerData::ResetInstance();

    // Pointers are compared, not contents: the player's lists must refer to the manager's own
    // records, in catalogue order, so that a change to one is seen through both. An unknown or
    // empty id gives the Eclipse record instead of null.
    const std::vector<ZK_CarTemplate*> all = Player().AvaibleCarsList();
    ASSERT_EQ(all.size(), 30u);
    for (std::size_t i = 0; i < all.size(); ++i)
        EXPECT_EQ(all[i], manager->CarsData().cars[i].get());
    EXPECT_EQ(Player().BoughtCarsList(), (std::vector<ZK_CarTemplate*>{m2, diablo}));
    EXPECT_EQ(Player().Cars().Find("M2"), m2);
    EXPECT_EQ(Player().GetCarTemplate("Diablo"), diablo);
    EXPECT_EQ(Player().GetCarTemplate("Nope"), manager->CarsData().FindById("Eclipse"));
    EXPECT_EQ(Player().GetCarTemplate(""), manager->CarsData().FindById("Eclipse"));
}

// Freed places are reused last in, first out. Cars 1 and 3 are removed in that order, so car 7
// lands in place 3, car 8 in place 1, and car 9 goes to the end: 0, 8, 2, 7, 9. Adding an id
// already present is refused and keeps the old entry.
TEST(CarDictionaryOrder, AnAdditionAfterARemovalTakesTheMostRecentlyFreedPlace) {
    CarsData cars;
    auto car = [&](int i) { return cars.cars[i].get(); };
    CarDictionary d;
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(d.Add(car(i)->Id(), car(i)));
    EXPECT_FALSE(d.Add(car(0)->Id(), car(5)));
    EXPECT_TRUE(d.Remove(car(1)->Id()));
    EXPECT_TRUE(d.Remove(car(3)->Id()));
    EXPECT_FALSE(d.Remove(car(3)->Id()));
    d.Add(car(7)->Id(), car(7));  // takes car 3's place
    d.Add(car(8)->Id(), car(8));  // takes car 1's place
    d.Add(car(9)->Id(), car(9));  // appended
    EXPECT_EQ(d.Values(), (std::vector<ZK_CarTemplate*>{car(0), car(8), car(2), car(7), car(9)}));
    EXPECT_EQ(d.Count(), 5u);
    EXPECT_EQ(d.Find(car(1)->Id()), nullptr);
}

TEST_F(PlayerDataTest, SettingTheMenuCarUpdatesItsStatsAndTellsTheManager) {
    EXPECT_EQ(ZK_GameData::MenuCarId(), "Eclipse");
    ZK_CarTemplate* golf = manager->CarsData().FindById("Golf");
    // Set before the car is selected, because the selection is what recomputes WeightValue, here
    // to 2495.
    golf->FindPart(CarPart::PartType::Wheels)->upgradeLevel = 1;
    std::vector<ZK_CarTemplate*> seen;
    engine::ScopedSubscription<ZK_CarTemplate*> listening(
        ZK_GameData::MenuCarIdChanged, [&](ZK_CarTemplate* c) { seen.push_back(c); });

    ZK_GameData::SetMenuCarId("Golf");
    EXPECT_EQ(Prefs().GetString("MENU_CAR"), "Golf");
    EXPECT_EQ(golf->WeightValue, 2500 - 2 - 3);
    EXPECT_EQ(manager->currentlyUsingCar, golf);
    EXPECT_EQ(Prefs().GetString("LastUsedCar"), "Golf");

    // An unknown id is stored and returned as given, but listeners and LastUsedCar get the
    // fallback car, Eclipse.
    ZK_GameData::SetMenuCarId("Nope");
    EXPECT_EQ(ZK_GameData::MenuCarId(), "Nope");
    ZK_CarTemplate* eclipse = manager->CarsData().FindById("Eclipse");
    EXPECT_EQ(seen, (std::vector<ZK_CarTemplate*>{golf, eclipse}));
    EXPECT_EQ(Prefs().GetString("LastUsedCar"), "Eclipse");

    std::vector<ZK_CarTemplate*> players;
    engine::ScopedSubscription<ZK_CarTemplate*> listeningToo(
        ZK_GameData::PlayerCarIdChanged, [&](ZK_CarTemplate* c) { players.push_back(c); });
    // The player car has its own setting: choosing menu cars above has not changed it.
    EXPECT_EQ(ZK_GameData::PlayerCarId(), "Eclipse");
    ZK_GameData::SetPlayerCarId("Diablo");
    EXPECT_EQ(ZK_GameData::PlayerCarId(), "Diablo");
    EXPECT_EQ(players, (std::vector<ZK_CarTemplate*>{manager->CarsData().FindById("Diablo")}));
}

TEST_F(PlayerDataTest, TheSoundFlagIsOnUntilSetOff) {
    EXPECT_TRUE(ZK_GameData::IsGameSoundActive());
    ZK_GameData::SetIsGameSoundActive(false);
    // The default of -1 tells a stored 0 from a missing key. On reading, any nonzero number such
    // as 7 counts as on.
    EXPECT_EQ(Prefs().GetInt("SOUND_STATE", -1), 0);
    EXPECT_FALSE(ZK_GameData::IsGameSoundActive());
    Prefs().SetInt("SOUND_STATE", 7);
    EXPECT_TRUE(ZK_GameData::IsGameSoundActive());
}

}  // namespace
