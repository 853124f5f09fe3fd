// Challenge files: a run written out reads back verified by its replay; a
// file edited, damaged, truncated, too large, not JSON or from a stranger's
// catalogue is refused by the check it fails, and one from another build
// is a ghost marked unverified. No import, accepted or refused, changes
// anything in the player's data folder or preferences.

#include "strip/challenge_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <string>

#include "content/game_content.h"
#include "engine/core/engine.h"
#include "engine/io/preference_store.h"
#include "harness/headless_game.h"
#include "race/sim/run_simulation.h"

namespace strip {
namespace {

using json = nlohmann::json;
namespace fs = std::filesystem;

// Reads the regular files at any depth into a map from full path to bytes, so comparing two maps
// shows a file added, removed or altered. Folders themselves are skipped, so a new empty folder
// goes unnoticed.
std::map<std::string, std::string> FolderContents(const fs::path& folder) {
    std::map<std::string, std::string> out;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        // Inserting an empty file's buffer sets the fail bit on text, but str() still gives an
        // empty string, so the file keeps its entry in the map.
        text << in.rdbuf();
        out[entry.path().string()] = text.str();
    }
    return out;
}

// The hash a forger would put back after an edit.
json Resealed(json j) {
    // The hash covers the document without its checksum, so the old one has to go before the dump.
    // json keeps its keys sorted, so putting the field back later does not alter the order the
    // rest is written in.
    j.erase("checksum");
    j["checksum"] = ContentHash(j.dump());
    return j;
}

// Holds one finished run, recorded in SetUp, for tests to export, edit and import. The same sim_
// records runs and replays them for the imports.
class ChallengeFileTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        engine::Log::SetEchoLevel(engine::LogLevel::Error);
        content::RegisterGameContent();
    }

    void SetUp() override {
        game_.emplace("shiftpoint-challenge-" + std::to_string(std::random_device{}()));
        game_->Boot();
        // The folder for imports lies inside the game's own, so FolderContents of the game folder
        // lists these files too, and the refusal test has to take them out before its last
        // comparison.
        files_ = game_->folder() / "incoming";
        fs::create_directories(files_);
        driving::RunCar car;
        car.id = "Camaro";
        car.levels = {2, 1, 2, 3, 2, -1, 1};
        ASSERT_TRUE(sim_.Record(car, driving::Strategy::Good(true), run_).has_value());
        run_.track = "ZK_MCP_Night";
        // An import is verified only for a run of the present build; another id gives
        // OtherVersion.
        run_.build = BuildId();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with a run
        // that lacks a finish.
        ASSERT_TRUE(run_.finished);
    }

    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = (files_ / name).string();
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before the path is returned. Binary mode keeps them from being translated on Windows.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    std::optional<harness::HeadlessGame> game_;
    fs::path files_;
    driving::RunSimulation sim_;
    driving::RecordedRun run_;
};

TEST_F(ChallengeFileTest, AnExportedRunImportsVerifiedAsTheSameRun) {
    const std::string path = (files_ / "good.shiftrun").string();
    std::string error;
    ASSERT_TRUE(WriteRunFile(path, run_, &error)) << error;
    const ImportVerdict v = ImportRunFile(path, sim_);
    EXPECT_EQ(v.status, ImportVerdict::Status::Verified) << v.message;
    ASSERT_TRUE(v.run.has_value());
    EXPECT_EQ(*v.run, run_);
    // Compared exactly, with no tolerance: the replay has to arrive at the very same float as the
    // recording.
    EXPECT_EQ(v.replayTime, run_.time);
}

TEST_F(ChallengeFileTest, RunsRacedAtAWindowsFramesImportVerified) {
    // Frames of 3 to 5 ticks around 60 Hz, the odd one long or paused, over a table of
    // cars: the run as written, frames and launch clock included, is the run
    // as read, and its replay gives its time.
    std::mt19937 random(11);
    int frame = 0;
    auto window = [&random, &frame] {
        // One roll settles both length and pause. Of 40 values, 0 gives 11 ticks, 1 to 9 give 3,
        // 10 to 19 give 5 and the other 20 give 4. A roll of 1 in the race is thus a 3-tick frame
        // with the clock stopped.
        const int roll = static_cast<int>(random() % 40);
        // Now and then in the race a frame with the clock stopped, as a
        // pause makes.
        const bool racing = ++frame > 300;
        // Set on each call, so a pause lasts one frame unless the next roll is 1 as well.
        engine::Time::SetTimeScale(roll == 1 && racing ? 0.0f : 1.0f);
        return driving::TickSeconds(roll == 0 ? 11 : roll < 10 ? 3 : roll < 20 ? 5 : 4);
    };
    for (const char* id : {"Camaro", "Golf", "Supra", "Eclipse"}) {
        for (const driving::Strategy& strategy :
             {driving::Strategy::Perfect(true), driving::Strategy::AverageLate(false)}) {
            SCOPED_TRACE(std::string(id) + " " + strategy.name);
            driving::RunCar car;
            car.id = id;
            car.levels = {1, 2, 0, 2, 1, 3, -1};
            driving::RecordedRun run;
            // Restarts the count so that this run, too, has 300 frames before a pause can come.
            // The generator is not reseeded, so each run draws its own sequence of frames.
            frame = 0;
            ASSERT_TRUE(sim_.Record(car, strategy, run, {}, window).has_value());
            run.track = "ZK_City_Night";
            run.build = BuildId();
            // Both strategies of a car use this path; the second overwrites the first, which has
            // been imported by then.
            const std::string path = (files_ / (std::string(id) + ".shiftrun")).string();
            std::string error;
            ASSERT_TRUE(WriteRunFile(path, run, &error)) << error;
            const ImportVerdict v = ImportRunFile(path, sim_);
            EXPECT_EQ(v.status, ImportVerdict::Status::Verified) << v.message;
            ASSERT_TRUE(v.run.has_value());
            EXPECT_EQ(*v.run, run);
            EXPECT_NE(RunFileText(run).find('-'), std::string::npos) << "no paused frame";
        }
    }
}

TEST_F(ChallengeFileTest, EveryBadFileIsRefusedByItsCheckAndChangesNothing) {
    const json good = RunFileJson(run_);
    const std::string text = good.dump();
    struct Case {
        const char* name;
        // Called once per case; the string it returns becomes the contents of the file.
        std::function<std::string()> file;  // the text, or a path already written
        ImportVerdict::Status status;
        // The check that refuses the file, or empty where the run is accepted as another
        // version's.
        const char* check;
        const char* says;
    };
    using S = ImportVerdict::Status;
    auto edited = [&](std::function<void(json&)> edit, bool reseal) {
        // The inner lambda runs after edited has returned, so it must copy edit and reseal, which
        // are parameters and gone by then.
        return [=] {
            // A fresh copy for each case, so edits do not add up.
            json j = good;
            edit(j);
            return (reseal ? Resealed(j) : j).dump();
        };
    };
    const Case cases[] = {
        {"edited time, hash put back",
         edited([](json& j) { j["time"] = j["time"].get<float>() - 0.25f; }, true), S::Refused,
         "replay", "the file says"},
        {"edited time, hash left", edited([](json& j) { j["time"] = 9.0; }, false), S::Refused,
         "checksum", "damaged or edited"},
        {"edited controls, hash put back",
         edited(
             [](json& j) {
                 // Every change after the launch half a second later: late
                 // shifts. Between close ratios a few steps late can cost
                 // nothing the clock shows.
                 json& c = j["controls"];
                 // Even entries of controls are steps since the previous change, so at is the
                 // running step. With launch at 100 and gaps 100, 40, 30, the changes fall at 100,
                 // 140 and 170. The first one past the launch has its gap raised from 40 to 65,
                 // which moves the last two to 165 and 195. The break matters: adding 25 to each
                 // gap would push later changes further and further.
                 long long at = 0;
                 const long long launch = j["launchStep"].get<long long>();
                 for (std::size_t i = 0; i < c.size(); i += 2) {
                     at += c[i].get<long long>();
                     if (at > launch) {
                         c[i] = c[i].get<long long>() + 25;
                         break;
                     }
                 }
             },
             true),
         S::Refused, "replay", "the replay"},
        {"edited car, hash put back", edited([](json& j) { j["car"]["levels"][3] = 4; }, true),
         S::Refused, "replay", "claimed time"},
        {"a car not in this game", edited([](json& j) { j["car"]["id"] = "Trabant"; }, true),
         S::Refused, "car", "Trabant"},
        {"a track not in this game", edited([](json& j) { j["track"] = "ZK_Moon"; }, true),
         S::Refused, "track", "ZK_Moon"},
        {"a time no float holds", edited([](json& j) { j["time"] = 1e300; }, true), S::Refused,
         "schema", "\"time\""},
        {"controls out of order", edited([](json& j) { j["controls"][2] = -3; }, true), S::Refused,
         "schema", "out of range"},
        {"truncated", [&] { return text.substr(0, text.size() / 2); }, S::Refused, "json",
         "not JSON"},
        {"wrong checksum", edited([](json& j) { j["checksum"] = "0123456789abcdef"; }, false),
         S::Refused, "checksum", "checksum"},
        {"not JSON", [] { return std::string("GIF89a\x01\x02 not a run"); }, S::Refused, "json",
         "not JSON"},
        {"JSON but no run", [] { return std::string("{\"hello\": 1}"); }, S::Refused, "schema",
         "format"},
        {"another build id", edited([](json& j) { j["build"] = "0.9-old"; }, true), S::OtherVersion,
         "", "unverified: other version"},
        {"the older format without frames",
         edited(
             [](json& j) {
                 // The version is checked before the fields, so the four erased below do not turn
                 // this into a schema refusal.
                 j["version"] = 1;
                 for (const char* field : {"frames", "phase", "unstepped", "launchDelta"})
                     j.erase(field);
             },
             true),
         S::Refused, "version", "older"},
        {"a newer format", edited([](json& j) { j["version"] = 3; }, true), S::Refused, "version",
         "newer"},
        {"no frames", edited([](json& j) { j.erase("frames"); }, true), S::Refused, "schema",
         "\"frames\""},
        {"a frame no engine runs", edited([](json& j) { j["frames"] = "E12\\5"; }, true),
         S::Refused, "schema", "letter"},
        {"frames that are numbers",
         edited(
             [](json& j) {
                 j["frames"] = json::array({4, 9});
             },
             true),
         S::Refused, "schema", "\"frames\""},
        {"a count of one written out", edited([](json& j) { j["frames"] = "E1"; }, true),
         S::Refused, "schema", "below two"},
        {"a count past a race", edited([](json& j) { j["frames"] = "E123456789"; }, true),
         S::Refused, "schema", "out of range"},
        {"a phase past a step", edited([](json& j) { j["phase"] = 0.5; }, true), S::Refused,
         "schema", "\"phase\""},
        {"a longer lead to the first step, time and hash put back",
         edited(
             [](json& j) {
                 // Lead and time move by the same amount in opposite directions, so their sum
                 // stays as it was. The schema lets this through and the replay finds it.
                 j["launchLead"] = j["launchLead"].get<double>() + 0.015;
                 j["time"] = j["time"].get<double>() - 0.015;
             },
             true),
         S::Refused, "replay", "the file says"},
        {"a race clock set back, time and hash put back",
         edited(
             [](json& j) {
                 // The same kind of balanced edit, but this one is refused by the schema, before
                 // any replay.
                 j["unstepped"] = j["unstepped"].get<double>() + 0.01;
                 j["time"] = j["time"].get<double>() - 0.01;
             },
             true),
         S::Refused, "schema", "\"unstepped\""},
    };
    // What the start-up left unsaved goes out first, so any change shows.
    ASSERT_TRUE(engine::PreferenceStore::Instance().Flush());
    const auto before = FolderContents(game_->folder());
    // The count also catches a write that puts back identical bytes, which comparing folder
    // contents would miss.
    const std::uint64_t writes = engine::PreferenceStore::Instance().WriteCount();
    auto check = [&](const std::string& name, const ImportVerdict& v, S status,
                     const std::string& failed, const std::string& says) {
        SCOPED_TRACE(name);
        EXPECT_EQ(v.status, status) << v.message;
        EXPECT_EQ(v.check, failed);
        EXPECT_NE(v.message.find(says), std::string::npos) << v.message;
        // A run comes back whenever the file is not refused, so the one from another build still
        // carries its ghost.
        EXPECT_EQ(v.run.has_value(), status != S::Refused);
        EXPECT_FALSE(engine::PreferenceStore::Instance().HasUnsavedChanges());
        EXPECT_EQ(engine::PreferenceStore::Instance().WriteCount(), writes);
    };
    std::map<std::string, std::string> written;
    for (const Case& c : cases) {
        const std::string path = Write(std::string(c.name) + ".shiftrun", c.file());
        // Read back before the import, as the baseline for this file. The lookup relies on Write
        // and the folder walk spelling the path alike.
        written[path] = FolderContents(game_->folder())[path];
        check(c.name, ImportRunFile(path, sim_), c.status, c.check, c.says);
    }
    // 100 MB of zeros, sparse: refused on its size, before a byte is read.
    const std::string huge = (files_ / "huge.shiftrun").string();
    {
        std::ofstream out(huge, std::ios::binary);
        // Seeking to the last offset, 104857599, and putting one byte there makes the file exactly
        // 104857600 bytes. The enclosing block closes the stream before the import looks at the
        // size.
        out.seekp(100LL * 1024 * 1024 - 1);
        out.put('\0');
    }
    check("100 MB", ImportRunFile(huge, sim_), S::Refused, "size", "too large");
    check("no file", ImportRunFile((files_ / "absent.shiftrun").string(), sim_), S::Refused, "read",
          "cannot be read");
    // Removed before the second snapshot, which would otherwise load all of it into memory and
    // find a file that before does not have.
    fs::remove(huge);
    auto after = FolderContents(game_->folder());
    for (const auto& [path, contents] : written) {
        EXPECT_EQ(after[path], contents) << "an import changed " << path;
        // With each imported file compared and taken out, what is left must equal the first
        // snapshot, so a stray file left by an import fails the last check.
        after.erase(path);
    }
    EXPECT_EQ(after, before);
}

}  // namespace
}  // namespace strip
