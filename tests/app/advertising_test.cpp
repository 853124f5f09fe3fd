/*
 * Drives the advertising code from the outside: button clicks and race events go in, and ticket
 * counts, cards, panels and stored preferences are checked after the test world has run its
 * frames. A rewarded click passes through the button component to Advertising, on to the installed
 * SDK, and comes back as a result that may change the tickets. Interstitials start instead from
 * race events heard by the listener. Much of the state is static or kept in preferences, so each
 * test first sets the tickets, counters or turn number it depends on. Time moves only when a test
 * asks for frames or seconds.
 */
#include "app/advertising/advertising.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/advertising/ad_card.h"
#include "app/advertising/ad_card_pages.h"
#include "app/advertising/advertising_events_listener.h"
#include "app/advertising/local_ad_provider.h"
#include "app/advertising/reward_video_button.h"
#include "app/advertising/rewarded_video_statement.h"
#include "app/analytics/analytics.h"
#include "app/analytics/analytics_sink.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "services_test_support.h"

namespace {

using services_test::ServicesWorld;

// The world is the first member, so it is built before the constructor body creates objects in it
// and is destroyed after the log capture and the plain pointers. Those pointers own nothing; a
// test that destroys an object must not use the matching pointers again.
class AdvertisingTest : public ::testing::Test {
  protected:
    AdvertisingTest() {
        // The panel's two statements and the click subscription are wired inside the construction
        // bracket, so all of it is in place before the first frame runs.
        world.world->BeginConstruction();
        engine::GameObject* ads = engine::GameObject::Create("Advertising");
        advertising = ads->AddComponent<Advertising>();
        listener = ads->AddComponent<tolvek::AdvertisingEventsListener>();
        engine::GameObject* panel = engine::GameObject::Create("RewardedVideoStatement");
        statement = panel->AddComponent<RewardedVideoStatement>();
        statement->succesedStatement = engine::GameObject::Create("Success", panel->transform());
        statement->failedStatement = engine::GameObject::Create("Failure", panel->transform());
        engine::GameObject* b = engine::GameObject::Create("RewardVideoButton");
        b->AddComponent<engine::RectTransform>();
        b->AddComponent<engine::Image>();
        button = b->AddComponent<engine::Button>();
        rewardButton = b->AddComponent<RewardVideoButton>();
        button->onClick.Subscribe([this] { rewardButton->ShowRewardedVideo(); });
        world.world->EndConstruction();
        world.Frames(1);  // Start: the provider is initialised
    }
    // Members are destroyed after this body, so the world still stands here. Null is accepted
    // because one test destroys the advertising object itself.
    ~AdvertisingTest() override {
        // The run's long-lived objects go with the world; the flag with them.
        EXPECT_TRUE(Advertising::instance == nullptr || Advertising::instance == advertising);
    }

    // The cast is unchecked, so this may be called only while the installed SDK is a
    // LocalAdProvider. A card still waiting for its delay does not count as shown: the result is
    // null until it is up.
    AdCard* Card() const {
        auto* provider = static_cast<LocalAdProvider*>(advertising->Sdk());
        return provider ? provider->ShownCard() : nullptr;
    }
    int Tickets() const { return ZK_PlayerData::Instance().MultiplayerTickets(); }
    void SetTickets(int n) { ZK_PlayerData::Instance().SetMultiplayerTickets(n); }
    // The button shown again, as opening its panel does.
    void ReopenPanel() {
        // Enabling is what makes the button look at the tickets again, so tests call this after
        // SetTickets and before they check whether it can be clicked.
        button->gameObject()->SetActive(false);
        button->gameObject()->SetActive(true);
    }

    ServicesWorld world;
    engine::LogCapture log;
    Advertising* advertising = nullptr;
    tolvek::AdvertisingEventsListener* listener = nullptr;
    RewardedVideoStatement* statement = nullptr;
    engine::Button* button = nullptr;
    RewardVideoButton* rewardButton = nullptr;
};

TEST_F(AdvertisingTest, InitialisedOnceStartedAndASecondCopyLeavesTheFirst) {
    EXPECT_TRUE(Advertising::IsInitialized);
    EXPECT_TRUE(advertising->IsRewardedVideoReady());
    // An empty handler is enough: it only has to be set, so that the last check can tell whether
    // the second copy cleared it.
    advertising->SetOnRewardedVideoAction([](bool) {});

    engine::GameObject* second = engine::GameObject::Create("Advertising");
    second->AddComponent<Advertising>();
    world.Frames(1);
    EXPECT_EQ(Advertising::instance, advertising);
    EXPECT_TRUE(Advertising::IsInitialized);
    EXPECT_TRUE(advertising->OnRewardedVideoAction);
}

TEST_F(AdvertisingTest, RewardedVideoGivesOneTicketOnlyWhenWatchedToTheEnd) {
    struct Case {
        const char* what;
        bool skip;
        int ticketsAfter;
        bool successShown;
    };
    tolvek::Analytics::AnalyticsReady = true;
    // Nine tickets is one short of the limit, so both outcomes show on the button too: watching
    // gives 9 + 1 = 10 and disables it, skipping leaves 9 and keeps it clickable.
    for (const Case c : {Case{"watched", false, 10, true}, Case{"skipped", true, 9, false}}) {
        // The watched case leaves the success panel open; without this the skipped case would find
        // it still active and fail.
        statement->DisableRewardedStatement();
        SetTickets(9);
        ReopenPanel();
        ASSERT_TRUE(button->interactable()) << c.what;
        button->onClick.Raise();
        ASSERT_NE(Card(), nullptr) << c.what;
        EXPECT_EQ(Card()->kind, AdCard::Kind::Rewarded);
        if (c.skip) {
            world.Seconds(1.0);
            Card()->Skip();
        } else {
            // The extra tenth of a second carries the clock past the end of the video instead of
            // landing on it.
            world.Seconds(AdCard::kRewardedDuration + 0.1);
        }
        world.Frames(1);
        EXPECT_EQ(Card(), nullptr) << c.what;
        EXPECT_EQ(Tickets(), c.ticketsAfter) << c.what;
        EXPECT_EQ(button->interactable(), c.ticketsAfter < 10) << c.what;
        EXPECT_EQ(statement->gameObject()->activeSelf(), c.successShown) << c.what;
        if (c.successShown) {
            EXPECT_TRUE(statement->succesedStatement->activeSelf()) << c.what;
        }
    }
    // The earn was handed to analytics with its source.
    bool earned = false;
    // The events of both cases are taken together and matched by name, so the single earn from the
    // watched video is enough.
    for (const tolvek::AnalyticsEvent& e : tolvek::RecordedAnalytics().Take()) {
        earned = earned || e.name == "currency_earn";
    }
    EXPECT_TRUE(earned);
}

TEST_F(AdvertisingTest, FullTicketsDisableTheButtonAndAStrayClickOnlyDisablesIt) {
    SetTickets(ZK_PlayerData::MAX_TICKETS());
    ReopenPanel();
    EXPECT_FALSE(button->interactable());

    // Forcing the button on lets the click reach the handler with full tickets, so the handler's
    // own check has to refuse the video.
    button->SetInteractable(true);  // a click that still arrives
    button->onClick.Raise();
    EXPECT_FALSE(button->interactable());
    EXPECT_EQ(Card(), nullptr);
    EXPECT_FALSE(statement->gameObject()->activeSelf());
}

TEST_F(AdvertisingTest, NoVideoReadyShowsTheFailureAndKeepsTheTickets) {
    SetTickets(5);
    Advertising::IsInitialized = false;
    advertising->SetSdk(std::make_unique<LocalAdProvider>());  // never initialised
    button->onClick.Raise();
    EXPECT_EQ(Tickets(), 5);
    EXPECT_TRUE(statement->gameObject()->activeSelf());
    EXPECT_TRUE(statement->failedStatement->activeSelf());
    EXPECT_FALSE(statement->succesedStatement->activeSelf());
}

TEST_F(AdvertisingTest, ACallbackServesOneVideoAndGoesWithItsButton) {
    SetTickets(7);
    button->onClick.Raise();
    world.Seconds(AdCard::kRewardedDuration + 0.1);
    EXPECT_EQ(Tickets(), 8);
    // A second result with no new video behind it grants nothing.
    advertising->OnHandleShowResult(ShowResult::Finished);
    EXPECT_EQ(Tickets(), 8);

    // A button that goes away takes its pending reward callback with it.
    button->onClick.Raise();
    // Proves that a callback is pending; otherwise the check after the destruction would pass with
    // nothing to remove.
    ASSERT_TRUE(advertising->OnRewardedVideoAction);
    engine::DestroyImmediate(button->gameObject());
    EXPECT_FALSE(advertising->OnRewardedVideoAction);
    // Waits out the whole video, so a late result would have raised the tickets to 9.
    world.Seconds(AdCard::kRewardedDuration + 0.1);
    EXPECT_EQ(Tickets(), 8);
}

// An SDK with a video always ready, which only counts what it is asked to show.
class AlwaysReadySdk final : public AdvertisingSdk {
  public:
    // Borrowed from the test and dereferenced without a check, so it must be set before the first
    // interstitial is shown.
    int* shows = nullptr;
    void Initialize(std::string_view) override {}
    bool IsInitialized() const override { return true; }
    bool IsSupported() const override { return true; }
    bool IsReady(std::string_view) const override { return true; }
    // The callback is dropped, so no show ever reports a result, and placements other than the
    // interstitial are not counted.
    void Show(std::string_view placement, ResultCallback) override {
        if (placement == kInterstitialPlacement) ++*shows;
    }
};

TEST_F(AdvertisingTest, EveryFinishedRaceIsCountedAndAsksForAnInterstitial) {
    int shows = 0;
    auto sdk = std::make_unique<AlwaysReadySdk>();
    sdk->shows = &shows;
    advertising->SetSdk(std::move(sdk));

    GameStateManager::OnLevelLoading.Raise();
    EXPECT_EQ(shows, 0);
    EXPECT_EQ(listener->MissionsPlayed, 0);
    GameStateManager::OnLevelCompleated.Raise();
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(listener->MissionsPlayed, 1);
    GameStateManager::OnLevelFailed.Raise();
    EXPECT_EQ(shows, 2);
    EXPECT_EQ(listener->MissionsPlayed, 2);
    EXPECT_EQ(ServicesWorld::Prefs().GetInt("ads_missions_played"), 0);  // only when disabled
    // Disabling does two things checked below: it stores the count of 2 and stops the listener
    // from hearing further races.
    listener->SetEnabled(false);
    EXPECT_EQ(ServicesWorld::Prefs().GetInt("ads_missions_played"), 2);
    GameStateManager::OnLevelFailed.Raise();
    EXPECT_EQ(listener->MissionsPlayed, 2);  // a disabled listener hears nothing
    EXPECT_EQ(shows, 2);
}

// Cards fall on multiples of three in MissionsPlayed: races 1 and 2 show none, 3 does, 4 and 5 do
// not, and 6 is withheld as the tutorial although it still counts. Setting the counter to 8 makes
// the next race the ninth, which is due again.
TEST_F(AdvertisingTest, OurProviderFillsEveryThirdRaceButNotTheTutorialsAndLetsTheResultShowFirst) {
    auto provider = [this] { return static_cast<LocalAdProvider*>(advertising->Sdk()); };
    EXPECT_FALSE(advertising->IsInterstitialReady());  // nothing before the first race
    // Two races with nothing over their result screens.
    GameStateManager::OnLevelCompleated.Raise();
    GameStateManager::OnLevelFailed.Raise();
    EXPECT_EQ(provider()->PendingCard(), nullptr);
    EXPECT_EQ(Card(), nullptr);

    // The third: asked for at the finish, up only after the delay, in real
    // time while the result screen holds the game frozen.
    engine::Time::SetTimeScale(0.0f);
    GameStateManager::OnLevelCompleated.Raise();
    EXPECT_EQ(listener->MissionsPlayed, 3);
    ASSERT_NE(provider()->PendingCard(), nullptr);
    EXPECT_EQ(Card(), nullptr);
    EXPECT_FALSE(advertising->IsInterstitialReady());  // one card per fill
    // Stops 0.1 s short of the delay; the 0.2 s step further down then ends about 0.1 s past it,
    // with the card up.
    world.Seconds(LocalAdProvider::kInterstitialDelay - 0.1);
    EXPECT_EQ(Card(), nullptr);
    for (engine::Transform* part : provider()->PendingCard()->transform()->Children()) {
        EXPECT_FALSE(part->gameObject()->activeSelf());  // nothing to see or click yet
    }
    world.Seconds(0.2);
    ASSERT_NE(Card(), nullptr);
    EXPECT_EQ(Card()->kind, AdCard::Kind::Interstitial);
    EXPECT_TRUE(Card()->closeButton->gameObject()->activeSelf());

    // Closable only once it has been up for its delay.
    world.Seconds(AdCard::kInterstitialCloseDelay - 0.2);
    Card()->Close();
    world.Frames(1);
    ASSERT_NE(Card(), nullptr);
    EXPECT_FALSE(Card()->closeButton->interactable());
    world.Seconds(0.3);
    EXPECT_TRUE(Card()->closeButton->interactable());
    Card()->closeButton->onClick.Raise();
    world.Frames(1);
    EXPECT_EQ(Card(), nullptr);
    engine::Time::SetTimeScale(1.0f);

    // The fourth and fifth show nothing; the sixth would, but it was the
    // tutorial race.
    GameStateManager::OnLevelFailed.Raise();
    GameStateManager::OnLevelCompleated.Raise();
    EXPECT_EQ(provider()->PendingCard(), nullptr);
    world.data->raceType = DataManager::RaceType::Tutorial;
    GameStateManager::OnLevelCompleated.Raise();
    EXPECT_EQ(listener->MissionsPlayed, 6);
    EXPECT_EQ(provider()->PendingCard(), nullptr);
    world.Seconds(LocalAdProvider::kInterstitialDelay + 0.5);
    EXPECT_EQ(Card(), nullptr);

    // A card on its way goes with the race scene the player leaves, and the
    // next one comes three races later.
    world.data->raceType = DataManager::RaceType::Enemy;
    listener->MissionsPlayed = 8;
    GameStateManager::OnLevelCompleated.Raise();
    ASSERT_NE(provider()->PendingCard(), nullptr);
    // An empty scene is enough, since only leaving the current one matters. The registry is
    // shared, so it is cleared at the end.
    engine::SceneRegistry::Register("Elsewhere", [] {});
    engine::SceneManager::LoadScene("Elsewhere");
    world.Frames(2);
    EXPECT_EQ(provider()->PendingCard(), nullptr);
    world.Seconds(LocalAdProvider::kInterstitialDelay + 0.5);
    EXPECT_EQ(Card(), nullptr);
    engine::SceneRegistry::Clear();
}

TEST_F(AdvertisingTest, CardsTakeTurnsAcrossRunsBetweenTipsAndThePlayersOwnPages) {
    // Each call uses up a turn and moves the stored number on, so the order of the checks below
    // matters.
    auto tipOrPage = [] {
        ad_card_pages::Turn t = ad_card_pages::Next();
        return t.page ? t.page->title : std::to_string(t.tip);
    };
    // Where the last run stopped, not the first tip again.
    ServicesWorld::Prefs().SetInt(ad_card_pages::kTurnPrefKey, 4);
    EXPECT_EQ(tipOrPage(), "4");
    EXPECT_EQ(tipOrPage(), "5");  // no other source: a tip
    bool haveBest = true;
    // With a source set, odd turns go to a page and even ones to a tip: 6 is a tip, 7 the page, 8
    // a tip. Turn 9 finds the source empty and falls back to its tip. The source holds a reference
    // to a local variable, so it has to be removed before the test ends.
    ad_card_pages::SetSource("best", [&haveBest]() -> std::optional<AdCardPage> {
        if (!haveBest) return std::nullopt;
        return AdCardPage{"YOUR BEST RUN", "13.793 s"};
    });
    EXPECT_EQ(tipOrPage(), "6");
    EXPECT_EQ(tipOrPage(), "YOUR BEST RUN");
    EXPECT_EQ(tipOrPage(), "8");
    haveBest = false;  // nothing to say this time: a tip instead
    EXPECT_EQ(tipOrPage(), "9");
    EXPECT_EQ(ServicesWorld::Prefs().GetInt(ad_card_pages::kTurnPrefKey), 10);
    ad_card_pages::SetSource("best", nullptr);
    EXPECT_EQ(tipOrPage(), "10");
    EXPECT_EQ(tipOrPage(), "11");
}

TEST_F(AdvertisingTest, NoAdvertisingLogsWhyNothingShows) {
    // The fixture's listener sits on the same object and goes with it, which is why a new one is
    // created to hear the race.
    engine::DestroyImmediate(advertising->gameObject());
    EXPECT_EQ(Advertising::instance, nullptr);
    tolvek::AdvertisingEventsListener* stray =
        engine::GameObject::Create("Listener")->AddComponent<tolvek::AdvertisingEventsListener>();
    GameStateManager::OnLevelCompleated.Raise();
    EXPECT_TRUE(log.Contains("[ADS] null instance"));
    EXPECT_EQ(stray->MissionsPlayed, 0);
}

TEST_F(AdvertisingTest, StatementPanelStartsHiddenAndForgetsItselfWhenDestroyed) {
    EXPECT_EQ(RewardedVideoStatement::Instance(), statement);
    EXPECT_FALSE(statement->gameObject()->activeSelf());
    engine::DestroyImmediate(statement->gameObject());
    EXPECT_EQ(RewardedVideoStatement::Instance(), nullptr);
    // The button copes with the panel gone.
    SetTickets(3);
    // Tickets go from 3 to 4, so the reward must not depend on the panel being there to announce
    // it.
    button->onClick.Raise();
    world.Seconds(AdCard::kRewardedDuration + 0.1);
    EXPECT_EQ(Tickets(), 4);
}

}  // namespace
