/*
 * Books runs into a RecordsBook and opens a second book on the same path, so that what is checked
 * is what reached the disk. The first tests cover bests and history; the later ones damage the
 * file, or block its path or folder, and check that the old content is kept aside before anything
 * replaces it. Runs that could not be saved stay in the book until a flush, a focus loss or a quit
 * writes them. Storage notices are shared by the whole process, so they are reset around each
 * test, and every test works in a temporary folder of its own.
 */
#include "strip/records.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/io/data_folder.h"
#include "engine/io/storage_status.h"
#include "engine/io/text_file.h"

namespace strip {
namespace {

class RecordsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::StorageStatus::Reset();
        dir_ = std::filesystem::temp_directory_path() /
               ("shiftpoint-records-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir_);
        path_ = (dir_ / RecordsBook::kFileName).string();
    }
    void TearDown() override {
        std::filesystem::remove_all(dir_);
        engine::StorageStatus::Reset();
    }
    // Looks through the notices taken by this one call and stops at the first match. The others
    // are not looked at again, so ask right after the step that should have raised the notice.
    static bool Noticed(engine::StorageNotice::Kind kind) {
        for (const engine::StorageNotice& n : engine::StorageStatus::TakeNew()) {
            if (n.kind == kind) return true;
        }
        return false;
    }

    static RunEntry Run(const std::string& car, const std::string& track, float quarter) {
        RunEntry e;
        e.car = car;
        e.track = track;
        e.slip.ran = true;
        e.slip.quarterMile = quarter;
        // The same figure in every run, so a test can see that the rest of the slip is stored
        // along with the quarter mile that made it a best.
        e.slip.sixtyFeet = 1.9f;
        return e;
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // book opens the path. Earlier content is replaced.
    void Write(const std::string& text) { std::ofstream(path_) << text; }

    engine::World world_;
    std::filesystem::path dir_;
    std::string path_;
};

TEST_F(RecordsTest, BestsPerCarAndTrackSurviveARestart) {
    {
        RecordsBook book(path_);
        // Book returns whether the run is a new best for its car and track, and the comparison is
        // strict: after 13.2, another 13.2 returns false and 12.9 returns true. All six runs enter
        // the history either way.
        EXPECT_TRUE(book.Book(Run("Eclipse", "ZK_City_Night", 13.2f)));
        EXPECT_FALSE(book.Book(Run("Eclipse", "ZK_City_Night", 13.5f))) << "slower is no best";
        EXPECT_FALSE(book.Book(Run("Eclipse", "ZK_City_Night", 13.2f))) << "a tie is no best";
        EXPECT_TRUE(book.Book(Run("Eclipse", "ZK_City_Night", 12.9f)));
        EXPECT_TRUE(book.Book(Run("Eclipse", "ZK_DesertTrack", 14.0f))) << "each track its own";
        EXPECT_TRUE(book.Book(Run("Other", "ZK_City_Night", 15.0f))) << "each car its own";
    }
    RecordsBook again(path_);
    const RunEntry* best = again.Best("Eclipse", "ZK_City_Night");
    ASSERT_NE(best, nullptr);
    EXPECT_FLOAT_EQ(*best->slip.quarterMile, 12.9f);
    EXPECT_FLOAT_EQ(*best->slip.sixtyFeet, 1.9f);
    const auto eclipse = again.BestsOf("Eclipse");
    ASSERT_EQ(eclipse.size(), 2u);
    EXPECT_EQ(eclipse[0]->track, "ZK_City_Night") << "fastest first";
    EXPECT_EQ(again.History().size(), 6u);
}

TEST_F(RecordsTest, HistoryKeepsTheLastFifty) {
    RecordsBook book(path_);
    // Quarter miles fall from 20.0 to 14.1 in tenths, so each value tells its booking. The ten
    // oldest go, which leaves 19.0 at the front and 14.1 at the back.
    for (int i = 0; i < 60; ++i) book.Book(Run("Eclipse", "ZK_City_Night", 20.0f - 0.1f * i));
    EXPECT_EQ(book.History().size(), RecordsBook::kHistoryLength) << "in the book as in the file";
    RecordsBook again(path_);
    ASSERT_EQ(again.History().size(), RecordsBook::kHistoryLength);
    EXPECT_FLOAT_EQ(*again.History().front().slip.quarterMile, 20.0f - 0.1f * 10);
    EXPECT_FLOAT_EQ(*again.History().back().slip.quarterMile, 20.0f - 0.1f * 59);
}

TEST_F(RecordsTest, ARunWithoutAQuarterMileIsHistoryOnly) {
    RecordsBook book(path_);
    RunEntry dnf = Run("Eclipse", "ZK_City_Night", 0.0f);
    // An empty time means the distance was not reached. Left at 0.0 it would be a time, and one
    // that no real run could beat.
    dnf.slip.quarterMile.reset();
    EXPECT_FALSE(book.Book(dnf));
    EXPECT_EQ(book.Best("Eclipse", "ZK_City_Night"), nullptr);
    EXPECT_EQ(book.History().size(), 1u);
}

TEST_F(RecordsTest, ADamagedFileIsKeptAsideWithOneLogLineAndTheGameGoesOn) {
    // The four texts fail at different depths: JSON that breaks off, a top level that is no
    // object, an entry with a wrong field type, and a list that is an object.
    for (const char* damaged :
         {"{\"bests\": [", "[1, 2]", "{\"bests\": [{\"car\": 3}], \"history\": []}",
          "{\"bests\": {}, \"history\": []}"}) {
        Write(damaged);
        // Cleared before the book is made, so the count below holds this book's lines and none
        // from the previous text.
        engine::Log::ClearCaptured();
        RecordsBook book(path_);
        int lines = 0;
        for (const engine::LogLine& line : engine::Log::Captured()) {
            if (line.text.find("RECORDS:") != std::string::npos) ++lines;
        }
        EXPECT_EQ(lines, 1) << damaged;
        EXPECT_TRUE(Noticed(engine::StorageNotice::Kind::SetAside)) << damaged;
        EXPECT_TRUE(book.Bests().empty());
        std::string kept;
        ASSERT_TRUE(engine::ReadTextFile(path_ + ".corrupt", kept, nullptr)) << damaged;
        EXPECT_EQ(kept, damaged);
        // The next run replaces the damaged file with a good one.
        EXPECT_TRUE(book.Book(Run("Eclipse", "ZK_City_Night", 13.0f)));
        RecordsBook again(path_);
        EXPECT_NE(again.Best("Eclipse", "ZK_City_Night"), nullptr);
        // The name must be free again for the next text, because a copy already there is not
        // replaced and the new one would go to a numbered name.
        std::filesystem::remove(path_ + ".corrupt");
        engine::StorageStatus::Reset();
    }
}

// One bad entry costs that entry: the other bests and the history stay, and
// a second damage later keeps its own copy beside the first.
TEST_F(RecordsTest, ADamagedEntryCostsOnlyThatEntry) {
    {
        RecordsBook book(path_);
        book.Book(Run("Eclipse", "ZK_City_Night", 13.0f));
        book.Book(Run("Other", "ZK_City_Night", 14.0f));
        book.Book(Run("Third", "ZK_City_Night", 15.0f));
    }
    // Starting from a document the book itself wrote makes the two edits below the sole damage.
    // Bests index 1 is the 14.0 run of "Other", and one of three history entries is spoiled, so
    // two remain.
    nlohmann::json document = RecordsBook(path_).ToJson();
    document["bests"][1]["slip"] = "damaged";
    document["history"][0] = 7;
    Write(document.dump(4));
    RecordsBook book(path_);
    EXPECT_NE(book.Best("Eclipse", "ZK_City_Night"), nullptr);
    EXPECT_EQ(book.Best("Other", "ZK_City_Night"), nullptr) << "the damaged one";
    EXPECT_NE(book.Best("Third", "ZK_City_Night"), nullptr);
    EXPECT_EQ(book.History().size(), 2u);
    EXPECT_TRUE(Noticed(engine::StorageNotice::Kind::SetAside));

    Write("{\"bests\": [7], \"history\": []}");
    RecordsBook(path_).Bests();
    std::string first;
    std::string second;
    ASSERT_TRUE(engine::ReadTextFile(path_ + ".corrupt", first, nullptr));
    ASSERT_TRUE(engine::ReadTextFile(path_ + ".corrupt.2", second, nullptr));
    EXPECT_EQ(first, document.dump(4)) << "never replaced by a later copy";
    EXPECT_EQ(second, "{\"bests\": [7], \"history\": []}");
}

TEST_F(RecordsTest, AFileThatCannotBeReadIsNeverWrittenOver) {
    // A directory at the path exists but cannot be read as a file, and unlike permission bits this
    // also holds for root.
    std::filesystem::create_directory(path_);  // something there, not a file
    RecordsBook book(path_);
    EXPECT_FALSE(book.Writable());
    EXPECT_TRUE(Noticed(engine::StorageNotice::Kind::NotRead)) << "the player is told";
    book.Book(Run("Eclipse", "ZK_City_Night", 13.0f));
    EXPECT_TRUE(std::filesystem::is_directory(path_));
    EXPECT_NE(book.Best("Eclipse", "ZK_City_Night"), nullptr) << "kept for this run";
}

// A damaged file whose copy cannot be kept (a folder that cannot be
// written) is not replaced until the copy is safe.
TEST_F(RecordsTest, ADamagedFileIsNotReplacedBeforeItsCopyIsKept) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes any folder";
    Write("{\"bests\": [7], \"history\": []}");
    // With read and search rights alone the damaged file can still be read, but no new file can be
    // made beside it, so the copy fails.
    std::filesystem::permissions(
        dir_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    RecordsBook book(path_);
    book.Book(Run("Eclipse", "ZK_City_Night", 13.0f));
    EXPECT_TRUE(book.HasUnsavedRuns());
    // Rights are given back before the first ASSERT, because a test that stopped earlier would
    // leave a folder that TearDown cannot empty.
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all);
    std::string text;
    ASSERT_TRUE(engine::ReadTextFile(path_, text, nullptr));
    EXPECT_EQ(text, "{\"bests\": [7], \"history\": []}") << "still the damaged file";
    // Opening up the folder changes nothing by itself. The flush has to store the copy first and
    // then write the good file over the damaged one.
    EXPECT_TRUE(book.Flush());
    ASSERT_TRUE(engine::ReadTextFile(path_ + ".corrupt", text, nullptr));
    EXPECT_EQ(text, "{\"bests\": [7], \"history\": []}");
    EXPECT_NE(RecordsBook(path_).Best("Eclipse", "ZK_City_Night"), nullptr);
}

// A folder put in the file's place after the start makes every write fail
// (even for root) until it goes; the best shown in the meantime must reach
// the disk at the next focus loss or quit, and the player is told meanwhile.
TEST_F(RecordsTest, ABestThatCouldNotBeWrittenIsWrittenAtFocusLossAndQuit) {
    // The data folder is set for the whole process, so it is put back at the end. The checks in
    // the loop are all EXPECT, so a failed one still reaches that line.
    const std::string before = engine::DataFolder::Path();
    engine::DataFolder::SetPath(dir_.string());
    for (const bool quit : {false, true}) {
        std::filesystem::remove_all(path_);
        // A new world comes before the book is fetched in each pass. The second pass expects 13.0
        // to be a best again, so Instance must then give a book that does not hold the first
        // pass's run.
        engine::World world;
        RecordsBook& book = RecordsBook::Instance();
        // Made after the book is fetched, so that saving fails and not the first read.
        std::filesystem::create_directory(path_);
        EXPECT_TRUE(book.Book(Run("Eclipse", "ZK_City_Night", 13.0f)));
        EXPECT_TRUE(book.HasUnsavedRuns());
        EXPECT_FALSE(book.Writable());
        EXPECT_TRUE(Noticed(engine::StorageNotice::Kind::NotSaved)) << "the player is told";
        world.SetApplicationFocus(true);
        EXPECT_TRUE(book.HasUnsavedRuns()) << "the folder is still there";
        std::filesystem::remove(path_);
        if (quit) {
            world.Quit();
        } else {
            world.SetApplicationFocus(false);
        }
        EXPECT_FALSE(book.HasUnsavedRuns()) << (quit ? "quit" : "focus loss");
        EXPECT_TRUE(engine::StorageStatus::Active().empty()) << "the cause has cleared";
        RecordsBook again(path_);
        EXPECT_NE(again.Best("Eclipse", "ZK_City_Night"), nullptr)
            << (quit ? "quit" : "focus loss");
    }
    engine::DataFolder::SetPath(before);
}

}  // namespace
}  // namespace strip
