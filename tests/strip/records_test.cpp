#include "strip/records.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/io/text_file.h"

namespace strip {
namespace {

class RecordsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("shiftpoint-records-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir_);
        path_ = (dir_ / RecordsBook::kFileName).string();
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    static RunEntry Run(const std::string& car, const std::string& track, float quarter) {
        RunEntry e;
        e.car = car;
        e.track = track;
        e.slip.ran = true;
        e.slip.quarterMile = quarter;
        e.slip.sixtyFeet = 1.9f;
        return e;
    }
    void Write(const std::string& text) { std::ofstream(path_) << text; }

    engine::World world_;
    std::filesystem::path dir_;
    std::string path_;
};

TEST_F(RecordsTest, BestsPerCarAndTrackSurviveARestart) {
    {
        RecordsBook book(path_);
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
    dnf.slip.quarterMile.reset();
    EXPECT_FALSE(book.Book(dnf));
    EXPECT_EQ(book.Best("Eclipse", "ZK_City_Night"), nullptr);
    EXPECT_EQ(book.History().size(), 1u);
}

TEST_F(RecordsTest, ADamagedFileIsKeptAsideWithOneLogLineAndTheGameGoesOn) {
    for (const char* damaged :
         {"{\"bests\": [", "[1, 2]", "{\"bests\": [{\"car\": 3}], \"history\": []}",
          "{\"bests\": {}, \"history\": []}"}) {
        Write(damaged);
        engine::Log::ClearCaptured();
        RecordsBook book(path_);
        int errors = 0;
        for (const engine::LogLine& line : engine::Log::Captured()) {
            if (line.level >= engine::LogLevel::Warning) ++errors;
        }
        EXPECT_EQ(errors, 1) << damaged;
        EXPECT_TRUE(book.Bests().empty());
        std::string kept;
        ASSERT_TRUE(engine::ReadTextFile(path_ + ".corrupt", kept, nullptr)) << damaged;
        EXPECT_EQ(kept, damaged);
        // The next run replaces the damaged file with a good one.
        EXPECT_TRUE(book.Book(Run("Eclipse", "ZK_City_Night", 13.0f)));
        RecordsBook again(path_);
        EXPECT_NE(again.Best("Eclipse", "ZK_City_Night"), nullptr);
        std::filesystem::remove(path_ + ".corrupt");
    }
}

TEST_F(RecordsTest, AFileThatCannotBeReadIsNeverWrittenOver) {
    std::filesystem::create_directory(path_);  // something there, not a file
    RecordsBook book(path_);
    EXPECT_FALSE(book.Writable());
    book.Book(Run("Eclipse", "ZK_City_Night", 13.0f));
    EXPECT_TRUE(std::filesystem::is_directory(path_));
    EXPECT_NE(book.Best("Eclipse", "ZK_City_Night"), nullptr) << "kept for this run";
}

}  // namespace
}  // namespace strip
