#pragma once
// A race scene as the game loads it, headless, on a data folder of its own,
// for tests that watch whole races: load the scene against a ranked enemy,
// wait for the cars on the line, drive it through with a scripted player.

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

#include "content/game_content.h"
#include "data/data_manager.h"
#include "engine/automation/script_driver.h"
#include "engine/core/engine.h"
#include "harness/headless_game.h"
#include "launcher/race_commands.h"
#include "race/flow/game_play_controller.h"
#include "race/flow/ghost_car_manager.h"

class RaceSceneFixture : public ::testing::Test {
  protected:
    using Controller = ZK_GamePlayController;
    using State = Controller::RaceState;
    static constexpr double kFrame = 1.0 / 60.0;

    static void SetUpTestSuite() {
        engine::Log::SetEchoLevel(engine::LogLevel::Error);
        content::RegisterGameContent();
        launcher::RegisterRaceCommands();
    }

    void SetUp() override {
        game.emplace("race-watch-" +
                     std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        world = &game->world();
        data = game->Boot();
        driver.emplace(*world, out);
    }
    void TearDown() override {
        driver.reset();
        game.reset();
    }

    // Loads the scene against chapter 0's enemy of this ranking and runs
    // until both cars stand on the line.
    Controller* LoadToLine(const char* scene, int ranking) {
        data->raceType = DataManager::RaceType::Enemy;
        data->currentChapter = 0;
        data->currentRanking = ranking;
        engine::SceneManager::LoadScene(scene);
        for (int i = 0; i < 120; ++i) {
            world->Frame(kFrame);
            Controller* race = Controller::Instance();
            if (race && race->State() == State::Line && race->GhostManager() &&
                race->GhostManager()->botRacer) {
                return race;
            }
        }
        ADD_FAILURE() << "no cars on the line in " << scene;
        return nullptr;
    }

    // The scripted player from the first gas press to the result screen.
    bool Drive(const std::string& strategy) { return driver->RunLine("drive " + strategy); }

    std::optional<harness::HeadlessGame> game;
    engine::World* world = nullptr;
    std::ostringstream out;
    std::optional<engine::ScriptDriver> driver;
    DataManager* data = nullptr;
};
