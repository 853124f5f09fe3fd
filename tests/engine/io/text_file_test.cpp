#include "engine/io/text_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/data_folder.h"
#include "engine/io/temp_folder.h"

namespace engine {
namespace {

using namespace std::string_literals;
using testing::TempFolder;

TEST(TextFile, WriteReplacesTheFileAndLeavesNoTemporaryBehind) {
    TempFolder folder;
    const std::string path = folder.File("CarData.json");
    const std::string first = "{\n    \"cars\": []\n}\n";
    const std::string second = "bytes \0 and \xff, no line end"s;
    for (bool sync : {true, false}) {
        std::string error;
        ASSERT_TRUE(WriteTextFileAtomic(path, first, &error, sync)) << error;
        ASSERT_TRUE(WriteTextFileAtomic(path, second, &error, sync)) << error;
        std::string read;
        ASSERT_TRUE(ReadTextFile(path, read, &error)) << error;
        EXPECT_EQ(read, second);
        EXPECT_EQ(folder.Entries(), std::set<std::string>{"CarData.json"});
    }
    EXPECT_TRUE(FileExists(path));
}

TEST(TextFile, FailedReplaceKeepsTheOldTargetAndReportsIt) {
    TempFolder folder;
    // A folder in the way cannot be replaced by a file.
    const std::string path = folder.File("ProgressData.json");
    std::filesystem::create_directory(path);
    folder.Put("ProgressData.json/inside", "old");

    std::string error;
    EXPECT_FALSE(WriteTextFileAtomic(path, "new", &error));
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_EQ(folder.Get("ProgressData.json/inside"), "old");
    EXPECT_EQ(folder.Entries(), std::set<std::string>{"ProgressData.json"});
    EXPECT_FALSE(FileExists(path));

    error.clear();
    EXPECT_FALSE(WriteTextFileAtomic(folder.File("missing/CarData.json"), "x", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(folder.Entries(), std::set<std::string>{"ProgressData.json"});
}

TEST(TextFile, ReadReportsMissingFilesAndFolders) {
    TempFolder folder;
    std::string read = "stale";
    std::string error;
    EXPECT_FALSE(ReadTextFile(folder.File("absent.json"), read, &error));
    EXPECT_TRUE(read.empty());
    EXPECT_NE(error.find("absent.json"), std::string::npos) << error;

    error.clear();
    EXPECT_FALSE(ReadTextFile(folder.Path(), read, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(ReadTextFile(folder.Path(), read, nullptr));
}

TEST(TextFile, KeepAsideCorruptReplacesAnOlderCopyAndLogs) {
    TempFolder folder;
    LogCapture log;
    const std::string path = folder.File("CarData.json");
    folder.Put("CarData.json", "first damage");
    ASSERT_TRUE(KeepAsideCorrupt(path));
    folder.Put("CarData.json", "second damage");
    ASSERT_TRUE(KeepAsideCorrupt(path));

    EXPECT_EQ(folder.Entries(), std::set<std::string>{"CarData.json.corrupt"});
    EXPECT_EQ(folder.Get("CarData.json.corrupt"), "second damage");
    EXPECT_EQ(log.Count("IO: kept damaged file"), 2u);

    EXPECT_FALSE(KeepAsideCorrupt(path));
    EXPECT_TRUE(log.Contains("IO: cannot keep damaged file"));
}

class DataFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : {"XDG_DATA_HOME", "HOME"}) {
            const char* value = std::getenv(name);
            saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_) {
            if (value) {
                ::setenv(name, value->c_str(), 1);
            } else {
                ::unsetenv(name);
            }
        }
    }

  private:
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST_F(DataFolderTest, DefaultFollowsTheXdgRules) {
    ::setenv("HOME", "/home/racer", 1);
    ::setenv("XDG_DATA_HOME", "/data/racer", 1);
    EXPECT_EQ(DataFolder::DefaultPath(), "/data/racer/shiftpoint");
    // Empty and relative values are to be ignored.
    for (const char* ignored : {"", "relative/data"}) {
        ::setenv("XDG_DATA_HOME", ignored, 1);
        EXPECT_EQ(DataFolder::DefaultPath(), "/home/racer/.local/share/shiftpoint");
    }
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(DataFolder::DefaultPath(), "/home/racer/.local/share/shiftpoint");
}

TEST_F(DataFolderTest, EnsureExistsCreatesParentsAndLogsFailure) {
    TempFolder folder;
    LogCapture log;
    DataFolder::SetPath(folder.File("a/b/shiftpoint"));
    EXPECT_EQ(DataFolder::Path(), folder.File("a/b/shiftpoint"));
    EXPECT_TRUE(DataFolder::EnsureExists());
    EXPECT_TRUE(DataFolder::EnsureExists());
    EXPECT_TRUE(std::filesystem::is_directory(DataFolder::Path()));

    folder.Put("file", "not a folder");
    DataFolder::SetPath(folder.File("file/shiftpoint"));
    EXPECT_FALSE(DataFolder::EnsureExists());
    EXPECT_TRUE(log.Contains("IO: cannot create data folder"));
}

}  // namespace
}  // namespace engine
