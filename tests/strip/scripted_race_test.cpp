// Races driven through the script driver in the real race scene: the odds
// line's promise (for the race the player has chosen, the simulated outcome
// is the outcome of that race driven with the same strategy, for opponents
// of many cars and powers, some beatable and some not), and what the
// recorder keeps of a run.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <sstream>

#include "content/game_content.h"
#include "data/data_manager.h"
#include "data/game_data.h"
#include "engine/automation/script_driver.h"
#include "engine/core/engine.h"
#include "harness/headless_game.h"
#include "launcher/race_commands.h"
#include "race/assembly/car_factory.h"
#include "race/drivetrain/drag_car_controller.h"
#include "race/flow/game_play_controller.h"
#include "strip/odds.h"
#include "strip/race_recorder.h"
#include "strip/records.h"
#include "strip/screens.h"

namespace strip {
namespace {

class ScriptedRaceTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        engine::Log::SetEchoLevel(engine::LogLevel::Error);
        content::RegisterGameContent();
        launcher::RegisterRaceCommands();
        Install();
    }

    void SetUp() override {
        game_.emplace("shiftpoint-odds-" + std::to_string(std::random_device{}()));
        world_ = &game_->world();
        data_ = game_->Boot();
    }

    void TearDown() override { game_.reset(); }

    // The race panel's choice: chapter 1's bottom enemy, in this car and power.
    void Choose(const std::string& car, float horsePower) {
        data_->raceType = DataManager::RaceType::Enemy;
        data_->currentChapter = 0;
        data_->currentRanking = 25;
        ProgressData::Enemy* enemy = data_->ProgressData->FindEnemyByRanking(0, 25);
        ASSERT_NE(enemy, nullptr);
        enemy->CarName = car;
        enemy->HorsePower = horsePower;
        enemy->Defeated = false;
    }

    std::optional<bool> Drive(const std::string& strategy = "perfect") {
        std::ostringstream out;
        engine::ScriptDriver driver(*world_, out);
        if (!driver.RunLine("load-scene ZK_City_Night") ||
            !driver.RunLine("wait-scene ZK_City_Night"))
            return std::nullopt;
        out.str("");
        if (!driver.RunLine("drive " + strategy)) return std::nullopt;
        return nlohmann::json::parse(out.str()).value("won", false);
    }

    std::optional<harness::HeadlessGame> game_;
    engine::World* world_ = nullptr;
    DataManager* data_ = nullptr;
};

TEST_F(ScriptedRaceTest, TheOddsOfPerfectDrivingAreTheRaceDrivenPerfectly) {
    const char* cars[] = {"Tier1_Car1_Color1", "Tier1_Car2_Color1", "Tier1_Car3_Color1",
                          "Tier1_Car4_Color1", "Tier1_Car5_Color1"};
    int agree = 0, wins = 0, runs = 0;
    for (int i = 0; i < 100; ++i) {
        // Around the stock car's own power, so both outcomes come up.
        const float power = 200.0f + 2.0f * static_cast<float>(i);
        const std::string car = cars[i % 5];
        Choose(car, power);
        OddsSimulation sim;
        sim.Begin(ZK_GameData::MenuCarId(), {driving::Strategy::Perfect(false)});
        const std::vector<OddsOutcome> odds = sim.RunAll();
        ASSERT_EQ(odds.size(), 1u);
        Choose(car, power);
        const std::optional<bool> won = Drive();
        ASSERT_TRUE(won) << "the driven race failed for " << car << " at " << power;
        ++runs;
        wins += *won;
        if (odds[0].Wins() == *won) {
            ++agree;
        } else {
            ADD_FAILURE() << car << " at " << power << ": odds say "
                          << (odds[0].Wins() ? "win" : "lose") << " by "
                          << odds[0].Margin().value_or(0.0f) << " s";
        }
    }
    EXPECT_GE(agree, 95) << "of " << runs;
    EXPECT_GT(wins, 10) << "too few races won to tell";
    EXPECT_LT(wins, 90) << "too few races lost to tell";
}

TEST_F(ScriptedRaceTest, TheGameNeverSeesTheSimulatedRaces) {
    Choose("Tier1_Car1_Color1", 240.0f);
    int heard = 0;
    const engine::EventToken loaded =
        ZK_CarFactory::CarLoadedAction.Subscribe([&heard](engine::GameObject*) { ++heard; });
    const engine::EventToken launched =
        ZK_GamePlayController::OnCarLaunched.Subscribe([&heard] { ++heard; });
    const std::size_t objects = world_->AllObjects().size();
    OddsSimulation sim;
    // Every strategy shifts and the +nitro ones fire it, all graded.
    sim.Begin(ZK_GameData::MenuCarId(),
              {driving::Strategy::Perfect(true), driving::Strategy::Average(true)});
    while (!sim.Done()) {
        sim.Work(std::chrono::microseconds(500));
        // Between slices the game's world is the one its code reaches.
        ASSERT_EQ(&engine::World::Current(), &*world_);
    }
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(world_->AllObjects().size(), objects) << "no simulated object in the game's world";
    EXPECT_EQ(ZK_GamePlayController::_instance, nullptr);
    ASSERT_EQ(sim.Outcomes().size(), 2u);
    EXPECT_TRUE(sim.Outcomes()[0].playerFinished);
    // The events still reach the game's own listeners afterwards.
    ZK_GamePlayController::OnCarLaunched.Raise();
    EXPECT_EQ(heard, 1);
    ZK_CarFactory::CarLoadedAction.Unsubscribe(loaded);
    ZK_GamePlayController::OnCarLaunched.Unsubscribe(launched);
}

TEST_F(ScriptedRaceTest, TheRecorderKeepsTheLaunchAndEveryShiftWithItsVerdict) {
    struct Case {
        const char* strategy;
        Grade launch;
        Grade shift;
    };
    // Perfect: launch and shifts in the window; average: the held gas
    // launches late and every shift goes early.
    for (const Case& c : {Case{"perfect", Grade::Perfect, Grade::Perfect},
                          Case{"average", Grade::Late, Grade::Early}}) {
        Choose("Tier1_Car1_Color1", 200.0f);
        ASSERT_TRUE(Drive(c.strategy)) << c.strategy;
        engine::World::Scope scope(*world_);
        RaceRecorder* recorder = RaceRecorder::InScene();
        ASSERT_NE(recorder, nullptr);
        const RunRecord& run = recorder->PlayerRun();
        EXPECT_EQ(run.launchGrade, c.launch) << c.strategy;
        ASSERT_GE(run.shiftCount, 3) << c.strategy;
        float last = 0.0f;
        for (int i = 0; i < run.shiftCount; ++i) {
            const ShiftMark& m = run.shifts[static_cast<std::size_t>(i)];
            EXPECT_EQ(m.toGear, i + 2) << c.strategy;
            EXPECT_GT(m.t, last) << c.strategy;
            last = m.t;
            // The shift into the top gear gets no verdict.
            const bool top = i == run.shiftCount - 1 && m.toGear >= 4;
            if (!top) {
                EXPECT_EQ(m.grade, c.shift) << c.strategy << " shift " << i;
            }
        }
        EXPECT_LT(run.nitroAt, 0.0f) << "no nitro on a stock car";
        // Time and travel only go forward, and the slip is the race's.
        for (int i = 1; i < run.sampleCount; ++i) {
            ASSERT_GT(run.samples[static_cast<std::size_t>(i)].t,
                      run.samples[static_cast<std::size_t>(i - 1)].t);
            ASSERT_GE(run.samples[static_cast<std::size_t>(i)].distance,
                      run.samples[static_cast<std::size_t>(i - 1)].distance - 1e-4f);
        }
        ASSERT_TRUE(recorder->Slip());
        EXPECT_TRUE(recorder->Slip()->player.quarterMile);
        EXPECT_GT(recorder->OpponentRun().sampleCount, 0);
    }
}

TEST_F(ScriptedRaceTest, TheRecorderBooksTheRunOnceWithoutTheSlipPanel) {
    Choose("Tier1_Car1_Color1", 200.0f);
    std::ostringstream out;
    engine::ScriptDriver driver(*world_, out);
    ASSERT_TRUE(driver.RunLine("load-scene ZK_City_Night"));
    ASSERT_TRUE(driver.RunLine("wait-scene ZK_City_Night"));
    const std::size_t before = RecordsBook::Instance().History().size();
    {
        engine::World::Scope scope(*world_);
        // The panel only shows the booking: without it the run is booked all the same.
        for (SlipPanel* panel : engine::FindObjectsOfType<SlipPanel>(true))
            engine::DestroyImmediate(panel->gameObject());
    }
    out.str("");
    ASSERT_TRUE(driver.RunLine("drive perfect"));
    const bool won = nlohmann::json::parse(out.str()).value("won", false);
    world_->Frames(5, harness::HeadlessGame::kFrame);
    engine::World::Scope scope(*world_);
    RaceRecorder* recorder = RaceRecorder::InScene();
    ASSERT_NE(recorder, nullptr);
    ASSERT_TRUE(recorder->Booked());
    const std::deque<RunEntry>& history = RecordsBook::Instance().History();
    ASSERT_EQ(history.size(), before + 1);
    const RunEntry& run = history.back();
    EXPECT_EQ(run.car, ZK_GameData::MenuCarId());
    EXPECT_EQ(run.track, "ZK_City_Night");
    EXPECT_EQ(run.won, won);
    ASSERT_TRUE(recorder->Slip());
    EXPECT_EQ(run.slip.quarterMile, recorder->Slip()->player.quarterMile);
}

}  // namespace
}  // namespace strip
