#include "tutorial/tutorial_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/game_state_manager.h"
#include "app/services_test_support.h"
#include "data/car_template.h"
#include "data/data_manager.h"
#include "data/game_data.h"
#include "data/player_data.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/io/data_folder.h"
#include "menu/car_salon_controller.h"
#include "menu/car_salon_stats.h"
#include "menu/main_panel_controller.h"
#include "menu/race_canvas.h"
#include "menu/race_manager.h"
#include "presentation/dashboard_controller.h"
#include "presentation/game_ui_controller.h"
#include "race/assembly/car_rig.h"
#include "race/drivetrain/drag_car_controller.h"
#include "race/flow/game_play_controller.h"

namespace {

using engine::GameObject;
using engine::SceneManager;
using engine::SceneRegistry;
using engine::Time;
using services_test::ServicesWorld;

// Revs given to OnRpmUpdate. 6600 of 7300 lies in the band where the shift freeze starts; the
// tests also use 5800, which is below the band, and 6800, which is already its top.
constexpr float kMax = 7300.0f;
constexpr float kInBand = kMax - 700.0f;

class TutorialTest : public ::testing::Test {
  protected:
    // The registry is shared by the whole process, so the destructor has to clear what is
    // registered here.
    TutorialTest() {
        SceneRegistry::Register("ZK_Garage", [] { GameObject::Create("Garage"); });
        SceneRegistry::Register("ZK_City_Night", [] { GameObject::Create("Track"); });
        SceneRegistry::Register("ZK_DesertTrack", [] { GameObject::Create("Desert"); });
        world.Frames(1);
    }
    ~TutorialTest() override {
        // Members are destroyed after this body and in reverse order, which would end the world
        // after both the scene registry's contents and the log capture. Resetting it here makes it
        // go first.
        world.world.reset();
        SceneRegistry::Clear();
    }

    // The director as the start-up scene makes it, with one plain object per
    // hint that outlives scene loads as the real hints do.
    TutorialManager* StartApp() {
        world.world->BeginConstruction();
        GameObject* root = GameObject::Create("Tutorial");
        auto* tutorial = root->AddComponent<TutorialManager>();
        for (int i = 0; i < 5; ++i) tutorial->tutorialSteps.emplace_back(Hint(root, "Race", i));
        for (int i = 0; i < 6; ++i) tutorial->menuTutorialSteps.emplace_back(Hint(root, "Menu", i));
        world.world->EndConstruction();
        world.Frames(1);
        return tutorial;
    }
    static GameObject* Hint(GameObject* root, const char* kind, int i) {
        GameObject* o =
            GameObject::Create(std::string(kind) + std::to_string(i), root->transform());
        o->SetActive(false);
        return o;
    }
    // The index of the one hint shown, -1 for none, -2 for more than one.
    static int Shown(const std::vector<engine::Ref<GameObject>>& steps) {
        int shown = -1;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            if (!steps[i]->activeSelf()) continue;
            shown = shown == -1 ? static_cast<int>(i) : -2;
        }
        return shown;
    }
    void Load(const char* scene) {
        SceneManager::LoadScene(scene);
        world.Frames(2);
    }
    static int Key(std::string_view key, int absent = 0) {
        return ServicesWorld::Prefs().GetInt(key, absent);
    }
    static ZK_CarTemplate* Car(const char* id) {
        return ZK_PlayerData::Instance().AvaibleCars().Find(id);
    }
    static bool Owned(const char* id) { return ZK_PlayerData::Instance().Cars().ContainsKey(id); }
    // The tutorial race from its first frame to half a second after the start.
    void StartTutorialRace(TutorialManager* t) {
        Load("ZK_Garage");
        ASSERT_EQ(SceneManager::ActiveSceneName(), "ZK_City_Night");
        ASSERT_EQ(Shown(t->tutorialSteps), 0);
        ZK_GameUIController::ButtonGasStaticPressedEvent.Raise();
        Launch(t);
        world.Seconds(0.6);
    }
    // The race launches and hands the director the player's car.
    void Launch(TutorialManager* t) {
        ZK_GamePlayController::OnCarLaunched.Raise();
        if (!car.car) car = SpawnCarRig(CarRigSpec{}, {0, 0, 0}, "Player");
        t->WatchCar(car.car);
    }
    // The player's car announcing an up-shift with this verdict.
    void Shift(ShiftVerdict verdict) {
        ShiftEvent shift;
        shift.fromGear = 1;
        shift.toGear = 2;
        shift.verdict = verdict;
        car.car->OnShift.Raise(shift);
    }

    CarRig car;

    ServicesWorld world;
    engine::LogCapture log;
};

TEST_F(TutorialTest, FreshInstallGoesStraightIntoTheTutorialRaceWithTheLentCar) {
    for (int run = 0; run < 2; ++run) {  // the app started twice before the race is won
        TutorialManager* t = StartApp();
        Load("ZK_Garage");
        EXPECT_EQ(SceneManager::ActiveSceneName(), "ZK_City_Night");
        EXPECT_EQ(Key(TutorialManager::kTutorialEnabled), 1);
        EXPECT_EQ(Key(TutorialManager::kFirstTutorialRun, 1), 1);
        EXPECT_EQ(world.data->raceType, DataManager::RaceType::Tutorial);
        EXPECT_EQ(ZK_GameData::PlayerCarId(), "M3");
        EXPECT_EQ(ZK_GameData::MenuCarId(), "M3");
        EXPECT_EQ(t->enemyCarName, "Tier1_Car3_Color1");
        ZK_CarTemplate* m3 = Car("M3");
        ASSERT_NE(m3, nullptr);
        EXPECT_EQ(m3->CarStatus, ZK_CarTemplate::Status::Bought);
        for (const CarPart& part : m3->parts) {
            // Levels count from 0 along the price list, so the last index is a full upgrade: with
            // three prices that is level 2.
            EXPECT_EQ(part.upgradeLevel, static_cast<int>(part.upgradePrices.size()) - 1);
        }
        // Holds on the second start too: lending the car again adds no second entry.
        EXPECT_EQ(ZK_PlayerData::Instance().Cars().Keys(), std::vector<std::string>{"M3"});
        EXPECT_EQ(Shown(t->tutorialSteps), 0);
        // Stands for closing the app. The old director has to go, since a new one gives way while
        // another is alive.
        engine::DestroyImmediate(t->gameObject());
    }
}

// Preferences unreadable for one run: the tutorial would start (its flags
// live there) and its note of the car's earlier state could not be kept, so
// a lent car would stay fully upgraded once the preferences read again.
TEST_F(TutorialTest, NoCarIsLentWhenItCouldNotBeTakenBack) {
    const std::string blocked = engine::DataFolder::Path() + "/blocked-prefs.json";
    std::filesystem::create_directory(blocked);
    ServicesWorld::Prefs().Load(blocked);
    ZK_CarTemplate* m3 = Car("M3");
    ASSERT_NE(m3, nullptr);
    TutorialManager* t = StartApp();
    EXPECT_FALSE(t->UnlockCar("M3"));
    Load("ZK_Garage");
    EXPECT_EQ(SceneManager::ActiveSceneName(), "ZK_Garage") << "no tutorial race";
    EXPECT_EQ(m3->CarStatus, ZK_CarTemplate::Status::Avaible);
    for (const CarPart& part : m3->parts) EXPECT_EQ(part.upgradeLevel, CarPart::kNoLevel);
    EXPECT_FALSE(Owned("M3"));
    EXPECT_NE(world.data->raceType, DataManager::RaceType::Tutorial);
    EXPECT_TRUE(log.Contains("is not lent"));
    std::filesystem::remove(blocked);
}

TEST_F(TutorialTest, RaceHintsFollowGasStartFreezeShiftAndNitro) {
    TutorialManager* t = StartApp();
    Load("ZK_Garage");
    ZK_GameUIController::ButtonGasStaticPressedEvent.Raise();
    EXPECT_EQ(Shown(t->tutorialSteps), 1);
    ZK_GameUIController::ButtonGasStaticPressedEvent.Raise();  // a second press changes nothing
    EXPECT_EQ(Shown(t->tutorialSteps), 1);
    Launch(t);
    EXPECT_EQ(Shown(t->tutorialSteps), -1);

    // Revs above the mark inside the first half second do not freeze.
    DashboardController::OnRpmUpdate.Raise(kMax, kInBand, true);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    world.Seconds(0.6);
    DashboardController::OnRpmUpdate.Raise(kMax, kMax - 1500.0f, true);  // below the band
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    DashboardController::OnRpmUpdate.Raise(kMax, kInBand, true);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    EXPECT_TRUE(t->Frozen());
    EXPECT_EQ(Shown(t->tutorialSteps), 2);

    // A perfect launch is no perfect shift.
    ShiftEvent launch;
    launch.kind = ShiftEvent::Kind::Launch;
    launch.toGear = 1;
    launch.verdict = ShiftVerdict::Perfect;
    car.car->OnShift.Raise(launch);
    EXPECT_TRUE(t->Frozen());
    EXPECT_FALSE(t->thirdStep);
    Shift(ShiftVerdict::Perfect);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_TRUE(t->thirdStep);
    EXPECT_EQ(Shown(t->tutorialSteps), 3);
    DashboardController::OnRpmUpdate.Raise(kMax, kInBand, true);  // no second freeze
    EXPECT_EQ(Time::TimeScale(), 1.0f);

    // Another car's nitro is not the player's.
    CarRig other = SpawnCarRig(CarRigSpec{}, {0, 0, 20}, "Opponent");
    other.car->OnNitroEnabled.Raise();
    EXPECT_EQ(Shown(t->tutorialSteps), 3);
    car.car->OnNitroEnabled.Raise();
    EXPECT_EQ(Shown(t->tutorialSteps), 4);
    car.car->OnNitroEnabled.Raise();
    EXPECT_EQ(Shown(t->tutorialSteps), 4);
}

TEST_F(TutorialTest, TheShiftFreezeAlwaysHasAWayOut) {
    // Revs at or past the top of the band would make no gear-up perfect: no
    // freeze there, nor outside a tutorial race or before the car launched.
    struct Case {
        const char* what;
        float rpm;
        bool launched;
        DataManager::RaceType type;
    };
    const Case noFreeze[] = {
        {"at the top of the band", kMax - 500.0f, true, DataManager::RaceType::Tutorial},
        {"on the limiter", kMax, true, DataManager::RaceType::Tutorial},
        {"not launched", kInBand, false, DataManager::RaceType::Tutorial},
        {"a ranked race", kInBand, true, DataManager::RaceType::Enemy},
    };
    TutorialManager* t = StartApp();
    StartTutorialRace(t);
    for (const Case& c : noFreeze) {
        world.data->raceType = c.type;
        DashboardController::OnRpmUpdate.Raise(kMax, c.rpm, c.launched);
        EXPECT_EQ(Time::TimeScale(), 1.0f) << c.what;
    }
    world.data->raceType = DataManager::RaceType::Tutorial;

    // A frozen world takes no physics step, so a gear-up pressed during the
    // freeze needs the world to go on for the step that takes it.
    DashboardController::OnRpmUpdate.Raise(kMax, kInBand, true);
    world.Frames(2);
    ASSERT_EQ(Time::TimeScale(), 0.0f);  // nothing pressed: still frozen
    car.car->controls.shiftUp = true;
    world.Frames(1);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_TRUE(t->Frozen());  // until the shift's verdict
    Shift(ShiftVerdict::Early);
    EXPECT_FALSE(t->Frozen());

    // A gear-up that was not perfect lets the world go and asks again later.
    // So does one into the top gear, which gets no verdict at all.
    for (ShiftVerdict verdict : {ShiftVerdict::Early, ShiftVerdict::Late, ShiftVerdict::None}) {
        DashboardController::OnRpmUpdate.Raise(kMax, kInBand, true);
        ASSERT_EQ(Time::TimeScale(), 0.0f);
        EXPECT_EQ(Shown(t->tutorialSteps), 2);
        Shift(verdict);
        EXPECT_EQ(Time::TimeScale(), 1.0f);
        EXPECT_FALSE(t->thirdStep);
        EXPECT_EQ(Shown(t->tutorialSteps), -1);
    }

    // Leaving a frozen race (Restart, the menu) never carries the freeze along.
    DashboardController::OnRpmUpdate.Raise(kMax, kInBand, true);
    ASSERT_EQ(Time::TimeScale(), 0.0f);
    Load("ZK_DesertTrack");
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_FALSE(t->Frozen());
}

TEST_F(TutorialTest, WinningTakesTheCarBackAndArmsTheMenuWalk) {
    TutorialManager* t = StartApp();
    StartTutorialRace(t);
    // The win event alone triggers the whole handover: the flags change, the lent car goes, and
    // both the player's car and the one shown in the menu become the Eclipse.
    GameStateManager::OnLevelCompleated.Raise();

    EXPECT_TRUE(log.Contains("Won tutorial race"));
    EXPECT_TRUE(log.Contains("Tutorial car erased: M3"));
    EXPECT_EQ(Key(TutorialManager::kFirstTutorialRun, 1), 0);
    EXPECT_EQ(Key(TutorialManager::kTutorialEnabled), 0);
    EXPECT_EQ(Key(TutorialManager::kMenuTutorialEnabled), 1);
    EXPECT_EQ(Key(TutorialManager::kMenuTutorialFinished), 0);
    EXPECT_EQ(ZK_GameData::PlayerCarId(), "Eclipse");
    EXPECT_EQ(ZK_GameData::MenuCarId(), "Eclipse");
    EXPECT_FALSE(Owned("M3"));
    // The M3 leaves the owned list but stays among the available ones, with its status and part
    // levels back to those of a car not bought.
    EXPECT_EQ(Car("M3")->CarStatus, ZK_CarTemplate::Status::Avaible);
    for (const CarPart& part : Car("M3")->parts) EXPECT_EQ(part.upgradeLevel, CarPart::kNoLevel);
    EXPECT_EQ(Shown(t->tutorialSteps), -1);

    // A later win that still reads as a tutorial race takes nothing again.
    GameStateManager::OnLevelCompleated.Raise();
    // The first win cleared the first-run flag. Without a check of that kind a repeated event
    // would take the car away once more.
    EXPECT_EQ(log.Count("Won tutorial race"), 1u);
}

TEST_F(TutorialTest, ALostTutorialRaceStartsAgainAtTheNextGarage) {
    TutorialManager* t = StartApp();
    StartTutorialRace(t);
    DashboardController::OnRpmUpdate.Raise(kMax, kInBand, true);
    Shift(ShiftVerdict::Perfect);
    GameStateManager::OnLevelFailed.Raise();
    EXPECT_EQ(Key(TutorialManager::kTutorialEnabled), 1);
    EXPECT_EQ(Key(TutorialManager::kFirstTutorialRun, 1), 1);

    Load("ZK_Garage");
    EXPECT_EQ(SceneManager::ActiveSceneName(), "ZK_City_Night");
    EXPECT_TRUE(Owned("M3"));
    EXPECT_EQ(ZK_PlayerData::Instance().Cars().Count(), 1u);
    // Hint 0 is up again; the flags of the first attempt hold, so the gas no
    // longer moves it on and the shift is free.
    EXPECT_EQ(Shown(t->tutorialSteps), 0);
    ZK_GameUIController::ButtonGasStaticPressedEvent.Raise();
    EXPECT_EQ(Shown(t->tutorialSteps), 0);
    EXPECT_TRUE(t->thirdStep);
}

TEST_F(TutorialTest, TakingTheCarBackGivesARealOwnerTheirCarAsItWas) {
    ZK_CarTemplate* m3 = Car("M3");
    ASSERT_NE(m3, nullptr);
    m3->CarStatus = ZK_CarTemplate::Status::Bought;
    for (CarPart& part : m3->parts) part.upgradeLevel = CarPart::kNoLevel;
    // One part at level 1 and the rest without a level: neither the lent state nor an untouched
    // car, so a wrong restore shows up.
    m3->parts.front().upgradeLevel = 1;
    ZK_PlayerData::Instance().Cars().Add("M3", m3);

    TutorialManager* t = StartApp();
    t->UnlockCar("M3");
    // The second call finds the car already fully upgraded. If it noted that state as the owner's,
    // EraseCar would hand back the lent upgrades instead of level 1.
    t->UnlockCar("M3");  // a second start of the app before the race is won
    EXPECT_EQ(m3->parts.back().upgradeLevel,
              static_cast<int>(m3->parts.back().upgradePrices.size()) - 1);
    t->EraseCar("M3");

    EXPECT_EQ(m3->CarStatus, ZK_CarTemplate::Status::Bought);
    EXPECT_TRUE(Owned("M3"));
    EXPECT_EQ(m3->parts.front().upgradeLevel, 1);
    EXPECT_EQ(m3->parts.back().upgradeLevel, CarPart::kNoLevel);
    // After the tutorial race is won by someone who did not own the M3 the player's car is the
    // Eclipse; an owner keeps driving the M3.
    EXPECT_EQ(ZK_GameData::PlayerCarId(), "M3");
    EXPECT_TRUE(log.Contains("Tutorial car erased: M3"));
}

TEST_F(TutorialTest, MenuWalkFollowsTheSalonPurchaseBackRacePanelRankedRaceAndStart) {
    // First run at 0 keeps the garage from sending the player to the track, and the menu flag
    // starts the walk at hint 0.
    ServicesWorld::Prefs().SetInt(TutorialManager::kFirstTutorialRun, 0);
    ServicesWorld::Prefs().SetInt(TutorialManager::kMenuTutorialEnabled, 1);
    TutorialManager* t = StartApp();
    Load("ZK_Garage");
    EXPECT_EQ(SceneManager::ActiveSceneName(), "ZK_Garage");
    EXPECT_EQ(Shown(t->menuTutorialSteps), 0);

    // Each event moves on only from its own hint.
    MainPanelController::OnRacePanelClick.Raise();
    EXPECT_EQ(Shown(t->menuTutorialSteps), 0);
    MainPanelController::OnCarSalonClick.Raise();
    EXPECT_EQ(Shown(t->menuTutorialSteps), 1);
    ZK_CarSalonStats::OnCarBought.Raise();
    EXPECT_EQ(Shown(t->menuTutorialSteps), 2);
    ZK_CarSalonController::OnBackButton.Raise();
    EXPECT_EQ(Shown(t->menuTutorialSteps), 3);

    // A restart here: the car bought, the walk resumes at the race panel.
    ZK_PlayerData::Instance().Cars().Add("Eclipse", Car("Eclipse"));
    // The purchase event was raised without going through the salon, so the car was entered by
    // hand. The new director knows nothing of the old hint index; with a car owned it starts at
    // hint 3 rather than 0.
    engine::DestroyImmediate(t->gameObject());
    t = StartApp();
    Load("ZK_Garage");
    EXPECT_EQ(Shown(t->menuTutorialSteps), 3);
    MainPanelController::OnRacePanelClick.Raise();
    EXPECT_EQ(Shown(t->menuTutorialSteps), 4);
    RaceManager::OnRankingButtonClick.Raise();
    EXPECT_EQ(Shown(t->menuTutorialSteps), 5);
    RaceCanvas::OnButtonStart.Raise();
    EXPECT_EQ(Shown(t->menuTutorialSteps), -1);
    // Enabled goes off and finished goes on together, and the garage loaded below then shows no
    // hint.
    EXPECT_EQ(Key(TutorialManager::kMenuTutorialEnabled), 0);
    EXPECT_EQ(Key(TutorialManager::kMenuTutorialFinished), 1);

    Load("ZK_Garage");
    EXPECT_EQ(Shown(t->menuTutorialSteps), -1);
}

TEST_F(TutorialTest, StartingARaceEarlyInTheMenuWalkEndsItForGood) {
    ServicesWorld::Prefs().SetInt(TutorialManager::kFirstTutorialRun, 0);
    ServicesWorld::Prefs().SetInt(TutorialManager::kMenuTutorialEnabled, 1);
    TutorialManager* t = StartApp();
    Load("ZK_Garage");
    MainPanelController::OnCarSalonClick.Raise();
    ASSERT_EQ(Shown(t->menuTutorialSteps), 1);
    // Raised from hint 1 and not from hint 5. The start button is the exception to the rule that
    // an event counts only at its own hint: it ends the walk from here as well.
    RaceCanvas::OnButtonStart.Raise();
    EXPECT_EQ(Key(TutorialManager::kMenuTutorialFinished), 1);
    Load("ZK_Garage");
    EXPECT_EQ(Shown(t->menuTutorialSteps), -1);
}

TEST_F(TutorialTest, ASecondDirectorGoesAndLeavesTheFirstListening) {
    TutorialManager* first = StartApp();
    world.world->BeginConstruction();
    GameObject* second = GameObject::Create("Later");
    // The newcomer is removed with its whole object, and Instance must still point at the first.
    // It has no hints of its own, so any hint seen below is the first director's.
    second->AddComponent<TutorialManager>();
    world.world->EndConstruction();
    world.Frames(1);
    EXPECT_EQ(TutorialManager::Instance, first);
    EXPECT_EQ(GameObject::Find("Later"), nullptr);

    Load("ZK_Garage");
    // Moving from hint 0 to 1 shows that the first director's subscriptions outlived the second
    // one's removal.
    ZK_GameUIController::ButtonGasStaticPressedEvent.Raise();
    EXPECT_EQ(Shown(first->tutorialSteps), 1);
}

}  // namespace
