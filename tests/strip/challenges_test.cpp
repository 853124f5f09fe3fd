// The folders runs are traded through: an exported run's file name is made
// of the game's own names and cannot leave the exports folder, the
// challenges folder lists run files only, a name that would reach outside
// it is refused unread, and the player reads which check refused a file,
// in English and in German.

#include "strip/challenges.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "content/game_content.h"
#include "content/localization/language_tables.h"
#include "engine/core/engine.h"
#include "harness/headless_game.h"
#include "race/sim/run_simulation.h"

namespace strip {
namespace {

namespace fs = std::filesystem;

// Boots a game of its own for each test, under a name with a random suffix so that runs started
// side by side are unlikely to share folders. The language is put to English first because the
// tests compare whole phrases.
class ChallengesTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        engine::Log::SetEchoLevel(engine::LogLevel::Error);
        content::RegisterGameContent();
    }
    void SetUp() override {
        game_.emplace("shiftpoint-challenges-" + std::to_string(std::random_device{}()));
        game_->Boot();
        // A fatal failure here makes gtest skip the test body, so no test goes on to compare words
        // in an unknown language.
        ASSERT_TRUE(content::SetGameLanguage("English"));
    }
    void TearDown() override {
        // The language test ends in German, so English is set back while the game still exists,
        // before the next test starts.
        content::SetGameLanguage("English");
        game_.reset();
    }

    // A run of the simulated strip, as a friend's game writes it.
    driving::RecordedRun Run() {
        // Track and build are filled in after the recording. The build is this program's own id,
        // and a file written from this run is expected to come back as Verified, not OtherVersion.
        driving::RecordedRun run;
        driving::RunCar car;
        car.id = "Golf";
        // EXPECT and not ASSERT, since gtest's ASSERT macros return without a value and cannot be
        // used in a function that returns one.
        EXPECT_TRUE(sim_.Record(car, driving::Strategy::Perfect(false), run).has_value());
        run.track = "ZK_City_Night";
        run.build = BuildId();
        return run;
    }

    // Optional so that SetUp can build it with its random name and TearDown can end it at a chosen
    // moment.
    std::optional<harness::HeadlessGame> game_;
    driving::RunSimulation sim_;
};

// The first four cases pin the whole name; the others only have to keep the rules checked at the
// end of the loop. Times are rounded to three decimals and padded: 13.7267 gives 13.727 and 9
// gives 9.000. A track the game does not know keeps its own name, as NoSuchTrack does.
TEST(ExportFileNameTest, IsMadeOfTheGamesNamesAndNeverLeavesTheFolder) {
    struct Case {
        const char* car;
        const char* track;
        float time;
        const char* name;  // null: only that it stays in the folder
    };
    const Case cases[] = {
        {"Eclipse", "ZK_City_Night", 13.7267f, "Eclipse-city-13.727.shiftrun"},
        {"Supra", "ZK_MCP_Night_2", 10.3448f, "Supra-harbour-10.345.shiftrun"},
        {"Golf", "ZK_DesertTrack", 9.0f, "Golf-desert-9.000.shiftrun"},
        {"Camaro", "NoSuchTrack", 12.5f, "Camaro-NoSuchTrack-12.500.shiftrun"},
        {"../../etc/passwd", "ZK_MCP_Night", 11.0f, nullptr},
        {".hidden", "/abs/path", 11.0f, nullptr},
        {"", "", 0.0f, nullptr},
        {"C:\\x", "a\nb", 1.0f, nullptr},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.car) + " on " + k.track);
        const std::string name = ExportFileName(k.car, k.track, k.time);
        if (k.name) {
            EXPECT_EQ(name, k.name);
        }
        // A path equals its own filename only when it has no folder part, so "../../etc/passwd"
        // must have lost its separators by now.
        const fs::path p(name);
        EXPECT_EQ(p.filename(), p) << name;
        EXPECT_NE(name.front(), '.') << name;
        // Checked apart from the path comparison because a backslash or a colon is an ordinary
        // character in a file name on some platforms and a separator on others.
        EXPECT_EQ(name.find_first_of("/\\\n:"), std::string::npos) << name;
        EXPECT_EQ(p.extension(), ".shiftrun") << name;
    }
}

TEST_F(ChallengesTest, TheFolderListsItsRunFilesOnlyInOrder) {
    // Asked for before it exists, the folder is made for the player to find.
    EXPECT_TRUE(ChallengeFiles().empty());
    ASSERT_TRUE(fs::is_directory(ChallengesFolder()));
    const fs::path folder = ChallengesFolder();
    // Written in reverse order, so the sorted result cannot come from the order of creation. The
    // last name holds the run ending in its middle but does not end with it.
    for (const char* name : {"zed.shiftrun", "alpha.shiftrun", "notes.txt", "run.shiftrun.bak"})
        std::ofstream(folder / name) << "{}";
    // A folder with the right ending must still be left out, since it is no file.
    fs::create_directories(folder / "folder.shiftrun");
    EXPECT_EQ(ChallengeFiles(), (std::vector<std::string>{"alpha.shiftrun", "zed.shiftrun"}));
}

TEST_F(ChallengesTest, ANameThatWouldLeaveTheFolderIsRefusedUnread) {
    // A good run just outside the folder, where "../" would reach it.
    std::string error;
    fs::create_directories(ChallengesFolder());
    ASSERT_TRUE(WriteRunFile(game_->folder() / "outside.shiftrun", Run(), &error)) << error;
    ASSERT_TRUE(WriteRunFile(fs::path(ChallengesFolder()) / "inside.shiftrun", Run(), &error))
        << error;
    // The same kind of run inside the folder verifies, which shows that the refusals below come
    // from the name and not from the run.
    EXPECT_EQ(ReadChallenge("inside.shiftrun").status, ImportVerdict::Status::Verified);
    const std::string outside = (game_->folder() / "outside.shiftrun").string();
    // In turn: one step up, an absolute path, a detour through a subfolder, the parent folder
    // itself, no name, and a plain name with the wrong ending.
    for (const std::string& name :
         {std::string("../outside.shiftrun"), outside, std::string("sub/../../outside.shiftrun"),
          std::string(".."), std::string(""), std::string("inside.txt")}) {
        SCOPED_TRACE(name);
        const ImportVerdict v = ReadChallenge(name);
        EXPECT_FALSE(v.Accepted());
        // Each of these names is refused under the "read" check and carries no run, so nothing
        // from the file outside reaches the caller.
        EXPECT_EQ(v.check, "read");
        EXPECT_FALSE(v.run.has_value());
    }
}

TEST_F(ChallengesTest, ThePlayerReadsWhichCheckRefusedAFileInTheirLanguage) {
    struct Language {
        const char* name;
        const char* refused;
        const char* checksum;
        const char* replay;
        const char* other;
    };
    const Language languages[] = {
        {"English", "REFUSED", "checksum", "replay", "unverified: other version"},
        {"German", "ABGELEHNT", "Prüfsumme", "Nachfahren", "ungeprüft: andere Version"},
    };
    // The order matters: the words are collected in the same order, so said[4] is the checksum's
    // sentence and said[8] the replay's.
    const char* checks[] = {"size", "read",  "json",     "schema", "checksum",
                            "car",  "track", "controls", "replay"};
    driving::RecordedRun run = Run();
    for (const Language& l : languages) {
        SCOPED_TRACE(l.name);
        ASSERT_TRUE(content::SetGameLanguage(l.name));
        std::vector<std::string> said;
        for (const char* check : checks) {
            ImportVerdict v;
            // Only the check is set. The status keeps its default value, which has to read as a
            // refusal.
            v.check = check;
            const std::string words = VerdictWords(v);
            // rfind with position 0 can match only at the start, so this asks whether the sentence
            // begins with the refusal word.
            EXPECT_EQ(words.rfind(l.refused, 0), 0u) << words;
            // Every check in words of its own, none a table's key.
            EXPECT_EQ(words.find("strip."), std::string::npos) << words;
            EXPECT_EQ(std::count(said.begin(), said.end(), words), 0) << words;
            said.push_back(words);
        }
        EXPECT_NE(said[4].find(l.checksum), std::string::npos) << said[4];
        EXPECT_NE(said[8].find(l.replay), std::string::npos) << said[8];

        ImportVerdict other;
        other.status = ImportVerdict::Status::OtherVersion;
        other.run = run;
        EXPECT_EQ(VerdictWords(other).rfind(l.other, 0), 0u) << VerdictWords(other);
        // The same verdict and run with only the status changed, so the car's name in the words
        // comes from the run it carries.
        ImportVerdict verified = other;
        verified.status = ImportVerdict::Status::Verified;
        const std::string words = VerdictWords(verified);
        EXPECT_NE(words.find("Golf"), std::string::npos) << words;
        EXPECT_EQ(words.find("strip."), std::string::npos) << words;
    }
}

}  // namespace
}  // namespace strip
