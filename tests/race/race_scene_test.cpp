// The race scenes as the game loads them: the real scene builders, car
// models and race screen, driven through the on-screen controls.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <sstream>
#include <string>

#include "app/game_state_manager.h"
#include "content/game_content.h"
#include "content/race/tracks/track_kit.h"
#include "data/car_template.h"
#include "data/data_manager.h"
#include "data/game_data.h"
#include "data/player_data.h"
#include "engine/audio/audio_source.h"
#include "engine/automation/script_driver.h"
#include "engine/core/engine.h"
#include "engine/io/preference_store.h"
#include "engine/io/text_file.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "harness/headless_game.h"
#include "launcher/race_commands.h"
#include "presentation/dashboard_controller.h"
#include "presentation/game_play_camera.h"
#include "presentation/game_ui_controller.h"
#include "presentation/win_screen.h"
#include "race/drivetrain/drag_car_controller.h"
#include "race/flow/bot.h"
#include "race/flow/game_play_controller.h"
#include "race/flow/ghost_car_manager.h"
#include "race/flow/player_spawn_point.h"
#include "race/flow/track_finish_point.h"

namespace {

using Controller = ZK_GamePlayController;
using State = Controller::RaceState;

// Tests that count physics steps pass the engine's fixed step to Frame instead of this.
constexpr double kFrame = 1.0 / 60.0;
constexpr const char* kCity = "ZK_City_Night";

// Each test picks an opponent in the data, loads a scene up to the line, and then works the
// on-screen controls by hand or lets the script driver run the whole race. The data outlives the
// scenes, so results are checked there after the finish, mostly as the difference from the money
// read before the race.
class RaceSceneTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        engine::Log::SetEchoLevel(engine::LogLevel::Error);
        content::RegisterGameContent();
        launcher::RegisterRaceCommands();
    }

    // The order matters: the world belongs to the game, and the driver is built on the world and
    // on the stream that collects its output.
    void SetUp() override {
        game.emplace("race-scene-" +
                     std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        world = &game->world();
        data = game->Boot();  // the last car used becomes the menu car
        driver.emplace(*world, out);
    }

    // The driver was built on the world inside the game, so it has to go first.
    void TearDown() override {
        driver.reset();
        game.reset();
    }

    // Loads the scene and waits for the player's car on the line.
    Controller* Load(const char* scene = kCity) {
        engine::SceneManager::LoadScene(scene);
        return WaitForLine();
    }
    // Kept apart from Load for the tests that press Restart, where the scene reloads without a
    // call from the test. It waits for the opponent too, so a race that gets none runs into the
    // two-second limit and gives null.
    Controller* WaitForLine() {
        for (int i = 0; i < 120; ++i) {
            world->Frame(kFrame);
            Controller* race = Controller::Instance();
            if (race && race->State() == State::Line && race->GhostManager() &&
                race->GhostManager()->botRacer) {
                return race;
            }
        }
        return nullptr;
    }

    // A missing control is reported as a failure, and the zero point returned lets the test run on
    // instead of reading through a null pointer.
    engine::Vector2 Centre(const char* name) {
        engine::GameObject* o = engine::GameObject::Find(name);
        EXPECT_NE(o, nullptr) << name;
        return o ? o->GetComponent<engine::RectTransform>()->ScreenRect().center()
                 : engine::Vector2{};
    }
    // Only queues the event. Nothing happens until the next frame is stepped, which is why the
    // tests follow it with a frame or Seconds.
    void Press(const char* name) {
        const engine::Vector2 c = Centre(name);
        engine::Input::QueuePointerDown(c.x, c.y);
    }
    void Release(const char* name) {
        const engine::Vector2 c = Centre(name);
        engine::Input::QueuePointerUp(c.x, c.y);
    }
    // Press and release go into the same frame, and that one frame is run here. A scene change
    // asked for by the button needs more frames, which the caller adds.
    void Click(const char* name) {
        Press(name);
        Release(name);
        world->Frame(kFrame);
    }
    void Seconds(double s) { world->RunFor(s, kFrame); }

    // Runs a whole race from the line to the result. What the driver prints gathers in out, and
    // the asserts show it when a drive fails.
    bool Drive(const std::string& strategy) { return driver->RunLine("drive " + strategy); }
    // The rank must exist, because the result of the search is dereferenced unchecked. The
    // reference points into the game's own progress, so it shows what a race booked without being
    // fetched again.
    ProgressData::Enemy& Enemy(int chapter, int ranking) {
        return *data->ProgressData->FindEnemyByRanking(chapter, ranking);
    }
    ProgressData::Boss& Boss(int chapter, int ranking) {
        return *data->ProgressData->FindBossByRanking(chapter, ranking);
    }
    // Call it before Load, so that the scene is built with this opponent. Chapters count from 0.
    // The rank is not checked here, which one test uses to ask for an opponent that does not
    // exist.
    void RaceEnemy(int ranking) {
        data->raceType = DataManager::RaceType::Enemy;
        data->currentChapter = 0;
        data->currentRanking = ranking;
    }
    // The wins already made decide which reward is at stake: with 2 wins the race is for
    // Rewards[2], the third entry. They are written straight into the progress, so no races have
    // to be driven to get there.
    void RaceBoss(int ranking, int wins) {
        data->raceType = DataManager::RaceType::Boss;
        data->currentChapter = 0;
        data->currentBoss = ranking;
        Boss(0, ranking).Wins = wins;
    }
    // A boss the stock car beats with perfect driving.
    void Weaken(ProgressData::Boss& boss) {
        for (float& hp : boss.HorsePower) hp = 40.0f;
    }
    // False for an object that does not exist as well as for one that is hidden, itself or through
    // a parent.
    bool Shown(const char* name) {
        engine::GameObject* o = world->FindIncludingInactive(name);
        return o && o->activeInHierarchy();
    }

    std::optional<harness::HeadlessGame> game;
    engine::World* world = nullptr;
    std::ostringstream out;
    std::optional<engine::ScriptDriver> driver;
    DataManager* data = nullptr;
};

// ---------------------------------------------------------------- the race

TEST_F(RaceSceneTest, PerfectDrivingBeatsRank25AndIdleLosesToIt) {
    struct Case {
        const char* strategy;
        bool won;
        std::int32_t paid;
    };
    // The prize for losing is a twentieth of the prize for winning, in whole numbers: 6550 / 20 =
    // 327.5, paid as 327.
    const Case cases[] = {{"perfect", true, 6550}, {"idle", false, 327}};
    // Both cases run in one game, so the idle race starts with rank 25 already beaten. The checks
    // below therefore also say that a loss takes the mark away again, in memory and in the file.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strategy);
        RaceEnemy(25);
        // Read anew for each case, so the second is not charged with the first one's prize.
        const std::int32_t before = data->Money();
        ASSERT_NE(Load(), nullptr);
        ASSERT_TRUE(Drive(c.strategy)) << out.str();
        Controller* race = Controller::Instance();
        EXPECT_EQ(race->State(), State::Finished);
        EXPECT_EQ(race->Won(), c.won);
        EXPECT_EQ(data->Money() - before, c.paid);
        EXPECT_EQ(Enemy(0, 25).Defeated, c.won);
        EXPECT_EQ(Shown("YouWon"), c.won);
        EXPECT_EQ(Shown("YouLoose"), !c.won);
        EXPECT_FALSE(Shown("BossDefeated"));
        EXPECT_FALSE(Shown("Dashboard"));
        // Time stands still on the result screen. The menu button has to work all the same and set
        // the scale back to 1, or the garage would come up frozen.
        EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
        // Booked and written at once, not at the next focus change.
        std::string saved;
        engine::ReadTextFile(DataManager::PROGRESS_PATH, saved, nullptr);
        // Looks for the mark anywhere in the file, so it holds only while no other enemy or boss
        // is stored as beaten.
        EXPECT_EQ(saved.find("\"Defeated\": true") != std::string::npos, c.won);
        Click("Menu");
        world->Frames(2, kFrame);
        EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "ZK_Garage");
        EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    }
}

TEST_F(RaceSceneTest, OpponentTakesTheNextLaneAndLaunchesWithThePlayer) {
    RaceEnemy(25);
    Controller* race = Load();
    ASSERT_NE(race, nullptr);
    ZK_DragCarController* player = race->Player();
    ZK_Bot* bot = race->GhostManager()->botRacer.Get();
    ASSERT_NE(bot, nullptr);
    // The player's car went past the manager's subscription untouched.
    EXPECT_EQ(player->gameObject()->layer(), engine::Layers::kCar);
    EXPECT_EQ(bot->gameObject()->layer(), engine::Layers::kGhost);
    const engine::Vector3 spawn =
        engine::FindObjectOfType<PlayerSpawnPoint>()->transform()->Position();
    // The opponent is measured from the spawn point, not from the player's car, and differs from
    // it in x by the lane offset.
    EXPECT_FLOAT_EQ(bot->transform()->Position().x, spawn.x + ZK_GhostCarManager::kLaneOffset);
    // A second announcement of the player's car makes no second opponent.
    race->OnPlayerSpawned.Raise();
    // Ten frames give a second opponent time to turn up, if one had been asked for.
    world->Frames(10, kFrame);
    EXPECT_EQ(engine::FindObjectsOfType<ZK_Bot>().size(), 1u);

    Press("Gas");
    world->Frames(2, kFrame);  // the car's next physics step takes the press
    EXPECT_EQ(race->State(), State::Countdown);
    Release("Gas");
    Press("Gas");  // a later press starts nothing again
    // Two frames and 3.9 s make about 3.93 s since the press, and the 0.2 s that follow make about
    // 4.13 s. The countdown must therefore end about four seconds after the first press. Had the
    // second press started it again, the state would still be Countdown.
    Seconds(3.9);
    EXPECT_EQ(race->State(), State::Countdown);
    Seconds(0.2);
    ASSERT_EQ(race->State(), State::Racing);
    EXPECT_TRUE(player->IsLaunched());
    // Both cars share one start time, so neither gains from being launched later within the frame.
    EXPECT_FLOAT_EQ(bot->StartTime, player->LaunchTime());
    EXPECT_FALSE(Shown("ControlsHint"));
}

TEST_F(RaceSceneTest, GasPressReachesTheCarInTheNextPhysicsStep) {
    RaceEnemy(25);
    Controller* race = Load();
    ASSERT_NE(race, nullptr);
    ZK_DragCarController* car = race->Player();
    // A finger: read at the frame's start, so the frame's own step revs.
    const float idle = car->CurrnetRPM();
    Press("Gas");
    world->Frame(engine::Time::kFixedDeltaTime);
    EXPECT_TRUE(car->IsGasPressed());
    // One physics step with the gas down adds 130 rpm in neutral. The exact sum shows that the
    // press was taken in this frame's step and in no more than one.
    EXPECT_FLOAT_EQ(car->CurrnetRPM(), idle + 130.0f);
    Release("Gas");
    world->Frame(engine::Time::kFixedDeltaTime);
    EXPECT_FALSE(car->IsGasPressed());
    // A key: read by the race screen during the frame, so at most one frame
    // later, in the next frame's first step.
    engine::Input::QueueKeyDown(engine::KeyCode::Space);
    world->Frame(engine::Time::kFixedDeltaTime);
    EXPECT_FALSE(car->IsGasPressed());
    // The key is already stored in the controls, but the car acts on it only in a step, and this
    // frame's step is over. That is the one frame between a key and a finger.
    EXPECT_TRUE(car->controls.gas);
    // Read after the key frame, since the revs may have moved in the step that ran before the key
    // was seen.
    const float pressedAt = car->CurrnetRPM();
    world->Frame(engine::Time::kFixedDeltaTime);
    EXPECT_TRUE(car->IsGasPressed());
    EXPECT_FLOAT_EQ(car->CurrnetRPM(), pressedAt + 130.0f);
    // A shift the same way: gear-down on the line puts the car in first, in
    // the step after the key, and the on-screen button in the frame's own.
    engine::Input::QueueKeyDown(engine::KeyCode::Q);
    world->Frame(engine::Time::kFixedDeltaTime);
    // Gear 0 is neutral, so the car has not moved out of it in the frame that read the key.
    EXPECT_EQ(car->CurrentGear(), 0);
    world->Frame(engine::Time::kFixedDeltaTime);
    EXPECT_EQ(car->CurrentGear(), 1);
    std::vector<ShiftEvent::Kind> shifts;
    // Subscribed after the shift made by key, so the list holds only what the on-screen button
    // causes. A single entry shows that one tap makes one shift.
    car->OnShift.Subscribe([&](const ShiftEvent& shift) { shifts.push_back(shift.kind); });
    Press("GearDown");
    Release("GearDown");
    world->Frame(engine::Time::kFixedDeltaTime);
    EXPECT_EQ(shifts, std::vector<ShiftEvent::Kind>{ShiftEvent::Kind::Down});
}

TEST_F(RaceSceneTest, TheCuesShowThePlayersVerdictsAndNeverTheOpponents) {
    RaceEnemy(25);
    Controller* race = Load();
    ASSERT_NE(race, nullptr);
    ZK_DragCarController* car = race->Player();
    ZK_DragCarController* opponent = race->GhostManager()->botRacer->Car();
    // The three cue objects are read through these pointers in every frame below, so a missing one
    // must end the test here.
    ASSERT_TRUE(race->perfectShift && race->earlyShift && race->lateShift);
    // Counted from the opponent's own shift events, because its verdicts are not supposed to
    // appear on the screen at all.
    int opponentPerfect = 0;
    opponent->OnShift.Subscribe([&](const ShiftEvent& shift) {
        if (shift.verdict == ShiftVerdict::Perfect) ++opponentPerfect;
    });
    bool perfect = false, early = false, late = false;
    // A cue may be gone again some frames later, so it is looked at after every frame and stays
    // noted once seen.
    auto look = [&] {
        perfect |= race->perfectShift->activeInHierarchy();
        early |= race->earlyShift->activeInHierarchy();
        late |= race->lateShift->activeInHierarchy();
    };
    // The gas held through the countdown settles above the launch window: a
    // late launch, at the moment the opponent launches perfectly.
    Press("Gas");
    // Ten seconds at most, well over the countdown of about four. The assert after the loop tells
    // a launch from a timeout.
    for (int i = 0; i < 600 && !car->IsLaunched(); ++i) {
        world->Frame(kFrame);
        look();
    }
    ASSERT_TRUE(car->IsLaunched());
    // Drives on in first gear until the revs enter the perfect band, still watching the cues, so
    // that the shift below is sure to be judged perfect.
    for (int i = 0; i < 600 && !car->Bands().perfectShift.Holds(car->CurrnetRPM()); ++i) {
        world->Frame(kFrame);
        look();
    }
    ASSERT_TRUE(car->Bands().perfectShift.Holds(car->CurrnetRPM()));
    // Without this check the next ones would prove little: the perfect cue staying dark means
    // something only if the opponent did make a perfect shift in the meantime.
    EXPECT_GE(opponentPerfect, 1);
    EXPECT_TRUE(late);
    EXPECT_FALSE(perfect);
    EXPECT_FALSE(early);

    // A gear-up inside the band shows the perfect cue from the same frame.
    Click("GearUp");
    EXPECT_TRUE(race->perfectShift->activeInHierarchy());
}

TEST_F(RaceSceneTest, EveryBoundKeyWritesItsControlIntoThePlayersCar) {
    RaceEnemy(25);
    Controller* race = Load();
    ASSERT_NE(race, nullptr);
    ZK_DragCarController* car = race->Player();
    using engine::KeyCode;
    using Field = bool DriverControls::*;
    // Each key is paired with the one press field it may set. As member pointers, the fields can
    // be gone through in a loop, which also catches a key that sets a second control.
    const struct {
        KeyCode key;
        Field press;
    } cases[] = {
        {KeyCode::Space, &DriverControls::gasPressed},
        {KeyCode::W, &DriverControls::gasPressed},
        {KeyCode::GamepadRightTrigger, &DriverControls::gasPressed},
        {KeyCode::E, &DriverControls::shiftUp},
        {KeyCode::UpArrow, &DriverControls::shiftUp},
        {KeyCode::GamepadA, &DriverControls::shiftUp},
        {KeyCode::Q, &DriverControls::shiftDown},
        {KeyCode::DownArrow, &DriverControls::shiftDown},
        {KeyCode::GamepadB, &DriverControls::shiftDown},
        {KeyCode::N, &DriverControls::nitro},
        {KeyCode::LeftShift, &DriverControls::nitro},
        {KeyCode::GamepadX, &DriverControls::nitro},
    };
    const Field fields[] = {&DriverControls::gasPressed, &DriverControls::shiftUp,
                            &DriverControls::shiftDown, &DriverControls::nitro};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.key));
        // Cleared for each key, so nothing left by the one before can pass for this one's work.
        car->controls = {};
        engine::Input::QueueKeyDown(c.key);
        world->Frame(kFrame);
        // Read during the frame, after its steps: the press waits for the next one.
        for (Field f : fields) EXPECT_EQ(car->controls.*f, f == c.press);
        // The gas has two fields: gasPressed marks the moment of the press and is used up by a
        // step, while gas tells that the key is held. The other controls have only the first kind.
        EXPECT_EQ(car->controls.gas, c.press == &DriverControls::gasPressed);
        engine::Input::QueueKeyUp(c.key);
        world->Frame(kFrame);
        for (Field f : fields) EXPECT_FALSE(car->controls.*f) << "taken by the step";
        // The held gas goes out because the key was released, not because a step took it.
        EXPECT_FALSE(car->controls.gas);
    }
    // The menu key does nothing before the result screen.
    engine::Input::QueueKeyDown(KeyCode::Escape);
    world->Frames(3, kFrame);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), kCity);
}

TEST_F(RaceSceneTest, TheCameraFacesThePlayersCarFromBehindOrAheadWhicheverCarLeads) {
    RaceEnemy(25);
    Controller* race = Load();
    ASSERT_NE(race, nullptr);
    engine::Transform* player = race->Player()->transform();
    engine::Transform* opponent = race->GhostManager()->botRacer->transform();
    engine::Transform* camera = engine::FindObjectOfType<ZK_GamePlayCamera>()->transform();
    // Behind the player's car while the rival leads, ahead of it looking
    // back once the player leads: either way close to the car and facing it.
    struct Case {
        float gap;  // the opponent ahead of the player
        bool ahead;
    } cases[] = {{40.0f, false}, {6.0f, false}, {-6.0f, true}, {-40.0f, true}, {3.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gap);
        // Starts from the player's position, so the opponent ends up in the player's own lane and
        // the two differ only along the road.
        engine::Vector3 at = player->Position();
        at.z += c.gap;
        opponent->SetPosition(at);
        // Two seconds for the camera to settle after the jump. The race has not been started, so
        // the gap stays as set.
        world->Frames(120, kFrame);
        const engine::Vector3 toCar = player->Position() - camera->Position();
        EXPECT_EQ(camera->Position().z > player->Position().z, c.ahead);
        // The product of two unit vectors is the cosine of the angle between them, so 0.85 keeps
        // the car within about 32 degrees of the middle of the view.
        EXPECT_GT(engine::Vector3::Dot(camera->Forward(), toCar.Normalized()), 0.85f);
        EXPECT_LT(toCar.Magnitude(), 12.0f);
        // The sign is dropped because the camera looks up the road from behind the car and down it
        // from ahead. In both cases it stays within about 37 degrees of the road's direction.
        EXPECT_GT(std::fabs(camera->Forward().z), 0.8f);
        // The tracks leave out the sides of their scenery that only a camera
        // off the road or under the ground could face.
        EXPECT_GT(camera->Position().x, content::track::kRoadLeft);
        EXPECT_LT(camera->Position().x, content::track::kRoadRight);
        EXPECT_GT(camera->Position().y, content::track::kLowestEye);
    }
}

// ---------------------------------------------------------------- leaving a race

TEST_F(RaceSceneTest, RestartDuringTheCountdownStartsOverFromWaitingForTheCar) {
    RaceEnemy(25);
    const std::int32_t before = data->Money();
    Controller* race = Load();
    ASSERT_NE(race, nullptr);
    Press("Gas");
    // Well inside the countdown of about four seconds, so the restart comes before either car has
    // launched.
    Seconds(1.5);
    ASSERT_EQ(race->State(), State::Countdown);
    Release("Gas");
    Click("Restart");
    world->Frame(kFrame);
    Controller* again = Controller::Instance();
    ASSERT_NE(again, nullptr);
    // The old pointer is only compared, not read: its scene is gone, and a new controller must
    // have taken its place.
    EXPECT_NE(again, race);
    EXPECT_EQ(again->State(), State::Waiting);
    EXPECT_FALSE(again->inputDetected);
    // Getting the same controller back shows that the restart loaded the scene once and did not do
    // it again while the car was on its way.
    ASSERT_EQ(WaitForLine(), again);
    ASSERT_TRUE(Drive("perfect")) << out.str();
    // Exactly one winner's prize: the race that was broken off has neither paid nor cost anything.
    EXPECT_EQ(data->Money() - before, 6550);
}

TEST_F(RaceSceneTest, RestartMidRaceLeavesOneOpponentAndOneResult) {
    RaceEnemy(25);
    const std::int32_t before = data->Money();
    ASSERT_NE(Load(), nullptr);
    Press("Gas");
    Seconds(5.0);  // a second after the launch
    ASSERT_EQ(Controller::Instance()->State(), State::Racing);
    Release("Gas");
    Click("Restart");
    Controller* again = WaitForLine();
    ASSERT_NE(again, nullptr);
    // The restarted player's car must not be taken for the opponent's, which would have moved it
    // to the ghost layer.
    EXPECT_EQ(again->Player()->gameObject()->layer(), engine::Layers::kCar);
    ASSERT_TRUE(Drive("perfect")) << out.str();
    EXPECT_TRUE(again->Won());
    // A loss booked for the abandoned race would show here as 327 more.
    EXPECT_EQ(data->Money() - before, 6550);
}

// The player's car may be announced again (a restart, a second spawn): the
// opponent's manager asks for one opponent, handles the car it asked for
// once, and takes no player's car for it.
TEST_F(RaceSceneTest, ASecondSpawnOfThePlayerMakesNoSecondOpponent) {
    RaceEnemy(25);
    Controller* race = Load();
    ASSERT_NE(race, nullptr);
    // Counts only entries that are still there, so a bot that is already gone does not add to the
    // number.
    auto opponents = [] {
        int n = 0;
        for (ZK_Bot* bot : engine::FindObjectsOfType<ZK_Bot>()) n += bot ? 1 : 0;
        return n;
    };
    ASSERT_EQ(opponents(), 1);
    // Announced twice in a row within one frame, before the manager has had a step in between to
    // notice the first.
    race->OnPlayerSpawned.Raise();
    race->OnPlayerSpawned.Raise();
    Seconds(1.0);  // time for any car asked for to arrive
    EXPECT_EQ(opponents(), 1);
    EXPECT_EQ(race->Player()->carType, ZK_DragCarController::CarType::Player);
    ASSERT_TRUE(Drive("perfect")) << out.str();
    EXPECT_TRUE(race->Won());
}

TEST_F(RaceSceneTest, MenuButtonDoesNothingBeforeTheFinish) {
    RaceEnemy(25);
    Controller* race = Load();
    ASSERT_NE(race, nullptr);
    // Calls the handler itself instead of clicking, so it is the handler that has to refuse,
    // wherever the button is and whether or not it is shown.
    engine::FindObjectOfType<ZK_GameUIController>()->ButtonGoToMainMenuHandler();
    world->Frames(3, kFrame);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), kCity);
}

// ---------------------------------------------------------------- booking

TEST_F(RaceSceneTest, TheFinishIsBookedOnceWhateverEntersTheTrigger) {
    RaceEnemy(25);
    const std::int32_t before = data->Money();
    ASSERT_NE(Load(), nullptr);
    ASSERT_TRUE(Drive("perfect")) << out.str();
    // Subscribed after the race is over, so the real finish is not counted and both numbers must
    // stay at 0.
    int reports = 0, finishes = 0;
    const engine::EventToken won =
        GameStateManager::OnLevelCompleated.Subscribe([&] { ++reports; });
    const engine::EventToken lost = GameStateManager::OnLevelFailed.Subscribe([&] { ++reports; });
    Controller::Instance()->OnLevelFinishedAction.Subscribe([&] { ++finishes; });
    // A second collider of the car entering the line: no second finish, no
    // second level report (which would show a second advert).
    engine::FindObjectOfType<TrackFinishPoint>()->OnPointTriggered.Raise();
    // Asks the result screen to book the win a second time, past the finish line's own guard. The
    // money must still show a single prize.
    engine::FindObjectOfType<WinScreen>()->SetSingleplayer(true);
    EXPECT_EQ(data->Money() - before, 6550);
    EXPECT_EQ(finishes, 0);
    EXPECT_EQ(reports, 0);
    // These events are static and outlive the test, while the handlers hold references to its
    // local counters. Left subscribed, they would write to a dead variable at the next race's end.
    GameStateManager::OnLevelCompleated.Unsubscribe(won);
    GameStateManager::OnLevelFailed.Unsubscribe(lost);
}

TEST_F(RaceSceneTest, BossRacesPayByWinsAndOpenTheNextChapterOnce) {
    // The reference is kept through several scene loads, which works because progress belongs to
    // the data and not to a scene.
    ProgressData::Boss& top = Boss(0, 1);
    ASSERT_EQ(top.WinsToDefeat, 3);
    Weaken(top);
    RaceBoss(1, 2);
    const std::int32_t before = data->Money();
    ASSERT_NE(Load(), nullptr);
    ASSERT_TRUE(Drive("perfect")) << out.str();
    // The reward is picked by the wins before the race: two wins made, so entry 2 is paid for the
    // third. That win also reaches WinsToDefeat and opens chapter 1, the second one counted from
    // 0.
    EXPECT_EQ(data->Money() - before, top.Rewards[2]);
    EXPECT_EQ(top.Wins, 3);
    EXPECT_TRUE(top.Defeated);
    EXPECT_EQ(data->avaibleChapter, 1);
    // The open chapter is also kept in the preferences, apart from the progress, so both places
    // have to agree.
    EXPECT_EQ(engine::PreferenceStore::Instance().GetInt(DataManager::CHAPTER, 0), 1);
    EXPECT_TRUE(Shown("BossDefeated"));
    EXPECT_FALSE(Shown("YouWon"));
    auto* message = world->FindIncludingInactive("BossMessage")->GetComponent<engine::Text>();
    EXPECT_EQ(message->text, WinScreen::kBestInCityLine);
    engine::Transform* markers = world->FindIncludingInactive("WinMarkers")->transform();
    ASSERT_EQ(markers->Children().size(), 3u);
    // Three wins out of three, so every marker has its lit image switched on.
    for (engine::Transform* marker : markers->Children()) {
        EXPECT_TRUE(marker->GetChild(0)->gameObject()->GetComponent<engine::Image>()->enabled());
    }

    // Restart on the result screen races the beaten boss again: nothing more.
    const std::int32_t afterFirst = data->Money();
    // The full path names the Restart of the result panel, since the race has a button of the same
    // name that other tests click.
    Click("RaceCanvas/WinnerScreen/ResultPanel/Restart");
    ASSERT_NE(WaitForLine(), nullptr);
    ASSERT_TRUE(Drive("perfect")) << out.str();
    // The boss was beaten for good, so a further win pays nothing, does not count as a fourth and
    // opens no further chapter.
    EXPECT_EQ(data->Money(), afterFirst);
    EXPECT_EQ(top.Wins, 3);
    EXPECT_EQ(data->avaibleChapter, 1);
}

TEST_F(RaceSceneTest, LostBossRacePaysATwentiethAndKeepsTheWins) {
    ProgressData::Boss& boss = Boss(0, 2);
    RaceBoss(2, 1);
    const std::int32_t before = data->Money();
    ASSERT_NE(Load(), nullptr);
    ASSERT_TRUE(Drive("idle")) << out.str();
    EXPECT_FALSE(Controller::Instance()->Won());
    // One win made, so Rewards[1] was at stake, and the loser gets a twentieth of it in whole
    // numbers. Unlike the mark on a ranked enemy, wins against a boss are not taken back by a
    // loss.
    EXPECT_EQ(data->Money() - before, boss.Rewards[1] / 20);
    EXPECT_EQ(boss.Wins, 1);
    // The boss panel is shown after a lost boss race too. Its message and title tell the two
    // results apart.
    EXPECT_TRUE(Shown("BossDefeated"));
    auto* message = world->FindIncludingInactive("BossMessage")->GetComponent<engine::Text>();
    EXPECT_EQ(message->text, WinScreen::kLostLine);
    // The loss is named, with the way forward, as after a ranked race.
    auto text = [this](const char* name) {
        return world->FindIncludingInactive(name)->GetComponent<engine::Text>()->text;
    };
    EXPECT_EQ(text("BossTitle"), "YOU LOST");
    EXPECT_EQ(text("BossAdvice"), "Boss 2 is still ahead: 1 of " +
                                      std::to_string(boss.WinsToDefeat) +
                                      " wins. Launch and shift in the green, upgrade in the "
                                      "workshop, then race again.");
    // One marker per win the boss needs, lit for the wins already made.
    engine::Transform* markers = world->FindIncludingInactive("WinMarkers")->transform();
    ASSERT_EQ(static_cast<int>(markers->Children().size()), boss.WinsToDefeat);
    for (std::size_t i = 0; i < markers->Children().size(); ++i) {
        engine::Transform* marker = markers->Children()[i];
        // With one win only marker 0 is lit. The lit image is the marker's first child, and the
        // marker itself stays in place.
        EXPECT_EQ(marker->GetChild(0)->gameObject()->GetComponent<engine::Image>()->enabled(),
                  static_cast<int>(i) < boss.Wins)
            << i;
    }
    // The roster: the boss of this race in colour and in reach, the rest
    // greyed with their marks (beaten, or out of reach), side by side.
    engine::Transform* roster = world->FindIncludingInactive("BossesHolder")->transform();
    const auto& bosses = data->ProgressData->chapterBosses[0];
    ASSERT_EQ(roster->Children().size(), bosses.size());
    float lastX = -1e9f;
    // Portraits are matched to bosses by index, so the roster has to keep the order of the
    // chapter's list.
    for (std::size_t i = 0; i < bosses.size(); ++i) {
        engine::GameObject* portrait = roster->Children()[i]->gameObject();
        const bool next = bosses[i].Ranking == 2;
        const engine::Color colour = portrait->GetComponent<engine::Image>()->color;
        EXPECT_EQ(colour == WinScreen::kRosterGrey, !next)
            << "boss " << bosses[i].Ranking << " greyed unless next";
        // The first child is the beaten mark and the second the out-of-reach mark. The boss of
        // this race, if not beaten, has neither, and any other has exactly one of them.
        EXPECT_EQ(portrait->transform()->GetChild(0)->gameObject()->activeSelf(),
                  bosses[i].Defeated)
            << "beaten mark of boss " << bosses[i].Ranking;
        EXPECT_EQ(portrait->transform()->GetChild(1)->gameObject()->activeSelf(),
                  !bosses[i].Defeated && !next)
            << "out-of-reach mark of boss " << bosses[i].Ranking;
        const float x = portrait->GetComponent<engine::RectTransform>()->anchoredPosition().x;
        // Starting from -1e9, each portrait must lie further right than the one before, so two in
        // the same place fail.
        EXPECT_GT(x, lastX) << "portraits side by side";
        lastX = x;
    }
}

// The career race before it leaves its type and rank in the data, and nothing here clears them.
// The training result must not be booked to that old opponent.
TEST_F(RaceSceneTest, TrainingBooksNothingAfterACareerRace) {
    RaceEnemy(24);
    ASSERT_NE(Load(), nullptr);
    ASSERT_TRUE(Drive("perfect")) << out.str();
    ASSERT_TRUE(Enemy(0, 24).Defeated);
    const std::int32_t money = data->Money();
    const std::int32_t tickets = ZK_PlayerData::Instance().MultiplayerTickets();
    Click("Menu");
    world->Frames(2, kFrame);

    Controller* race = Load("ZK_DesertTrack");
    ASSERT_NE(race, nullptr);
    ZK_Bot* bot = race->GhostManager()->botRacer.Get();
    ZK_DragCarController* opponent = bot->GetComponent<ZK_DragCarController>();
    EXPECT_FLOAT_EQ(bot->HorsePower, 150.0f);
    // The car holds its peak after the multiplier has been applied, so the bot's 150 has to be
    // multiplied before the two can be compared.
    EXPECT_FLOAT_EQ(opponent->basicMaxHorsePower(), 150.0f * opponent->Multiplayer);
    ASSERT_TRUE(Drive("idle")) << out.str();
    EXPECT_EQ(data->Money(), money);
    // In a ranked race a loss would take this mark away, so finding it still set shows that the
    // idle run was not booked.
    EXPECT_TRUE(Enemy(0, 24).Defeated);
    EXPECT_EQ(ZK_PlayerData::Instance().MultiplayerTickets(), tickets);
    // Which side wins does not matter here, only that a training race also ends with a result on
    // the screen.
    EXPECT_TRUE(Shown("YouLoose") || Shown("YouWon"));
}

TEST_F(RaceSceneTest, APrizeStopsTheMoneyAtItsLimit) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    RaceEnemy(25);
    // Leaves room for 100 while the prize is 6550, so a plain addition would overflow the 32-bit
    // sum.
    data->SetMoney(kMax - 100);
    ASSERT_NE(Load(), nullptr);
    // The result screen is still hidden on the line, so it has to be searched for among inactive
    // objects too.
    auto* screen = world->FindIncludingInactive("WinnerScreen")->GetComponent<WinScreen>();
    ASSERT_NE(screen, nullptr);
    // Books a win directly, without a drive. The money stops at the limit, and the enemy is still
    // marked as beaten.
    screen->SetSingleplayer(true);
    EXPECT_EQ(data->Money(), kMax);
    EXPECT_TRUE(Enemy(0, 25).Defeated);
}

TEST_F(RaceSceneTest, LeavingTheRaceClearsItsInstances) {
    RaceEnemy(25);
    ASSERT_NE(Load(), nullptr);
    // Checked as set first, since finding them null at the end would otherwise say nothing about
    // leaving the race.
    ASSERT_NE(ZK_GhostCarManager::Instance, nullptr);
    ASSERT_NE(DashboardController::Instance, nullptr);
    engine::SceneManager::LoadScene("ZK_Garage");
    world->Frames(2, kFrame);
    ASSERT_EQ(engine::SceneManager::ActiveSceneName(), "ZK_Garage");
    EXPECT_EQ(ZK_GhostCarManager::Instance, nullptr);
    EXPECT_EQ(DashboardController::Instance, nullptr);
    EXPECT_EQ(Controller::Instance(), nullptr);
}

// ---------------------------------------------------------------- faults mended

TEST_F(RaceSceneTest, NoOpponentMeansThePlayerWinsAndNothingIsBooked) {
    RaceEnemy(99);  // no such rank
    const std::int32_t before = data->Money();
    // Load cannot be used here, because it also waits for an opponent. This loop asks only for the
    // player's car on the line and gives it one second.
    engine::SceneManager::LoadScene(kCity);
    Controller* race = nullptr;
    for (int i = 0; i < 60 && !(race && race->State() == State::Line); ++i) {
        world->Frame(kFrame);
        race = Controller::Instance();
    }
    ASSERT_NE(race, nullptr);
    ASSERT_TRUE(Drive("perfect")) << out.str();
    EXPECT_TRUE(race->Won());
    // The win is shown to the player, but there is no enemy to mark and no prize to pay.
    EXPECT_EQ(data->Money(), before);
    EXPECT_TRUE(Shown("YouWon"));
}

TEST_F(RaceSceneTest, ARaceStartsUnfrozenWithAnyMenuCarId) {
    RaceEnemy(25);
    // Both are set after the boot and before the load: a time scale left at 0, as on a result
    // screen, and a menu car that is not in the data. The race has to put the first right and find
    // a car in spite of the second.
    engine::Time::SetTimeScale(0.0f);
    ZK_GameData::SetMenuCarId("NoSuchCar");
    Controller* race = Load();
    ASSERT_NE(race, nullptr);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_NE(race->Player(), nullptr);
}

TEST_F(RaceSceneTest, ControlsBeforeTheCarArrivesDoNothing) {
    RaceEnemy(25);
    engine::SceneManager::LoadScene(kCity);
    world->Frame(kFrame);
    ASSERT_EQ(Controller::Instance()->State(), State::Waiting);
    // Each click runs a frame of its own, so the four controls reach the scene one after another
    // while it comes up.
    for (const char* control : {"Gas", "GearUp", "GearDown", "Nitro"}) Click(control);
    ASSERT_NE(WaitForLine(), nullptr);
    // Had an early press been kept, the countdown would begin without the player touching the gas
    // again.
    EXPECT_FALSE(Controller::Instance()->inputDetected);
}

TEST_F(RaceSceneTest, ACarWithoutNitroShowsItsNitroUnavailableAndOneWithItReady) {
    RaceEnemy(25);
    ZK_CarTemplate* car = ZK_PlayerData::Instance().GetCarTemplate(ZK_GameData::MenuCarId());
    ASSERT_NE(car, nullptr);
    CarPart* nitro = car->FindPart(CarPart::PartType::Nitro);
    ASSERT_NE(nitro, nullptr);
    // Looked up anew at each use, because every load builds a new race screen and an old pointer
    // would lead into the one before.
    auto button = [this] {
        return world->FindIncludingInactive("Nitro")->GetComponent<engine::Button>();
    };
    auto gauge = [this] {
        return world->FindIncludingInactive("nitroFill")->GetComponent<engine::Image>();
    };
    struct Case {
        int level;
        bool available;
    } cases[] = {{-1, false}, {0, true}};
    // Level -1 stands for a part the car does not have, and 0 is already its first usable level.
    for (const Case& c : cases) {
        nitro->upgradeLevel = c.level;
        // The stats are worked out from the parts, so they must be brought up to date before the
        // scene builds the car from them.
        car->UpdateCarStats();
        ASSERT_NE(Load(), nullptr) << c.level;
        world->Frames(2, kFrame);
        EXPECT_EQ(Shown("NoNitroHint"), !c.available) << c.level;
        EXPECT_EQ(button()->interactable(), c.available) << c.level;
        if (!c.available) {
            EXPECT_FLOAT_EQ(gauge()->fillAmount(), 0.0f);
        }
        Click("Restart");
        world->Frames(2, kFrame);
    }
}

TEST_F(RaceSceneTest, NitroPitchRisesFromItsStartToItsTopIn3Point2Seconds) {
    EXPECT_NEAR(Controller::NitroPitch(0.0f), 1.14f, 1e-5f);
    EXPECT_NEAR(Controller::NitroPitch(3.2f), 2.5f, 1e-5f);
    // Past 3.2 s the pitch is held at 2.5, so a long burn does not climb any further.
    EXPECT_NEAR(Controller::NitroPitch(10.0f), 2.5f, 1e-5f);
}

TEST_F(RaceSceneTest, TheNitroSoundIsPitchedEveryFrameItPlays) {
    RaceEnemy(25);
    Controller* race = Load();
    ASSERT_NE(race, nullptr);
    ASSERT_NE(race->nitroSound, nullptr);
    race->EnableNitroSound();
    // Starts below any pitch the sound can have, so the first comparison passes and the later ones
    // demand a rise in every frame.
    float last = 0.0f;
    for (int i = 1; i <= 4; ++i) {
        world->Frame(kFrame);
        // The time must grow by one frame per frame. Four frames are about 0.07 s, far from the
        // 3.2 s where the pitch would stop rising.
        EXPECT_NEAR(race->nitroTime, i * kFrame, 1e-4);
        EXPECT_FLOAT_EQ(race->nitroSound->pitch, Controller::NitroPitch(race->nitroTime));
        EXPECT_GT(race->nitroSound->pitch, last);
        last = race->nitroSound->pitch;
    }
    race->DisableNitroSound();
    world->Frame(kFrame);
    // Once switched off, the pitch is no longer written and keeps the value of the last frame that
    // played.
    EXPECT_FLOAT_EQ(race->nitroSound->pitch, last);
}

// The rule works on plain numbers and needs no scene, so this test does without the fixture. The
// lower time wins. In the last row the opponent's 0 would beat 30 by time alone, and only the flag
// that it did not finish gives the player the race.
TEST(RaceRule, ATieIsNoWinAndAnOpponentThatNeverArrivedLoses) {
    const struct {
        float player, opponent;
        bool opponentFinished, wins;
    } cases[] = {
        {12.0f, 12.5f, true, true},
        {12.5f, 12.0f, true, false},
        {12.0f, 12.0f, true, false},
        {30.0f, 0.0f, false, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Controller::PlayerWins(c.player, c.opponent, c.opponentFinished), c.wins)
            << c.player << " against " << c.opponent;
    }
}

}  // namespace
