// Test and tune: the christmas tree's timing in physics steps, the
// reaction from the green, a red light kept as a foul, the practice
// history in records.json, and a practice run on the desert strip that
// changes nothing in the career.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <sstream>

#include "content/game_content.h"
#include "data/data_manager.h"
#include "data/player_data.h"
#include "engine/automation/script_driver.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/io/storage_status.h"
#include "engine/io/text_file.h"
#include "harness/headless_game.h"
#include "launcher/race_commands.h"
#include "race/drivetrain/drag_car_controller.h"
#include "race/flow/game_play_controller.h"
#include "strip/practice_run.h"
#include "strip/practice_strip.h"
#include "strip/records.h"
#include "strip/screens.h"

namespace strip {
namespace {

using Tree = PracticeTree;

// Both stage lamps follow one flag, so the expected lamps in the table below cannot have the car
// pre-staged without being staged.
TreeLamps Lit(bool staged, std::array<bool, 3> amber, bool green, bool red) {
    TreeLamps l;
    l.preStage = staged;
    l.stage = staged;
    l.amber = amber;
    l.green = green;
    l.red = red;
    return l;
}

// The table checks the step on both sides of a change, because an off-by-one shows only there.
// With 50 steps of staging, Sportsman goes green at 50 + 3 * 25 = 125 and Pro at 50 + 20 = 70.
TEST(PracticeTree, LampsFollowTheTreeStepByStep) {
    constexpr std::array<bool, 3> none{}, first{true, false, false}, second{false, true, false},
        third{false, false, true}, all{true, true, true};
    struct Case {
        Tree tree;
        int step;
        // Empty while the car is still on the line. A leave later than the asked step has not
        // happened yet: Pro at step 59 with a leave at 60 still shows the stage lamps and all
        // three ambers, and at step 60 it shows the red alone.
        std::optional<int> leftAt;
        TreeLamps lamps;
    };
    const Case cases[] = {
        // Staged, waiting for the first amber.
        {Tree::Sportsman, 0, {}, Lit(true, none, false, false)},
        {Tree::Sportsman, 49, {}, Lit(true, none, false, false)},
        // One amber after another, half a second (25 steps) apart.
        {Tree::Sportsman, 50, {}, Lit(true, first, false, false)},
        {Tree::Sportsman, 74, {}, Lit(true, first, false, false)},
        {Tree::Sportsman, 75, {}, Lit(true, second, false, false)},
        {Tree::Sportsman, 100, {}, Lit(true, third, false, false)},
        {Tree::Sportsman, 124, {}, Lit(true, third, false, false)},
        {Tree::Sportsman, 125, {}, Lit(true, none, true, false)},
        {Tree::Sportsman, 400, {}, Lit(true, none, true, false)},
        // All ambers at once, the green 0.4 s (20 steps) later.
        {Tree::Pro, 49, {}, Lit(true, none, false, false)},
        {Tree::Pro, 50, {}, Lit(true, all, false, false)},
        {Tree::Pro, 69, {}, Lit(true, all, false, false)},
        {Tree::Pro, 70, {}, Lit(true, none, true, false)},
        // Gone: the stage lamps go out; gone before the green, the red alone.
        {Tree::Pro, 60, 60, Lit(false, none, false, true)},
        {Tree::Pro, 59, 60, Lit(true, all, false, false)},
        {Tree::Sportsman, 124, 124, Lit(false, none, false, true)},
        {Tree::Sportsman, 126, 126, Lit(false, none, true, false)},
        {Tree::Pro, 70, 70, Lit(false, none, true, false)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TreeTiming::Lamps(c.tree, c.step, c.leftAt), c.lamps)
            << TreeName(c.tree) << " at step " << c.step;
    }
    // The table above counts in steps, so a changed physics rate would pass it while altering the
    // tree in real time. Here the steps from first amber to green are turned into seconds: 75 *
    // 0.02 = 1.5 for Sportsman and 20 * 0.02 = 0.4 for Pro.
    const float step = engine::Time::kFixedDeltaTime;
    EXPECT_FLOAT_EQ((TreeTiming::GreenStep(Tree::Sportsman) - TreeTiming::kStagingSteps) * step,
                    1.5f);
    EXPECT_FLOAT_EQ((TreeTiming::GreenStep(Tree::Pro) - TreeTiming::kStagingSteps) * step, 0.4f);
}

TEST(PracticeTree, TheReactionIsFromTheGreenToTheThousandth) {
    struct Case {
        Tree tree;
        int leftAt;
        float reaction;
        bool foul;
    };
    // Leaves are given as offsets from the green, so this table tests the reaction alone and does
    // not depend on how long staging takes.
    const int proGreen = TreeTiming::GreenStep(Tree::Pro);
    const int sportsmanGreen = TreeTiming::GreenStep(Tree::Sportsman);
    // A reaction is the leave step minus the green step, times 0.02 s: 17 steps late is 0.340 and
    // 5 steps early is -0.100. Leaving on the green step itself gives 0 and is no foul; one step
    // earlier is.
    const Case cases[] = {
        {Tree::Pro, proGreen + 1, 0.020f, false},
        {Tree::Pro, proGreen, 0.0f, false},
        {Tree::Pro, proGreen - 1, -0.020f, true},
        {Tree::Pro, proGreen - 5, -0.100f, true},
        {Tree::Pro, proGreen + 17, 0.340f, false},
        {Tree::Sportsman, sportsmanGreen + 25, 0.5f, false},
        {Tree::Sportsman, sportsmanGreen - 1, -0.020f, true},
    };
    for (const Case& c : cases) {
        // Exactly the figure the slip prints, not a float near it.
        EXPECT_EQ(TreeTiming::Reaction(c.tree, c.leftAt), ToMilliseconds(c.reaction))
            << TreeName(c.tree) << " left at " << c.leftAt;
        EXPECT_EQ(TreeTiming::Foul(c.tree, c.leftAt), c.foul)
            << TreeName(c.tree) << " left at " << c.leftAt;
    }
}

TEST(PracticeRunFile, ARunReadsBackAsWrittenAndAnAlienOneIsRefused) {
    PracticeRun run;
    run.car = "Eclipse";
    run.tree = Tree::Pro;
    run.distance = PracticeDistance::Eighth;
    run.reaction = 0.020f;
    run.slip.ran = true;
    run.slip.reaction = 0.020f;
    run.slip.eighthMile = 8.123f;
    PracticeRun back;
    // The run goes through dumped text and a fresh parse, as it would through a file, so the exact
    // float comparisons below also cover how numbers are printed and read.
    ASSERT_TRUE(PracticeRunFromJson(nlohmann::json::parse(ToJson(run).dump()), back));
    EXPECT_EQ(back.car, "Eclipse");
    EXPECT_EQ(back.tree, Tree::Pro);
    EXPECT_EQ(back.distance, PracticeDistance::Eighth);
    EXPECT_EQ(back.reaction, 0.020f);
    EXPECT_FALSE(back.foul);
    EXPECT_EQ(back.slip.eighthMile, 8.123f);
    // The run never had a quarter mile time, and it must come back empty instead of as zero, which
    // would read as a time.
    EXPECT_FALSE(back.slip.quarterMile);

    const nlohmann::json good = ToJson(run);
    // These cover an unknown name, a wrong type, a null, and an array where an object belongs. The
    // 1e9 reaction is a proper number and is still refused, so the reader has to check the range
    // as well as the type.
    const std::pair<const char*, nlohmann::json> edits[] = {
        {"tree", "christmas"},
        {"distance", "mile"},
        {"reaction", "fast"},
        {"reaction", 1e9},
        {"foul", 1},
        {"car", nullptr},
        {"slip", nlohmann::json::array()},
    };
    for (const auto& [field, value] : edits) {
        // Starting from the good run again leaves the one edited field as the sole reason for a
        // refusal. The same field is then erased, since a missing field must be refused too and
        // not filled with a default.
        nlohmann::json edited = good;
        edited[field] = value;
        EXPECT_FALSE(PracticeRunFromJson(edited, back)) << field << " = " << value.dump();
        edited.erase(field);
        EXPECT_FALSE(PracticeRunFromJson(edited, back)) << field << " missing";
    }
}

class PracticeRecordsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Storage notices belong to the process and not to a book, so they are cleared before and
        // after a test to keep one test's trouble out of the next.
        engine::StorageStatus::Reset();
        dir_ = std::filesystem::temp_directory_path() /
               ("shiftpoint-practice-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir_);
        // This names the file without creating it, so a test that writes nothing first opens its
        // book on a missing file.
        path_ = (dir_ / RecordsBook::kFileName).string();
    }
    void TearDown() override {
        std::filesystem::remove_all(dir_);
        engine::StorageStatus::Reset();
    }
    // The foul flag is taken as given and not worked out from the reaction, so callers must pass a
    // pair that agrees. The 14.5 quarter mile is there so that a practice run wrongly treated as a
    // race would show up as a best.
    static PracticeRun Run(float reaction, bool foul) {
        PracticeRun run;
        run.car = "Eclipse";
        run.tree = Tree::Pro;
        run.reaction = reaction;
        run.foul = foul;
        run.slip.ran = true;
        run.slip.quarterMile = 14.5f;
        return run;
    }

    engine::World world_;
    std::filesystem::path dir_;
    std::string path_;
};

TEST_F(PracticeRecordsTest, PracticeRunsAreKeptBesideTheRecordsAndAreNoBests) {
    {
        // The inner scope ends this book before the next one opens the same path, so the checks
        // below see what reached the disk and not what was held in memory.
        RecordsBook book(path_);
        RunEntry race{"Eclipse", "ZK_City_Night", true, {}, {}};
        race.slip.ran = true;
        book.Book(race);
        book.BookPractice(Run(-0.1f, true));
        book.BookPractice(Run(0.02f, false));
    }
    RecordsBook again(path_);
    ASSERT_EQ(again.Practice().size(), 2u);
    EXPECT_TRUE(again.Practice()[0].foul) << "the red light is kept";
    // Runs are kept in booking order, oldest first, so the foul booked first is at index 0.
    EXPECT_EQ(again.Practice()[0].reaction, -0.100f);
    EXPECT_EQ(again.Practice()[1].reaction, 0.020f);
    EXPECT_EQ(again.History().size(), 1u) << "the race history is the races'";
    EXPECT_EQ(again.Best("Eclipse", "ZK_DesertTrack"), nullptr);
    EXPECT_TRUE(again.Writable());
}

TEST_F(PracticeRecordsTest, TheNewestFiftyAreKept) {
    RecordsBook book(path_);
    // The reactions run from 0.000 to 0.059, one thousandth apart, so each value tells which
    // booking it was. Sixty runs into fifty places drop the first ten, which leaves 0.010 at the
    // front and 0.059 at the back.
    for (int i = 0; i < 60; ++i) book.BookPractice(Run(0.001f * static_cast<float>(i), false));
    RecordsBook again(path_);
    ASSERT_EQ(again.Practice().size(), RecordsBook::kHistoryLength);
    // The stored value began as a product, 0.001f * 10, which need not be the same float as
    // 0.010f. Rounding the expected figure to the thousandth as well allows an exact comparison.
    EXPECT_EQ(again.Practice().front().reaction, ToMilliseconds(0.010f));
    EXPECT_EQ(again.Practice().back().reaction, ToMilliseconds(0.059f));
}

TEST_F(PracticeRecordsTest, DamagedPracticeRunsCostOnlyThemselvesAndAreKeptAside) {
    const std::string good = ToJson(Run(0.02f, false)).dump();
    struct Case {
        std::string text;
        std::size_t kept;
        bool damaged;
    };
    // A missing practice list is normal and leaves no copy aside. In the second text the bad entry
    // sits between two good ones, so reading has to go on past it to keep 2. In the third the list
    // itself has the wrong type, so nothing is kept and the file counts as damaged.
    const Case cases[] = {
        // A file from before the practice strip.
        {R"({"bests": [], "history": []})", 0, false},
        {R"({"bests": [], "history": [], "practice": [)" + good + R"(, {"tree": 3}, )" + good +
             "]}",
         2, true},
        {R"({"bests": [], "history": [], "practice": {}})", 0, true},
    };
    for (const Case& c : cases) {
        // The unnamed stream is destroyed at the end of the statement, so the text is flushed and
        // the file closed before the book opens it.
        std::ofstream(path_) << c.text;
        engine::StorageStatus::Reset();
        {
            RecordsBook book(path_);
            EXPECT_EQ(book.Practice().size(), c.kept) << c.text;
            EXPECT_EQ(std::filesystem::exists(path_ + ".corrupt"), c.damaged) << c.text;
            // Booking one more run makes the book save, and the reopened book must hold the
            // surviving runs plus this one: 3 for the second text.
            book.BookPractice(Run(0.5f, false));
        }
        RecordsBook again(path_);
        EXPECT_EQ(again.Practice().size(), c.kept + 1) << "saved whole again: " << c.text;
        // Without this, the copy from the second text would still be there for the third and
        // satisfy its check by itself. Removing a file that does not exist is no error, so the
        // undamaged case passes through as well.
        std::filesystem::remove(path_ + ".corrupt");
    }
}

// A practice on the desert strip through the script driver, as a player's
// hand would do it.
class PracticeRaceTest : public ::testing::Test {
  protected:
    // Runs once for the suite, before a game is booted, because the content and the commands are
    // registered for the process and not for one game.
    static void SetUpTestSuite() {
        engine::Log::SetEchoLevel(engine::LogLevel::Error);
        content::RegisterGameContent();
        launcher::RegisterRaceCommands();
        Install();
    }
    void SetUp() override {
        game_.emplace("shiftpoint-practice-race-" + std::to_string(std::random_device{}()));
        data_ = game_->Boot();
    }
    void TearDown() override {
        // An armed practice is not held by the game object, so it is disarmed here; otherwise one
        // test's `tune start` could carry over into the next test's game.
        DisarmPractice();
        game_.reset();
    }

    // The line must succeed and print exactly one JSON document, since any other output makes the
    // parse throw and fails the test. A new driver is made per line, so what carries over from one
    // line to the next lives in the world.
    nlohmann::json Run(const std::string& line) {
        std::ostringstream out;
        engine::ScriptDriver driver(game_->world(), out);
        EXPECT_TRUE(driver.RunLine(line)) << line << ": " << out.str();
        return nlohmann::json::parse(out.str());
    }

    // Optional so that SetUp and TearDown decide when the game begins and ends. The data pointer
    // below comes from its boot and is of no use after the reset.
    std::optional<harness::HeadlessGame> game_;
    DataManager* data_ = nullptr;
};

TEST_F(PracticeRaceTest, ARedLightAndAQuickLeaveAreKeptAndNothingElseChanges) {
    const std::int32_t money = data_->Money();
    const std::int32_t tickets = ZK_PlayerData::Instance().MultiplayerTickets();
    // The tree and distance are set once, ahead of the loop, and must hold for all three starts;
    // the booked slip is checked for an eighth mile each time.
    Run("tune tree pro");
    Run("tune distance eighth");
    struct Case {
        const char* leave;
        float reaction;
        bool foul;
    };
    // On the red, with the green to the step, and a quick leave after it.
    const Case cases[] = {{"-0.1", -0.100f, true}, {"0", 0.0f, false}, {"0.020", 0.020f, false}};
    for (const Case& c : cases) {
        Run("tune start");
        Run("wait-scene ZK_DesertTrack");
        // Looked up again in each pass, after the wait, because `tune start` leads into the race
        // scene anew.
        ZK_GamePlayController* race = ZK_GamePlayController::Instance();
        ASSERT_NE(race, nullptr);
        const nlohmann::json left = Run(std::string("tune leave ") + c.leave)["strip"];
        EXPECT_EQ(left["foul"], c.foul) << c.leave;
        EXPECT_EQ(left["lamps"]["red"], c.foul) << c.leave;
        EXPECT_EQ(left["lamps"]["green"], !c.foul) << c.leave;
        EXPECT_FALSE(left["lamps"]["stage"]) << "the car has left the stage beam";
        EXPECT_EQ(race->State(), ZK_GamePlayController::RaceState::Racing)
            << "the tree, not the countdown, starts the race";
        const nlohmann::json raced = Run("drive perfect");
        EXPECT_TRUE(raced["opponent"].is_null()) << "nobody races the player";
        Run("frames 5");
        const nlohmann::json booked = Run("tune")["strip"]["booked"];
        ASSERT_TRUE(booked.is_object()) << c.leave;
        EXPECT_EQ(booked["reaction"].get<float>(), c.reaction);
        EXPECT_EQ(booked["foul"], c.foul);
        EXPECT_TRUE(booked["slip"]["eighth"].is_number());
        EXPECT_TRUE(booked["slip"]["quarter"].is_null()) << "an eighth mile run";
    }
    // Kept on disk, read back as a new start of the game reads it.
    RecordsBook again(RecordsBook::Instance().Path());
    ASSERT_EQ(again.Practice().size(), std::size(cases));
    // The reopened book lists the runs in the order they were driven, so index i matches case i.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(again.Practice()[i].foul, cases[i].foul) << cases[i].leave;
        EXPECT_EQ(again.Practice()[i].reaction, cases[i].reaction) << cases[i].leave;
    }
    EXPECT_TRUE(again.History().empty()) << "no race was booked";
    EXPECT_TRUE(again.Bests().empty());
    EXPECT_EQ(data_->Money(), money);
    EXPECT_EQ(ZK_PlayerData::Instance().MultiplayerTickets(), tickets);
    EXPECT_FALSE(std::filesystem::exists(game_->folder() / "last_run.shiftrun"))
        << "a practice run is no run to send";
}

TEST_F(PracticeRaceTest, TheTreeOnTheStripKeepsItsTimeInPhysicsSteps) {
    struct Case {
        const char* tree;
        // Staging takes 50 steps, 1.0 s, on both trees. The green then follows at step 125 for
        // Sportsman, 2.5 s, and at step 70 for Pro, 1.4 s.
        double firstAmber, green;  // seconds of physics time from staging
    };
    for (const Case& c : {Case{"sportsman", 1.0, 2.5}, Case{"pro", 1.0, 1.4}}) {
        Run(std::string("tune tree ") + c.tree);
        Run("tune start");
        Run("wait-scene ZK_DesertTrack");
        ZK_GamePlayController* race = ZK_GamePlayController::Instance();
        ASSERT_NE(race, nullptr);
        while (!race->Player()) Run("frames 1");
        // The gas stages the car, and the tree's time counts from there. It stays pressed through
        // the whole wait, which must not count as leaving.
        race->Player()->controls.PressGas();
        PracticeStrip* strip = PracticeStrip::InScene();
        ASSERT_NE(strip, nullptr);
        // Fixed time moves in whole physics steps, so the differences below can be held to a
        // millionth of a second whatever the frame rate.
        auto now = [&] { return game_->world().time().fixedTime; };
        std::optional<double> staged, amber, green;
        std::array<bool, 3> ambersSeen{};
        while (!green) {
            Run("frames 1");
            const TreeLamps lamps = strip->Lamps();
            if (!staged && strip->Staged()) staged = now();
            if (!amber && lamps.amber[0]) amber = now();
            // The Sportsman tree lights one amber at a time, so no single frame shows all three;
            // the lamps seen are gathered over the whole wait.
            for (std::size_t i = 0; i < 3; ++i) ambersSeen[i] = ambersSeen[i] || lamps.amber[i];
            if (lamps.green) green = now();
            // Ends the loop with a failure if the green does not come, instead of letting the test
            // run on.
            ASSERT_LT(now(), 30.0) << c.tree << ": no green";
        }
        ASSERT_TRUE(staged && amber);
        EXPECT_NEAR(*amber - *staged, c.firstAmber, 1e-6) << c.tree;
        EXPECT_NEAR(*green - *staged, c.green, 1e-6) << c.tree;
        EXPECT_EQ(ambersSeen, (std::array<bool, 3>{true, true, true})) << c.tree;
        EXPECT_FALSE(strip->Left()) << c.tree;
    }
}

TEST_F(PracticeRaceTest, AGearUpPressOnTheLineIsTheLeaveAndNoShift) {
    Run("tune tree sportsman");
    Run("tune distance quarter");
    Run("tune start");
    Run("wait-scene ZK_DesertTrack");
    ZK_GamePlayController* race = ZK_GamePlayController::Instance();
    ASSERT_NE(race, nullptr);
    while (!race->Player()) Run("frames 1");
    ZK_DragCarController* car = race->Player();
    car->controls.PressGas();
    PracticeStrip* strip = PracticeStrip::InScene();
    ASSERT_NE(strip, nullptr);
    while (strip->Step() < TreeTiming::GreenStep(PracticeTree::Sportsman)) Run("frames 1");
    EXPECT_FALSE(strip->Left()) << "revving alone never leaves";
    EXPECT_EQ(race->State(), ZK_GamePlayController::RaceState::Line)
        << "the gas stages the car and starts no countdown";
    EXPECT_GT(car->CurrnetRPM(), 3000.0f) << "the revs are held on the line";
    // The press comes once the tree has reached its green step, so the leave must be clean with a
    // reaction of zero or more. The same button is the up-shift while racing, so the car must
    // still be in first gear afterwards.
    car->controls.shiftUp = true;
    Run("frames 2");
    ASSERT_TRUE(strip->Left());
    EXPECT_FALSE(strip->Foul());
    EXPECT_GE(*strip->Reaction(), 0.0f);
    EXPECT_EQ(car->CurrentGear(), 1) << "the press that left is no up-shift";
}

}  // namespace
}  // namespace strip
