/*
 * Exercises the file layer beneath the saves: replacing a file through a temporary, reading with a
 * reason for failure, keeping copies of damaged files and clearing up temporaries left by ended
 * processes. Most tests list the whole folder afterwards, so a stray or vanished file fails them
 * as surely as wrong content. Reads sort a path into read, missing or failed, and callers rely on
 * that to decide whether they may start afresh. The last tests cover where the data folder lies
 * and how it is created.
 */
#include "engine/io/text_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/data_folder.h"
#include "engine/io/storage_status.h"
#include "engine/io/temp_folder.h"

namespace engine {
namespace {

using namespace std::string_literals;
using testing::TempFolder;

TEST(TextFile, WriteReplacesTheFileAndLeavesNoTemporaryBehind) {
    TempFolder folder;
    const std::string path = folder.File("CarData.json");
    const std::string first = "{\n    \"cars\": []\n}\n";
    // The s suffix keeps the bytes after the nul, so the text checks that content is written and
    // read by length, with no line end added.
    const std::string second = "bytes \0 and \xff, no line end"s;
    // The outcome must be the same with and without sync. In the second round the first write also
    // replaces a file that already exists.
    for (bool sync : {true, false}) {
        std::string error;
        ASSERT_TRUE(WriteTextFileAtomic(path, first, &error, sync)) << error;
        ASSERT_TRUE(WriteTextFileAtomic(path, second, &error, sync)) << error;
        std::string read;
        ASSERT_TRUE(ReadTextFile(path, read, &error)) << error;
        EXPECT_EQ(read, second);
        // The listing shows hidden names too, so a temporary that was not renamed or removed would
        // appear here.
        EXPECT_EQ(folder.Entries(), std::set<std::string>{"CarData.json"});
    }
    EXPECT_TRUE(FileExists(path));
}

TEST(TextFile, FailedReplaceKeepsTheOldTargetAndReportsIt) {
    TempFolder folder;
    // A folder in the way cannot be replaced by a file.
    const std::string path = folder.File("ProgressData.json");
    std::filesystem::create_directory(path);
    // With a file inside, the folder cannot be replaced even by a call that would accept an empty
    // one.
    folder.Put("ProgressData.json/inside", "old");

    std::string error;
    EXPECT_FALSE(WriteTextFileAtomic(path, "new", &error));
    // The message names the target the caller asked for, so a log line tells which save failed.
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_EQ(folder.Get("ProgressData.json/inside"), "old");
    EXPECT_EQ(folder.Entries(), std::set<std::string>{"ProgressData.json"});
    // FileExists is false for a folder, even though something is at the path.
    EXPECT_FALSE(FileExists(path));

    error.clear();
    // The writer does not create parent folders; that is left to the caller, as
    // DataFolder::EnsureExists does for the data folder.
    EXPECT_FALSE(WriteTextFileAtomic(folder.File("missing/CarData.json"), "x", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(folder.Entries(), std::set<std::string>{"ProgressData.json"});
}

TEST(TextFile, ReadReportsMissingFilesAndFolders) {
    TempFolder folder;
    // Filled beforehand to show that a failed read empties the output, so a caller who overlooks
    // the result does not go on with old text.
    std::string read = "stale";
    std::string error;
    EXPECT_FALSE(ReadTextFile(folder.File("absent.json"), read, &error));
    EXPECT_TRUE(read.empty());
    EXPECT_NE(error.find("absent.json"), std::string::npos) << error;

    error.clear();
    // On Linux a folder can be opened for reading and only the read itself fails, so checking the
    // open alone would not catch this.
    EXPECT_FALSE(ReadTextFile(folder.Path(), read, &error));
    EXPECT_FALSE(error.empty());
    // The error text is optional, and a null pointer must be accepted on the failing path too.
    EXPECT_FALSE(ReadTextFile(folder.Path(), read, nullptr));
}

// A second damage must not destroy the first one's evidence: every copy
// gets a name of its own, the newest few are kept, and the player is told
// of each.
TEST(TextFile, KeptCopiesNeverReplaceAnEarlierOneAndTheNewestFewStay) {
    TempFolder folder;
    LogCapture log;
    StorageStatus::Reset();
    const std::string path = folder.File("CarData.json");
    folder.Put("CarData.json", "first damage");
    ASSERT_TRUE(KeepAsideCorrupt(path));
    folder.Put("CarData.json", "second damage");
    ASSERT_TRUE(KeepAsideCorrupt(path));
    // KeepAsideCorrupt moves the file, so CarData.json itself is gone. The first copy has no
    // number and the next one starts at 2.
    EXPECT_EQ(folder.Entries(),
              (std::set<std::string>{"CarData.json.corrupt", "CarData.json.corrupt.2"}));
    EXPECT_EQ(folder.Get("CarData.json.corrupt"), "first damage");
    EXPECT_EQ(folder.Get("CarData.json.corrupt.2"), "second damage");
    EXPECT_EQ(log.Count("IO: kept damaged file"), 2u);
    const std::vector<StorageNotice> told = StorageStatus::TakeNew();
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[1].kind, StorageNotice::Kind::SetAside);
    // The notice gives the bare file name of the copy, without its folder.
    EXPECT_EQ(told[1].cause, "CarData.json.corrupt.2");

    // A copy the player removed leaves no gap to be filled: numbers only rise.
    std::filesystem::remove(folder.File("CarData.json.corrupt"));
    for (int i = 3; i <= 8; ++i) {
        // The text comes from the caller, so this works although no CarData.json exists at this
        // point. Copy 2 is still there, so the numbers go on from 3.
        ASSERT_TRUE(KeepCopyAsCorrupt(path, "damage " + std::to_string(i)));
    }
    std::set<std::string> newest;
    // With a limit of n copies, 8 - n + 1 to 8 remain; for n = 3 that would be 6, 7 and 8. The
    // check holds for limits up to 7, as only copies 2 to 8 are left to choose from.
    for (int i = 8 - kKeptCorruptCopies + 1; i <= 8; ++i) {
        newest.insert("CarData.json.corrupt." + std::to_string(i));
    }
    EXPECT_EQ(folder.Entries(), newest);
    EXPECT_EQ(folder.Get("CarData.json.corrupt.8"), "damage 8");
    // Text equal to a kept copy counts as success without a new file. Otherwise each start with
    // the same damaged file would push out an older, different copy.
    ASSERT_TRUE(KeepCopyAsCorrupt(path, "damage 8"));
    EXPECT_EQ(folder.Entries(), newest) << "the same damage found again has its copy";

    // Nothing is there to move, which is reported as a failure and logged.
    EXPECT_FALSE(KeepAsideCorrupt(folder.File("gone.json")));
    EXPECT_TRUE(log.Contains("IO: cannot keep damaged file"));
    StorageStatus::Reset();
}

// Only what is certainly nothing may count as a first start; everything
// else is a file whose content is unknown and must be kept.
TEST(TextFile, ReadTellsAFirstStartFromAFileThatIsThereButUnreadable) {
    TempFolder folder;
    folder.Put("regular", "text");
    folder.Put("plain-file", "x");
    std::filesystem::create_directory(folder.File("folder"));
    ASSERT_EQ(::mkfifo(folder.File("fifo").c_str(), 0600), 0);
    // The link itself exists while its target does not, so a check that follows links would take
    // this for an absent file.
    std::filesystem::create_symlink(folder.File("gone"), folder.File("dangling"));
    struct Case {
        const char* name;
        ReadOutcome outcome;
        const char* cause;
    };
    // A path through a regular file is Missing, since nothing can exist there. The dangling link
    // is Failed, because a write to that path would replace something the user put there.
    const Case cases[] = {
        {"regular", ReadOutcome::Read, ""},
        {"absent", ReadOutcome::Missing, ""},
        {"plain-file/inside", ReadOutcome::Missing, ""},
        {"folder", ReadOutcome::Failed, "it is a folder"},
        // Without the non-blocking open this would wait for a writer for ever.
        {"fifo", ReadOutcome::Failed, "it is not a regular file"},
        {"dangling", ReadOutcome::Failed, "it is a link to a missing file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string read = "stale";
        std::string error;
        std::string cause;
        EXPECT_EQ(ReadExistingTextFile(folder.File(c.name), read, &error, &cause), c.outcome);
        if (c.outcome == ReadOutcome::Read) {
            EXPECT_EQ(read, "text");
        } else {
            EXPECT_TRUE(read.empty());
            // The error text names the path for a missing file as well as for a failed read.
            EXPECT_NE(error.find(c.name), std::string::npos) << error;
        }
        // The short cause is compared only for failures, where it is the part that says what is in
        // the way.
        if (c.outcome == ReadOutcome::Failed) {
            EXPECT_EQ(cause, c.cause);
        }
    }
}

TEST(TextFile, ReadOfAFileWithoutPermissionFails) {
    TempFolder folder;
    folder.Put("CarData.json", "{}");
    ::chmod(folder.File("CarData.json").c_str(), 0);
    // Root can read the file in spite of mode 0, so the test is skipped for such a user.
    if (::access(folder.File("CarData.json").c_str(), R_OK) == 0) {
        GTEST_SKIP() << "permissions do not hold for this user";
    }
    std::string read;
    std::string cause;
    // The cause is filled in even when no full error text is asked for.
    EXPECT_EQ(ReadExistingTextFile(folder.File("CarData.json"), read, nullptr, &cause),
              ReadOutcome::Failed);
    EXPECT_EQ(cause, "permission denied");
}

TEST(TextFile, OrphanedTemporariesOfDeadWritersAreRemoved) {
    TempFolder folder;
    LogCapture log;
    // A child that has ended and been reaped supplies a pid with no process behind it. Before
    // waitpid it would still count as existing.
    const pid_t dead = ::fork();
    if (dead == 0) ::_exit(0);
    ASSERT_GT(dead, 0);
    ::waitpid(dead, nullptr, 0);
    const std::string deadPid = std::to_string(dead);
    // The parent is a running process other than this one, so its temporaries must be left alone.
    const std::string livePid = std::to_string(::getppid());
    const std::string ownPid = std::to_string(::getpid());
    // Names that come close but must stay. The pid has to belong to an ended process, so 0, the
    // parent and this process do not qualify. The number after it must be present and free of
    // trailing characters, the target must be the file asked about, and a copy number may not
    // start with 0.
    const std::set<std::string> kept = {
        "prefs.json",
        "."
        "prefs.json.tmp-" +
            livePid + "-0",  // may be writing right now
        "."
        "prefs.json.tmp-" +
            ownPid + "-3",
        "."
        "CarData.json.tmp-" +
            deadPid + "-0",  // another file's, removed by its owner
        "."
        "prefs.json.tmp-" +
            deadPid,  // not a name we make
        "."
        "prefs.json.tmp-0-1",
        "."
        "prefs.json.tmp-" +
            deadPid + "-1x",
        ".prefs.json.corrupted.tmp-" + deadPid + "-0",  // no copy of ours
        ".prefs.json.corrupt.01.tmp-" + deadPid + "-0",
    };
    for (const std::string& name : kept) folder.Put(name, "x");
    folder.Put(
        "."
        "prefs.json.tmp-" +
            deadPid + "-0",
        "half a save");
    folder.Put(
        "."
        "prefs.json.tmp-" +
            deadPid + "-17",
        "another");
    // The kept copies of a damaged file are written the same way.
    folder.Put(".prefs.json.corrupt.tmp-" + deadPid + "-4", "half a copy");
    folder.Put(".prefs.json.corrupt.3.tmp-" + deadPid + "-5", "half a later copy");
    // The name fits and the writer is dead, but it is a folder, so it is neither removed nor
    // counted.
    std::filesystem::create_directory(
        folder.File("."
                    "prefs.json.tmp-" +
                    deadPid + "-2"));

    // Numbers 0 and 17 of prefs.json itself, and one temporary each of its copies .corrupt and
    // .corrupt.3.
    EXPECT_EQ(RemoveOrphanedTemporaryFiles(folder.File("prefs.json")), 4);
    std::set<std::string> expected = kept;
    expected.insert(
        "."
        "prefs.json.tmp-" +
        deadPid + "-2");  // only files go
    EXPECT_EQ(folder.Entries(), expected);
    EXPECT_EQ(log.Count("IO: removed 4 temporary files"), 1u);

    // A second run finds nothing more to do, and a folder that does not exist gives 0 as well, not
    // an error.
    EXPECT_EQ(RemoveOrphanedTemporaryFiles(folder.File("prefs.json")), 0);
    EXPECT_EQ(RemoveOrphanedTemporaryFiles(folder.File("missing-folder/prefs.json")), 0);
}

// A file far larger than any save (here a sparse one of 16 GB) is not read
// into memory: it is moved aside, the player is told, and the start goes on
// as a first start.
TEST(TextFile, AFileTooLargeToBeASaveIsKeptAsideUnread) {
    TempFolder folder;
    LogCapture log;
    StorageStatus::Reset();
    const std::string path = folder.File("prefs.json");
    folder.Put("prefs.json", "");
    // Growing a file with truncate adds a hole that takes up almost no disk space. The ll is
    // needed because 16 << 30 does not fit an int.
    ASSERT_EQ(::truncate(path.c_str(), 16ll << 30), 0);
    std::string text = "left over";
    std::string cause;
    // Missing, although a file was there: it has been moved out of the way by now, so the caller
    // may start afresh and write to the path. The cause still says what happened.
    EXPECT_EQ(ReadExistingTextFile(path, text, nullptr, &cause), ReadOutcome::Missing);
    EXPECT_TRUE(text.empty());
    EXPECT_EQ(cause, "it is too large");
    // Moved, not copied, as a copy would mean reading all of it.
    EXPECT_EQ(folder.Entries(), std::set<std::string>{"prefs.json.corrupt"});
    const std::vector<StorageNotice> told = StorageStatus::TakeNew();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].kind, StorageNotice::Kind::SetAside);
    EXPECT_TRUE(log.Contains("is larger than 64 MB"));

    // A later damage of the same file gets a copy of its own beside it.
    folder.Put("prefs.json", "damage");
    ASSERT_TRUE(KeepCopyAsCorrupt(path, "damage"));
    EXPECT_EQ(folder.Get("prefs.json.corrupt.2"), "damage");
    StorageStatus::Reset();
}

TEST(TextFile, CopyAsCorruptLeavesTheDamagedFileInPlace) {
    TempFolder folder;
    LogCapture log;
    const std::string path = folder.File("CarData.json");
    folder.Put("CarData.json", "damage");
    folder.Put("CarData.json.corrupt", "older damage");
    // The text passed in differs from the file on purpose: the copy must hold what the caller
    // read, not what is on disk at this moment.
    ASSERT_TRUE(KeepCopyAsCorrupt(path, "damage as read"));
    EXPECT_EQ(folder.Get("CarData.json"), "damage");
    EXPECT_EQ(folder.Get("CarData.json.corrupt"), "older damage");
    EXPECT_EQ(folder.Get("CarData.json.corrupt.2"), "damage as read");
    EXPECT_EQ(folder.Entries(), (std::set<std::string>{"CarData.json", "CarData.json.corrupt",
                                                       "CarData.json.corrupt.2"}));

    std::string cause;
    // A copy cannot be written into a folder that does not exist. The cause gives the system's
    // reason in lower case.
    EXPECT_FALSE(KeepCopyAsCorrupt(folder.File("missing/CarData.json"), "x", &cause));
    EXPECT_EQ(cause, "no such file or directory");
    EXPECT_TRUE(log.Contains("IO: cannot keep a copy of damaged file"));
}

// The environment belongs to the whole process, so both variables are saved before each test and
// put back after it; otherwise later tests would run with a made-up home folder.
class DataFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : {"XDG_DATA_HOME", "HOME"}) {
            const char* value = std::getenv(name);
            // Copied into a string, because the pointer from getenv may no longer be valid once
            // setenv has run. An empty optional stands for a variable that was not set, which
            // differs from one set to an empty text.
            saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_) {
            // A variable that was unset before is removed again, not set to an empty text.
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
    // An absolute XDG_DATA_HOME wins over HOME, and the game's own folder name is added to it.
    EXPECT_EQ(DataFolder::DefaultPath(), "/data/racer/shiftpoint");
    // Empty and relative values are to be ignored.
    for (const char* ignored : {"", "relative/data"}) {
        ::setenv("XDG_DATA_HOME", ignored, 1);
        EXPECT_EQ(DataFolder::DefaultPath(), "/home/racer/.local/share/shiftpoint");
    }
    ::unsetenv("XDG_DATA_HOME");
    // An unset variable gives the same fallback below HOME as an empty or relative one.
    EXPECT_EQ(DataFolder::DefaultPath(), "/home/racer/.local/share/shiftpoint");
}

TEST_F(DataFolderTest, EnsureExistsCreatesParentsAndLogsFailure) {
    TempFolder folder;
    LogCapture log;
    // Neither a nor b exists yet, so the whole chain of folders has to be created. The second call
    // finds it in place and must succeed too.
    DataFolder::SetPath(folder.File("a/b/shiftpoint"));
    EXPECT_EQ(DataFolder::Path(), folder.File("a/b/shiftpoint"));
    EXPECT_TRUE(DataFolder::EnsureExists());
    EXPECT_TRUE(DataFolder::EnsureExists());
    EXPECT_TRUE(std::filesystem::is_directory(DataFolder::Path()));

    folder.Put("file", "not a folder");
    // The parent is a regular file, so no folder can be created below it, whatever rights the user
    // has.
    DataFolder::SetPath(folder.File("file/shiftpoint"));
    EXPECT_FALSE(DataFolder::EnsureExists());
    EXPECT_TRUE(log.Contains("IO: cannot create data folder"));
}

}  // namespace
}  // namespace engine
