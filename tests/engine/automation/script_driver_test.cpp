/*
 * Drives a real World through text scripts and checks the JSON result that each command prints.
 * The fixture starts every test in a small menu scene, with the shared preference store loaded
 * from a folder of the test's own. Run feeds a script to a new driver and parses its output,
 * leaving the driver's overall verdict in ok. World, store and clock carry over between Run calls
 * within a test, so tests that call it in a loop compare against values taken beforehand. The last
 * tests call ReadLine and SplitCommandLine directly.
 */
#include "engine/automation/script_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/automation/preference_system.h"
#include "engine/core/engine.h"
#include "engine/io/data_folder.h"
#include "engine/io/preference_store.h"

using namespace engine;

namespace {

// A small stage: a menu that opens a race after half a second of game time,
// and a component that counts focus changes.
struct FocusCounter : Component {
    int lost = 0, gained = 0;
    // Both branches are ints of this object, so the increment lands on whichever counter is
    // picked.
    void OnApplicationFocus(bool f) override { ++(f ? gained : lost); }
};
// Leaves the menu by itself after half a second of game time, about 30 frames, so a test that
// needs Canvas has to finish sooner.
struct OpensRace : Component {
    Routine Open() {
        co_await WaitForSeconds(0.5f);
        SceneManager::LoadScene("Race");
    }
    void Start() override { StartRoutine(Open()); }
};

class ScriptDriverTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SceneRegistry::Register("Menu", [] {
            GameObject* canvas = GameObject::Create("Canvas");
            GameObject* hidden = GameObject::Create("Hidden", canvas->transform());
            hidden->SetActive(false);
            canvas->AddComponent<FocusCounter>();
            canvas->AddComponent<OpensRace>();
        });
        SceneRegistry::Register("Race", [] { GameObject::Create("Strip"); });
        dir = std::filesystem::temp_directory_path() /
              ("driver-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that stopped before TearDown may have left its prefs.json here, and Load below
        // would read it back.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        // The driver speaks to the game's own store; point it at this test's folder.
        // (The data folder first: the store must never touch a real player's file.)
        DataFolder::SetPath(dir.string());
        store = &PreferenceStore::Instance();
        store->Load((dir / "prefs.json").string());
        // The store outlives a single test, so its write count is noted here and tests check only
        // the difference.
        writesBefore = store->WriteCount();
        prefs = std::make_unique<PreferenceSystem>(world, *store);
        world.StartWithScene("Menu");
    }
    void TearDown() override {
        prefs.reset();
        // Scripts can shift this process-wide clock; without the reset the shift would reach the
        // next test.
        WallClock::Reset();
        std::filesystem::remove_all(dir);
    }

    // Returns one parsed object per line printed. Commands print one result each, while blank
    // lines and # comments print none, so indices count commands only. Parsing throws on a line
    // that is not JSON, which fails the test.
    std::vector<nlohmann::json> Run(const std::string& script) {
        std::istringstream in(script);
        std::ostringstream out;
        ScriptDriver driver(world, out);
        ok = driver.Run(in);
        std::vector<nlohmann::json> lines;
        std::istringstream results(out.str());
        for (std::string line; std::getline(results, line);) {
            lines.push_back(nlohmann::json::parse(line));
        }
        return lines;
    }

    World world;
    std::filesystem::path dir;
    PreferenceStore* store = nullptr;
    std::uint64_t writesBefore = 0;
    std::unique_ptr<PreferenceSystem> prefs;
    bool ok = false;
};

TEST_F(ScriptDriverTest, FramesWaitsAndSceneWaitsRunTheRealLoop) {
    auto lines = Run("frames 3\nwait 0.25\nwait-scene Race 2\n# a comment\n\ntree\n");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_TRUE(ok);
    // Three frames, then 0.25 s of game time at 60 frames a second, which is 15 more: 18.
    EXPECT_EQ(lines[0]["frame"], 3);
    EXPECT_EQ(lines[1]["frame"], 18);
    EXPECT_EQ(lines[2]["scene"], "Race");
    EXPECT_EQ(lines[3]["objects"][0]["path"], "Strip");
}

TEST_F(ScriptDriverTest, TreeListsPathsFlagsAndComponents) {
    auto lines = Run("tree Canvas\n");
    const auto& objects = lines[0]["objects"];
    ASSERT_EQ(objects.size(), 2u);
    // The names are the types' full C++ names, Transform first and the rest in the order they were
    // added. Moving either struct out of the anonymous namespace changes them.
    EXPECT_EQ(objects[0]["components"],
              (nlohmann::json{"Transform", "(anonymous namespace)::FocusCounter",
                              "(anonymous namespace)::OpensRace"}));
    EXPECT_EQ(objects[1]["path"], "Canvas/Hidden");
    // An inactive object is still listed, with its flag showing the state.
    EXPECT_EQ(objects[1]["activeSelf"], false);
}

TEST_F(ScriptDriverTest, FocusLossReachesComponentsAndWritesThePreferences) {
    auto lines = Run("pref set Volume float 0.5\nfocus lost\nfocus gained\n");
    EXPECT_TRUE(ok);
    auto* counter = GameObject::Find("Canvas")->GetComponent<FocusCounter>();
    EXPECT_EQ(counter->lost, 1);
    EXPECT_EQ(counter->gained, 1);
    // One write in total: neither setting the preference nor gaining focus adds another.
    EXPECT_EQ(store->WriteCount() - writesBefore, 1u);  // the flush on focus loss
    EXPECT_FALSE(store->HasUnsavedChanges());
}

TEST_F(ScriptDriverTest, PreferencesClockAndLog) {
    double before = WallClock::Now();
    auto lines =
        Run("pref set Name string \"Ada Lovelace\"\npref get Name\npref set Money int 60000\n"
            "pref get Money\npref delete Money\npref get Money\nclock +600\nlog\n");
    EXPECT_TRUE(ok);
    EXPECT_EQ(lines[1]["value"], "Ada Lovelace");
    EXPECT_EQ(lines[3]["type"], "int");
    EXPECT_EQ(lines[3]["value"], 60000);
    // Asking for a missing key is an answer, not an error: ok stays true for the whole script.
    EXPECT_EQ(lines[5]["exists"], false);
    // At least 600 and not exactly, because real time also passes between the two readings.
    EXPECT_GE(WallClock::Now() - before, 600.0);
    EXPECT_TRUE(lines[7]["lines"].is_array());
}

TEST_F(ScriptDriverTest, CommandsThatCannotActFailTheRunButNotTheRest) {
    struct Case {
        const char* line;
        const char* error;
    } cases[] = {
        {"frames many", "usage: frames N"},
        {"wait-scene Nowhere 0.1", "scene 'Nowhere' not active"},
        {"frames 99999999999", "usage: frames N"},
        {"tree No/Such", "no object at 'No/Such'"},
        {"focus sideways", "usage: focus"},
        {"clock 600", "usage: clock"},
        {"pref set X int 9999999999", "not a 32-bit integer"},
        {"launch rockets", "unknown command 'launch'"},
        // The quote swallowed the command's name: a broken line, not an
        // unknown command.
        {"\"pref set X int 5", "a quote is not closed"},
        {"pref set X string \"abc", "a quote is not closed"},
    };
    for (const Case& c : cases) {
        // The valid second command shows that the script goes on after the failure, while ok must
        // still come back false.
        auto lines = Run(std::string(c.line) + "\nframes 1\n");
        ASSERT_EQ(lines.size(), 2u) << c.line;
        EXPECT_FALSE(ok) << c.line;
        EXPECT_EQ(lines[0]["ok"], false) << c.line;
        EXPECT_NE(lines[0]["error"].get<std::string>().find(c.error), std::string::npos)
            << lines[0]["error"];
        EXPECT_EQ(lines[1]["ok"], true) << c.line;
    }
}

// Numbers are read whole and range-checked before anything uses them: each
// of these once ran with exit 0, some through an overflowing conversion.
TEST_F(ScriptDriverTest, BadNumbersAreErrorsAndChangeNothing) {
    // Several values sit just past a limit or would wrap into a plausible one: 4294967356 is 2^32
    // + 60, so cut to 32 bits it would pass as 60 frames. 1e39 fits a double but not a float,
    // whose largest value is about 3.4e38.
    const char* lines[] = {
        "frames 4294967356",
        "frames 2147483648",
        "frames -1",
        "frames 3x",
        "frames 0x10",
        "frames \" 3\"",
        "wait 40000000",
        "wait 1e9",
        "wait 1e300",
        "wait nan",
        "wait inf",
        "wait -0.5",
        "wait 1,5",
        "wait-scene Race -1",
        "wait-scene Race 1e300",
        "clock +1e308",
        "clock -1e308",
        "clock +inf",
        "clock +-5",
        "pref set K float 1e39",
        "pref set K float -1e39",
        "pref set K float nan",
        "pref set K int 2147483648",
        "pref set K int 1.0",
        "pref set \xff\xfe int 1",
        "pref set K string \"abc",
    };
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        const double clockBefore = WallClock::Now();
        const auto frameBefore = Time::FrameCount();
        auto results = Run(std::string(line) + "\n");
        ASSERT_EQ(results.size(), 1u);
        EXPECT_FALSE(ok);
        EXPECT_EQ(results[0]["ok"], false);
        EXPECT_EQ(Time::FrameCount(), frameBefore);
        // The tolerance allows for real time passing during the run; the smallest shift tried, 5
        // s, would still show.
        EXPECT_NEAR(WallClock::Now(), clockBefore, 1.0);
        EXPECT_FALSE(store->HasKey("K"));
        EXPECT_FALSE(store->HasKey("\xff\xfe"));
    }
    // The limits themselves are usable.
    auto results =
        Run("frames 0\nwait 0\npref set K float 3.4028235e+38\npref set I int -2147483648\n"
            "clock +86400\nclock -86400\n");
    // One verdict covers all six commands, among them the lowest 32-bit int and two clock shifts
    // of a day that cancel out.
    EXPECT_TRUE(ok) << results.back();
    EXPECT_EQ(store->GetFloat("K"), std::numeric_limits<float>::max());
}

TEST_F(ScriptDriverTest, QuitStopsTheScriptAndFlushes) {
    auto lines = Run("pref set A int 1\nquit\nframes 5\n");
    // Results for pref set and quit only; the frames command after quit is never reached.
    EXPECT_EQ(lines.size(), 2u);
    EXPECT_TRUE(world.QuitRequested());
    EXPECT_EQ(store->WriteCount() - writesBefore, 1u);
}

// A line far longer than any command is refused without being held whole,
// and the lines after it still run.
TEST_F(ScriptDriverTest, AnOverlongLineIsRefusedAndTheScriptGoesOn) {
    const std::string huge =
        "pref set X string " + std::string(3 * ScriptDriver::kMaxLineBytes, 'a');
    auto lines = Run(huge + "\r\npref set Y int 1\npref get Y");
    // The refused line gives one error result however long it is, and its tail is not read as
    // further commands.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_FALSE(ok);
    EXPECT_EQ(lines[0]["ok"], false);
    EXPECT_NE(lines[0]["error"].get<std::string>().find("longer than"), std::string::npos);
    EXPECT_FALSE(store->HasKey("X"));
    EXPECT_EQ(lines[2]["value"], 1) << "the last line has no line end and still runs";

    std::istringstream in("a\r\n\nb");
    std::string line;
    // Starts out true so that the check below proves ReadLine clears it for a line of normal
    // length.
    bool tooLong = true;
    ASSERT_TRUE(ScriptDriver::ReadLine(in, line, &tooLong));
    EXPECT_EQ(line, "a");
    EXPECT_FALSE(tooLong);
    ASSERT_TRUE(ScriptDriver::ReadLine(in, line, &tooLong));
    // An empty line is a successful read; only the end of the input returns false.
    EXPECT_EQ(line, "");
    ASSERT_TRUE(ScriptDriver::ReadLine(in, line, &tooLong));
    EXPECT_EQ(line, "b");
    EXPECT_FALSE(ScriptDriver::ReadLine(in, line, &tooLong));
}

// A stop asked for (by a signal) ends a long wait at the next frame and the
// script before its next line.
TEST_F(ScriptDriverTest, AStopEndsTheScriptAndAnyLongWait) {
    std::atomic<bool> stop{false};
    std::istringstream in("frames 3\nframes 100000\nframes 1\n");
    std::ostringstream out;
    ScriptDriver driver(world, out);
    driver.StopWhen(&stop);
    int frames = 0;
    // The stop comes while the long wait runs.
    struct Stopper : Component {
        std::atomic<bool>* stop = nullptr;
        int* frames = nullptr;
        void Update() override {
            // The first command uses three frames, so the tenth update falls inside the wait of
            // 100000. It also comes well before frame 30, when the menu would load Race.
            if (++*frames == 10) stop->store(true);
        }
    };
    // The pointers are filled in before construction ends, since Update dereferences both without
    // a check.
    world.BeginConstruction();
    auto* stopper = GameObject::Create("Stopper")->AddComponent<Stopper>();
    stopper->stop = &stop;
    stopper->frames = &frames;
    world.EndConstruction();
    driver.Run(in);
    // Some slack past ten, as the test does not fix the exact frame on which the wait notices the
    // flag.
    EXPECT_LT(frames, 20);
    const std::string printed = out.str();
    // Two result lines: the finished wait and the interrupted one. The third command prints
    // nothing because it never starts.
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 2) << printed;
}

TEST(SplitCommandLineTest, QuotesKeepSpaces) {
    EXPECT_EQ(SplitCommandLine("  click  \"Canvas/Race Button\" x"),
              (std::vector<std::string>{"click", "Canvas/Race Button", "x"}));
    // An empty pair of quotes still counts as an argument, which is how a script can store an
    // empty string.
    EXPECT_EQ(SplitCommandLine("pref set K string \"\""),
              (std::vector<std::string>{"pref", "set", "K", "string", ""}));
    // Preset to the opposite of what is expected, so a call that left the flag untouched would
    // fail.
    bool unclosed = true;
    SplitCommandLine("get \"Canvas/Race Button\"", &unclosed);
    EXPECT_FALSE(unclosed);
    SplitCommandLine("pref set K string \"abc", &unclosed);
    EXPECT_TRUE(unclosed);
}

}  // namespace
