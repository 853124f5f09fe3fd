/*
 * Exercises a typed key-value store that keeps its values in memory and writes them as one JSON
 * file. Changes mark the store as unsaved; Flush, a long enough run of Tick calls, a Load of
 * another path or the store's destruction then tries to write them. The tests mostly check a
 * result by opening a second store on the same path, so what they compare has really been through
 * the disk. Damaged, mistyped or unreadable files get the closest look, since a write over one of
 * these could cost the player their saved values. Log lines and StorageStatus notices are checked
 * along with the values.
 */
#include "engine/io/preference_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <set>
#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/io/data_folder.h"
#include "engine/io/storage_status.h"
#include "engine/io/temp_folder.h"

namespace engine {
namespace {

using namespace std::string_literals;
using testing::TempFolder;

// Each test gets a folder and a log capture of its own. A store made in a test body is destroyed
// before these members, so its last write still finds the folder in place.
class PreferenceStoreTest : public ::testing::Test {
  protected:
    // StorageStatus is static and outlives a test, so it is cleared on both sides: a notice left
    // by one test would upset the counts in another.
    PreferenceStoreTest() { StorageStatus::Reset(); }
    ~PreferenceStoreTest() override { StorageStatus::Reset(); }
    std::string PrefsPath() const { return folder_.File("prefs.json"); }

    TempFolder folder_;
    LogCapture log_;
};

// Values are not converted between types. A read of the wrong type acts as if the key were absent
// and gives the caller's default, or 0, 0.0f or an empty string when none is passed.
TEST_F(PreferenceStoreTest, ReadingAnotherTypeGivesThePassedDefault) {
    PreferenceStore store(PrefsPath());
    store.SetInt("PlayerMoney", 60000);
    store.SetFloat("Volume", 0.5f);
    store.SetString("LastUsedCar", "Eclipse");

    EXPECT_EQ(store.GetInt("PlayerMoney"), 60000);
    EXPECT_EQ(store.GetFloat("PlayerMoney", 1.5f), 1.5f);
    EXPECT_EQ(store.GetString("PlayerMoney", "none"), "none");
    EXPECT_EQ(store.GetInt("Volume", 7), 7);
    EXPECT_EQ(store.GetInt("LastUsedCar"), 0);
    EXPECT_EQ(store.GetFloat("LastUsedCar"), 0.0f);
    EXPECT_EQ(store.GetInt("absent", 10), 10);
    EXPECT_EQ(store.GetString("absent"), "");
    // HasKey looks at the name alone, whatever type is stored under it.
    EXPECT_TRUE(store.HasKey("Volume"));
    EXPECT_FALSE(store.HasKey("absent"));

    // A new type replaces the old value.
    store.SetFloat("PlayerMoney", 2.0f);
    // The default of -1 shows that the int 60000 is gone: one key holds one value of one type, not
    // one value for each type.
    EXPECT_EQ(store.GetInt("PlayerMoney", -1), -1);
    EXPECT_EQ(store.GetFloat("PlayerMoney"), 2.0f);
}

// Setting a value equal to the stored one must not mark the store as unsaved, or a game that sets
// its preferences on each frame would keep writing the file.
TEST_F(PreferenceStoreTest, OnlyRealChangesReachTheDisk) {
    PreferenceStore store(PrefsPath());
    store.SetInt("PlayerMoney", 60000);
    store.SetFloat("Volume", 0.0f);
    store.SetString("LastUsedCar", "Eclipse");
    // NaN is unequal to itself, so a plain == between old and new value would see a change each
    // time this is set again.
    store.SetFloat("Broken", std::nanf(""));
    ASSERT_TRUE(store.Flush());
    ASSERT_EQ(store.WriteCount(), 1u);
    const std::string written = folder_.Get("prefs.json");

    store.SetInt("PlayerMoney", 60000);
    store.SetFloat("Volume", 0.0f);
    store.SetString("LastUsedCar", "Eclipse");
    store.SetFloat("Broken", std::nanf(""));
    // Deleting a key that is not there changes nothing either.
    store.DeleteKey("absent");
    EXPECT_FALSE(store.HasUnsavedChanges());
    // With nothing to write, Flush still reports success, and WriteCount stays at 1.
    EXPECT_TRUE(store.Flush());
    store.Tick(10.0);
    EXPECT_EQ(store.WriteCount(), 1u);
    EXPECT_EQ(folder_.Get("prefs.json"), written);

    // Same number, other type or sign: both are changes.
    store.SetFloat("Volume", -0.0f);
    // 0.0f == -0.0f is true, yet the sign must reach the disk, so a comparison by == is not enough
    // here.
    EXPECT_TRUE(store.HasUnsavedChanges());
    store.Flush();
    store.SetInt("Volume", 0);
    store.Flush();
    store.DeleteKey("Volume");
    store.Flush();
    store.DeleteAll();
    store.Flush();
    store.DeleteAll();
    store.Flush();
    // The first write, then -0.0f, the int 0, DeleteKey and the first DeleteAll make five. The
    // second DeleteAll meets an empty store and adds none.
    EXPECT_EQ(store.WriteCount(), 5u);
}

TEST_F(PreferenceStoreTest, TickWritesBehindOnceTheDelayHasPassed) {
    PreferenceStore store(PrefsPath());
    // Time that passes with nothing unsaved must not count towards the delay; otherwise these 5
    // seconds would make the first short Tick below write at once.
    store.Tick(5.0);
    store.SetInt("ADS_CD", 3);
    store.SetInt("ADS_CD", 2);
    store.Tick(0.2);
    store.Tick(0.2);
    EXPECT_EQ(store.WriteCount(), 0u);
    EXPECT_FALSE(folder_.Entries().count("prefs.json"));
    // 0.2 + 0.2 + (delay - 0.4) adds up to the delay, so this is the Tick that writes. The test
    // needs a delay above 0.4 s here and, further down, one between 0.3 and 0.6 s.
    store.Tick(PreferenceStore::kWriteBehindDelaySeconds - 0.4);
    EXPECT_EQ(store.WriteCount(), 1u);
    EXPECT_FALSE(store.HasUnsavedChanges());
    // Both changes went out in a single write, and the file holds the later one.
    EXPECT_EQ(PreferenceStore(PrefsPath()).GetInt("ADS_CD"), 2);

    // The delay starts again with the next change, not from the last write.
    store.Tick(3.0);
    store.SetInt("ADS_CD", 1);
    store.Tick(0.3);
    EXPECT_EQ(store.WriteCount(), 1u);
    store.Tick(0.3);
    EXPECT_EQ(store.WriteCount(), 2u);
}

TEST_F(PreferenceStoreTest, ValuesSurviveARestartExactly) {
    // Values that a careless number format would lose: 0.1f has no exact binary form, FLT_MIN and
    // denorm_min sit at the bottom of the range, and JSON has no number for the infinities or NaN.
    // The NaN carries a payload, which must come back too.
    const float floats[] = {23.9f,
                            0.1f,
                            -0.0f,
                            FLT_MAX,
                            -FLT_MAX,
                            FLT_MIN,
                            std::numeric_limits<float>::denorm_min(),
                            7.038531e-26f,
                            INFINITY,
                            -INFINITY,
                            std::nanf("0x12345")};
    // The first non-empty string is split after \x9c because a hex escape takes in as many hex
    // digits as follow, and the b and e of the next word are such digits. The last one ends in
    // \xc3, which starts a two-byte UTF-8 character that never comes.
    const std::string strings[] = {
        "",
        "\xc3\x9c"
        "bermacht M2 \xf0\x9f\x98\x80",
        "quote \" backslash \\ line\n nul "s + '\0' + " end",
        "not UTF-8 \xff\xfe\xc3",
    };
    {
        PreferenceStore store(PrefsPath());
        store.SetInt("min", std::numeric_limits<std::int32_t>::min());
        store.SetInt("max", std::numeric_limits<std::int32_t>::max());
        for (std::size_t i = 0; i < std::size(floats); ++i)
            store.SetFloat("f" + std::to_string(i), floats[i]);
        for (std::size_t i = 0; i < std::size(strings); ++i)
            store.SetString("s" + std::to_string(i), strings[i]);
        // Keys may hold any valid UTF-8, including characters of four bytes.
        store.SetString("Schl\xc3\xbcssel \xf0\x9f\x98\x80", "key");
    }  // unsaved changes are written when the store goes away

    PreferenceStore store(PrefsPath());
    EXPECT_EQ(store.GetInt("min"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(store.GetInt("max"), std::numeric_limits<std::int32_t>::max());
    for (std::size_t i = 0; i < std::size(floats); ++i) {
        // Compared as bits: with ==, NaN would fail against itself and -0.0f would pass as 0.0f.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(store.GetFloat("f" + std::to_string(i))),
                  std::bit_cast<std::uint32_t>(floats[i]))
            << floats[i];
    }
    for (std::size_t i = 0; i < std::size(strings); ++i) {
        EXPECT_EQ(store.GetString("s" + std::to_string(i)), strings[i]);
    }
    EXPECT_EQ(store.GetString("Schl\xc3\xbcssel \xf0\x9f\x98\x80"), "key");
    // Neither the write nor the load of a sound file has anything to report, even with values
    // outside plain JSON.
    EXPECT_TRUE(log_.Lines().empty());
}

// Pins the exact bytes of the file, so a change of layout, key order or type names shows up here
// before it meets files players already have.
TEST_F(PreferenceStoreTest, FileHasTheDocumentedForm) {
    {
        PreferenceStore store(PrefsPath());
        store.SetString("b", "\xff");
        store.SetFloat("a", 0.8f);
        store.SetInt("PlayerMoney", 60000);
        store.SetFloat("c", -INFINITY);
    }
    // Keys come out in byte order, not in the order they were set, so the capital P precedes a.
    // 0.8f appears as 0.8, not as the longer 0.800000011920929 of its double value. The byte 0xff
    // is no UTF-8 and becomes base64 "/w==", and negative infinity is stored as its bits,
    // 0xff800000 = 4286578688.
    EXPECT_EQ(folder_.Get("prefs.json"),
              "{\n"
              "    \"PlayerMoney\": {\n"
              "        \"type\": \"int\",\n"
              "        \"value\": 60000\n"
              "    },\n"
              "    \"a\": {\n"
              "        \"type\": \"float\",\n"
              "        \"value\": 0.8\n"
              "    },\n"
              "    \"b\": {\n"
              "        \"type\": \"bytes\",\n"
              "        \"value\": \"/w==\"\n"
              "    },\n"
              "    \"c\": {\n"
              "        \"type\": \"float-bits\",\n"
              "        \"value\": 4286578688\n"
              "    }\n"
              "}\n");
}

// A damaged file keeps what of it can still be read (a cut, a trailing
// byte, a stray value cost only the entry they hit) and is copied aside.
TEST_F(PreferenceStoreTest, DamagedFileIsCopiedAsideAndWhatCanBeReadIsKept) {
    struct Case {
        std::string text;
        bool moneyKept;
    };
    // An empty file counts as damage, unlike an absent one. In the case with a repeated key the
    // later, bad entry wins, so the 5 is not kept. 1e309 is beyond even a double. "[1, 2]" and
    // "\"text\"" are valid JSON but no object. The last case needs the s suffix, or the text would
    // end before its nul byte.
    const Case cases[] = {
        {"", false},
        {"{\"PlayerMoney\": {\"type\": \"int\", \"value\": 5}", true},
        {"{\"PlayerMoney\": {\"type\": \"int\", \"value\": 5}} trailing", true},
        {"{\"PlayerMoney\": {\"type\": \"int\", \"value\": 5}, \"x\": ?, \"y\": 1}", true},
        {"{\"PlayerMoney\": {\"type\": \"int\", \"value\": 5}, \"PlayerMoney\": 7}", false},
        {"{\"PlayerMoney\": {\"type\": \"int\", \"value\": 1e309}}", false},
        {"[1, 2]", false},
        {"\"text\"", false},
        {"{\"a\": 1}\0"s, false},
    };
    for (const auto& [text, moneyKept] : cases) {
        // Each damage keeps a copy of its own; one case's copy at a time.
        std::filesystem::remove(folder_.File("prefs.json.corrupt"));
        folder_.Put("prefs.json", text);
        PreferenceStore store(PrefsPath());
        EXPECT_EQ(store.HasKey("PlayerMoney"), moneyKept) << text;
        if (moneyKept) {
            EXPECT_EQ(store.GetInt("PlayerMoney"), 5) << text;
        }
        // The damaged file stays until a good write replaces it, so a crash
        // before that write still finds it.
        EXPECT_EQ(folder_.Entries(), (std::set<std::string>{"prefs.json", "prefs.json.corrupt"}))
            << text;
        // Opening the store writes a copy and leaves prefs.json byte for byte as it was.
        EXPECT_EQ(folder_.Get("prefs.json"), text);
        EXPECT_EQ(folder_.Get("prefs.json.corrupt"), text);
        EXPECT_TRUE(log_.Contains("IO: preferences file")) << text;
        // Without this, the log check of the next case could be met by a line from this one.
        Log::ClearCaptured();
    }
    // prefs.json still holds the last case's damage, whose copy exists already. Opening it again
    // therefore adds no second copy, as the folder listing at the end shows.
    PreferenceStore store(PrefsPath());
    store.SetInt("PlayerMoney", 100);
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(PreferenceStore(PrefsPath()).GetInt("PlayerMoney"), 100);
    EXPECT_EQ(folder_.Entries(), (std::set<std::string>{"prefs.json", "prefs.json.corrupt"}));
}

TEST_F(PreferenceStoreTest, BadEntriesAreSkippedOneByOne) {
    // Of 15 entries, good, whole and raw are kept. The number limits are each missed by the
    // smallest step: 2147483648 is one above the largest int32, -2147483649 one below the
    // smallest, and 4294967296 is 2^32, one more than 32 bits hold. 1e39 fits a double but not a
    // float, whose largest value is about 3.4e38.
    folder_.Put("prefs.json", R"({
        "good": {"type": "int", "value": -7},
        "whole": {"type": "float", "value": 3},
        "notObject": 5,
        "noValue": {"type": "int"},
        "noType": {"value": 1},
        "tooBig": {"type": "int", "value": 2147483648},
        "tooSmall": {"type": "int", "value": -2147483649},
        "fraction": {"type": "int", "value": 1.5},
        "floatText": {"type": "float", "value": "1.0"},
        "floatHuge": {"type": "float", "value": 1e39},
        "bitsWide": {"type": "float-bits", "value": 4294967296},
        "number": {"type": "string", "value": 5},
        "badBase64": {"type": "bytes", "value": "%%%"},
        "odd": {"type": "double", "value": 1.0},
        "raw": {"type": "bytes", "value": "/w=="}
    })");
    PreferenceStore store(PrefsPath());
    EXPECT_EQ(store.GetInt("good"), -7);
    // A float entry may be written without a decimal point, while an int entry with a fraction is
    // refused.
    EXPECT_EQ(store.GetFloat("whole"), 3.0f);
    EXPECT_EQ(store.GetString("raw"), "\xff");
    // One line names every entry that was dropped.
    EXPECT_EQ(log_.Count("IO: skipped 12 preferences"), 1u);
    for (const char* key : {"notObject", "noValue", "tooBig", "floatHuge", "odd"}) {
        EXPECT_FALSE(store.HasKey(key)) << key;
        // The pattern takes in both quotes and the bracket after them, so it matches a whole key
        // name with its reason, not a part of a longer name.
        EXPECT_TRUE(log_.Contains("\"" + std::string(key) + "\" (")) << key;
    }
    // The next write drops them from prefs.json, so the file as read is kept.
    const std::string asRead = folder_.Get("prefs.json");
    EXPECT_EQ(folder_.Get("prefs.json.corrupt"), asRead);
    store.SetInt("good", 1);
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(folder_.Get("prefs.json.corrupt"), asRead);
}

TEST_F(PreferenceStoreTest, FailedWriteIsReportedAndKeptForLater) {
    // A path that runs through a regular file cannot exist. The load sees no file there and starts
    // empty, so saving stays allowed, but each write fails until the blocker is gone.
    folder_.Put("blocker", "a file where the folder should be");
    PreferenceStore store(folder_.File("blocker/prefs.json"));
    store.SetInt("PlayerMoney", 1);
    EXPECT_FALSE(store.Flush());
    // A failed Flush leaves the change marked as unsaved; that mark is what makes a later Tick try
    // again.
    EXPECT_TRUE(store.HasUnsavedChanges());
    EXPECT_EQ(store.WriteCount(), 0u);
    EXPECT_TRUE(log_.Contains("IO: cannot save preferences"));

    // Retried after a full delay, not on every frame, and the retries of the
    // same fault stay out of the log; the recovery is logged.
    Log::ClearCaptured();
    // This Tick passes the delay and retries in vain, which starts the delay afresh. After it, 0.1
    // + 0.1 s is too short for another try although the folder is there by then, and the next full
    // second brings the write.
    store.Tick(1.0);
    store.Tick(0.1);
    EXPECT_EQ(log_.Count("IO: cannot save preferences"), 0u);
    // The retry failed for the same reason, so it adds no second notice. The notice goes away once
    // a write succeeds.
    EXPECT_EQ(StorageStatus::Active().size(), 1u);
    std::filesystem::remove(folder_.File("blocker"));
    std::filesystem::create_directory(folder_.File("blocker"));
    store.Tick(0.1);
    EXPECT_EQ(store.WriteCount(), 0u);
    store.Tick(1.0);
    EXPECT_EQ(store.WriteCount(), 1u);
    EXPECT_EQ(log_.Count("IO: preferences saved again"), 1u);
    EXPECT_TRUE(StorageStatus::Active().empty());
    store.SetInt("PlayerMoney", 2);

    std::filesystem::remove_all(folder_.File("blocker"));
    folder_.Put("blocker", "the folder is gone again");
    store.Load(PrefsPath());  // tries once more before moving on
    // The new path has no file, so the store is empty after the move; the value that could not be
    // saved to the old path is not carried along.
    EXPECT_FALSE(store.HasKey("PlayerMoney"));
    // DeleteAll on an empty store is no change, so nothing is left waiting to be written.
    store.DeleteAll();
    EXPECT_FALSE(store.HasUnsavedChanges());
}

// Something is at prefs.json but cannot be read: the store starts empty, goes
// on without waiting, and never writes over it, since it may hold every
// preference the player has.
TEST_F(PreferenceStoreTest, AFileThatCannotBeReadIsNeverWrittenOver) {
    // make puts something unreadable at the path, and kept checks afterwards that the very same
    // thing is still there. An ASSERT inside them leaves only the lambda, not the test.
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        std::function<void(const std::string&)> kept;
    };
    const Case cases[] = {
        {"a FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         [](const std::string& p) {
             // lstat looks at the entry itself and opens nothing; opening a FIFO to read could
             // wait for a writer.
             struct stat info {};
             ASSERT_EQ(::lstat(p.c_str(), &info), 0);
             EXPECT_TRUE(S_ISFIFO(info.st_mode));
         }},
        {"a folder",
         [](const std::string& p) {
             std::filesystem::create_directory(p);
             // The file inside shows that the folder was not emptied or swapped for a new one.
             std::ofstream(p + "/inside") << "kept";
         },
         [](const std::string& p) { EXPECT_TRUE(std::filesystem::exists(p + "/inside")); }},
        {"a dangling link",
         [](const std::string& p) { std::filesystem::create_symlink(p + ".elsewhere", p); },
         [](const std::string& p) { EXPECT_TRUE(std::filesystem::is_symlink(p)); }},
        // Reading it would never end.
        {"a link to a device",
         [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); },
         [](const std::string& p) {
             EXPECT_EQ(std::filesystem::read_symlink(p), std::filesystem::path("/dev/zero"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string path = folder.File("prefs.json");
        c.make(path);
        // The previous case left its notice and log lines behind, and the counts below expect
        // exactly one of each.
        StorageStatus::Reset();
        Log::ClearCaptured();
        {
            // The store lives in a block of its own so that its destructor, the last chance to
            // write, has run before kept looks at the path.
            PreferenceStore store(path);
            EXPECT_EQ(log_.Count("IO: cannot read preferences"), 1u);
            EXPECT_EQ(StorageStatus::TakeNew().size(), 1u);
            store.SetInt("PlayerMoney", 60000);
            EXPECT_FALSE(store.Flush());
            // A second change and a second refused Flush must not log again: the line about not
            // saving in this run appears once.
            store.SetInt("PlayerMoney", 60001);
            EXPECT_FALSE(store.Flush());
            store.Tick(1.0);
            EXPECT_EQ(store.WriteCount(), 0u);
            EXPECT_EQ(log_.Count("IO: preferences are not saved in this run"), 1u);
        }
        c.kept(path);
        // Nothing else may turn up: no copy, no temporary, and for the dangling link no new file
        // at its target, which would mean a write went through the link.
        EXPECT_EQ(folder.Entries(), std::set<std::string>{"prefs.json"});
    }
}

// The mode 0200 set below lets the owner write but not read, so the system itself would not stop a
// write over the content; the store has to hold back.
TEST_F(PreferenceStoreTest, AFileWithoutReadPermissionIsKeptAsItIs) {
    const std::string text = R"({"PlayerMoney": {"type": "int", "value": 987654}})";
    folder_.Put("prefs.json", text);
    ::chmod(PrefsPath().c_str(), 0200);
    // For root the read succeeds whatever the mode says, so the case cannot be set up and the test
    // is skipped.
    if (::access(PrefsPath().c_str(), R_OK) == 0) {
        GTEST_SKIP() << "permissions do not hold for this user";
    }
    {
        PreferenceStore store(PrefsPath());
        EXPECT_FALSE(store.HasKey("PlayerMoney"));
        store.SetInt("PlayerMoney", 60000);
        EXPECT_FALSE(store.Flush());
    }
    ::chmod(PrefsPath().c_str(), 0600);
    // Still the old number, so neither the Flush nor the destructor of the first store touched the
    // file.
    EXPECT_EQ(PreferenceStore(PrefsPath()).GetInt("PlayerMoney"), 987654);
}

// A value of another type than the game reads is lost the moment the game
// writes its default over it; the file as read is kept first.
TEST_F(PreferenceStoreTest, ReplacingAValueOfAnotherTypeKeepsTheFileAsRead) {
    const std::string text = R"({
        "CurrentChapter": {"type": "int", "value": 2},
        "PlayerMoney": {"type": "float", "value": 77777}
    })";
    folder_.Put("prefs.json", text);
    PreferenceStore store(PrefsPath());
    // Reading with the wrong type only yields the default. Nothing is lost yet, so no copy is
    // made.
    EXPECT_EQ(store.GetInt("PlayerMoney", 60000), 60000);
    EXPECT_FALSE(folder_.Entries().count("prefs.json.corrupt"));

    // Changes within one type, and keys the file never had, lose nothing.
    store.SetInt("CurrentChapter", 1);
    store.SetString("LastUsedCar", "Eclipse");
    EXPECT_FALSE(folder_.Entries().count("prefs.json.corrupt"));

    store.SetInt("PlayerMoney", 60000);
    // The copy is made by SetInt itself, before the Flush below replaces prefs.json and the float
    // 77777 with it.
    EXPECT_EQ(folder_.Get("prefs.json.corrupt"), text);
    EXPECT_EQ(
        log_.Count("IO: preference \"PlayerMoney\" was stored as float and is now set as int"), 1u);
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(folder_.Get("prefs.json.corrupt"), text);

    // Once the game has set it, the key is its own to change.
    store.SetFloat("PlayerMoney", 1.0f);
    // The count is still the one from SetInt: this int to float change replaces a value set in
    // this run, not one read from the file.
    EXPECT_EQ(log_.Count("was stored as"), 1u);
}

TEST_F(PreferenceStoreTest, OrphanedTemporariesAreRemovedAtLoad) {
    // Pid 0 is no process: kill() refuses it, so use a child that has ended.
    const pid_t dead = ::fork();
    // _exit ends the child without running exit handlers or the rest of the tests. The waitpid
    // below then reaps it; until then the ended child would still hold its pid and look alive to
    // kill().
    if (dead == 0) ::_exit(0);
    ASSERT_GT(dead, 0);
    ::waitpid(dead, nullptr, 0);
    // The name carries the target file, the writer's pid and a number. As that writer is gone,
    // nobody will finish or rename the file, so loading may delete it.
    folder_.Put(".prefs.json.tmp-" + std::to_string(dead) + "-4", std::string(1000, 'x'));
    PreferenceStore store(PrefsPath());
    EXPECT_TRUE(folder_.Entries().empty());
}

TEST_F(PreferenceStoreTest, RefusesKeysThatAreNotText) {
    PreferenceStore store(PrefsPath());
    // A string value that is not UTF-8 can be stored as base64, but a key is the JSON name itself
    // and has no such form. It is refused with a log line and leaves the store unchanged.
    store.SetInt("\xff", 1);
    EXPECT_FALSE(store.HasKey("\xff"));
    EXPECT_FALSE(store.HasUnsavedChanges());
    EXPECT_TRUE(log_.Contains("IO: refused a preference"));
}

TEST_F(PreferenceStoreTest, InstanceLivesInTheDataFolder) {
    // The path is set before the instance is first asked for, since the store takes its file path
    // from the data folder.
    DataFolder::SetPath(folder_.File("data"));
    // The instance is the world's: a world of this test's own, so a store
    // an earlier test (or an earlier run of this one) made is not the one
    // asked for.
    World world;
    PreferenceStore& store = PreferenceStore::Instance();
    EXPECT_EQ(&store, &PreferenceStore::Instance());
    EXPECT_EQ(store.Path(), folder_.File("data/prefs.json"));
    store.SetInt("FirstTutorialRun", 0);
    // The data folder was not made by the test, so a successful write also shows that it is
    // created when needed.
    ASSERT_TRUE(store.Flush());
    // The default of 1 tells a stored 0 from an absent key.
    EXPECT_EQ(PreferenceStore(folder_.File("data/prefs.json")).GetInt("FirstTutorialRun", 1), 0);
}

}  // namespace
}  // namespace engine
