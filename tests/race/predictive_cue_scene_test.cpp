// The dashboard's predictive shift cue and the launch bar in the race scene
// as the game builds it: the cue fills and sounds in every gear a player
// shifts out of, stays away when switched off, and the bar under the
// countdown runs out as the cars move.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "content/game_content.h"
#include "data/data_manager.h"
#include "data/game_data.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/ui/input.h"
#include "engine/ui/rect_transform.h"
#include "harness/headless_game.h"
#include "presentation/launch_countdown_bar.h"
#include "presentation/predictive_shift_cue.h"
#include "race/drivetrain/drag_car_controller.h"
#include "race/flow/game_play_controller.h"
#include "race/flow/ghost_car_manager.h"

namespace {

using Controller = ZK_GamePlayController;
// Both scene files step at 60 frames a second, so the 120 frames that Load allows are two seconds
// of game time.
constexpr double kFrame = 1.0 / 60.0;

class PredictiveCueSceneTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        engine::Log::SetEchoLevel(engine::LogLevel::Error);
        content::RegisterGameContent();
    }
    // The fixture is new for each test, and so is the game in it. The world pointer is taken from
    // that game, so it has to be set after emplace and is good only as long as the game lives.
    void SetUp() override {
        game.emplace("predictive-cue-" +
                     std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        world = &game->world();
        game->Boot();
    }

    // Steps the scene until the player's car is on the line and the opponent exists, which come
    // about over several frames. Gives null after two seconds, so callers assert on it before
    // using the race.
    Controller* Load() {
        engine::SceneManager::LoadScene("ZK_City_Night");
        for (int i = 0; i < 120; ++i) {
            world->Frame(kFrame);
            Controller* race = Controller::Instance();
            if (race && race->State() == Controller::RaceState::Line && race->GhostManager() &&
                race->GhostManager()->botRacer) {
                return race;
            }
        }
        return nullptr;
    }
    engine::Vector2 Centre(const char* name) {
        engine::GameObject* o = world->FindIncludingInactive(name);
        return o->GetComponent<engine::RectTransform>()->ScreenRect().center();
    }
    // Gives null when no object has the name. It also finds hidden objects, which lets the second
    // test tell a cue that is switched off from one that was not built.
    template <class T>
    T* Find(const char* name) {
        engine::GameObject* o = world->FindIncludingInactive(name);
        return o ? o->GetComponent<T>() : nullptr;
    }

    std::optional<harness::HeadlessGame> game;
    engine::World* world = nullptr;
};

TEST_F(PredictiveCueSceneTest, FillsAndSoundsBeforeEveryShiftAndTheBarRunsOutAtTheLaunch) {
    Controller* race = Load();
    ASSERT_NE(race, nullptr);
    auto* cue = Find<PredictiveShiftCue>("PredictiveCue");
    auto* bar = Find<LaunchCountdownBar>("LaunchBar");
    ASSERT_NE(cue, nullptr);
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(cue->gameObject()->activeInHierarchy());

    const engine::Vector2 gas = Centre("Gas"), up = Centre("GearUp");
    engine::Input::QueuePointerDown(gas.x, gas.y);
    ZK_DragCarController* car = race->Player();
    ASSERT_NE(car, nullptr);
    // Starts at a full bar, so the first reading may be anything up to 1. From then on a single
    // rise turns barFell false for the rest of the run.
    float lastShown = 1.0f;
    bool barFell = true;
    while (!car->IsLaunched()) {
        world->Frame(kFrame);
        // Read only while the bar is shown, so lastShown ends as the last value a player saw and
        // not one from a hidden bar.
        if (bar->gameObject()->activeInHierarchy()) {
            barFell = barFell && bar->Remaining() <= lastShown;
            lastShown = bar->Remaining();
        }
        // A player keeps the revs in the window.
        if (car->CurrnetRPM() > 5000.0f)
            engine::Input::QueuePointerUp(gas.x, gas.y);
        else
            engine::Input::QueuePointerDown(gas.x, gas.y);
    }
    EXPECT_TRUE(barFell);
    EXPECT_LT(lastShown, 0.05f) << "the bar runs out as the cars move";

    // Up to fourth gear: in each gear, the cue fills and tones before the shift.
    for (int gear = 1; gear <= 3; ++gear) {
        // Filling and sounding need not fall in the same frame, so each flag stays set once it has
        // been seen.
        bool filled = false, toned = false;
        // Runs the gear out to 6450 rpm, or for ten seconds at most.
        for (int i = 0; i < 600 && car->CurrnetRPM() < 6450.0f; ++i) {
            world->Frame(kFrame);
            filled = filled || cue->Gauge().Fill() >= 1.0f;
            toned = toned || (cue->cueTone && cue->cueTone->isPlaying());
        }
        EXPECT_TRUE(filled) << "gear " << gear;
        EXPECT_TRUE(toned) << "gear " << gear;
        // Press and release are queued together as one tap. The loop below then gives the car up
        // to six frames to take the shift.
        engine::Input::QueuePointerDown(up.x, up.y);
        engine::Input::QueuePointerUp(up.x, up.y);
        for (int i = 0; i < 6 && car->CurrentGear() == gear; ++i) world->Frame(kFrame);
        EXPECT_EQ(car->CurrentGear(), gear + 1);
        world->RunFor(0.05, kFrame);  // the cue reads the car a step after it shifted
        EXPECT_LT(cue->Gauge().Fill(), 1.0f) << "a shift starts it over";
    }
}

TEST_F(PredictiveCueSceneTest, SwitchedOffItIsNotShown) {
    // Set after the boot and before the load, so the scene comes up with the cue already switched
    // off.
    ZK_GameData::SetIsShiftCueOn(false);
    ASSERT_NE(Load(), nullptr);
    auto* cue = Find<PredictiveShiftCue>("PredictiveCue");
    ASSERT_NE(cue, nullptr);
    EXPECT_FALSE(cue->gameObject()->activeInHierarchy());
}

}  // namespace
