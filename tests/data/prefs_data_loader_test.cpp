/*
 * Checks how ZK_PrefsDataLoader turns typed values into stored text and back, and what it does
 * with text it can't read. Tests put raw text into the preference store behind the loader's back,
 * then read it through a loader and compare the value and the log. Because a loader keeps what it
 * has read or written, a test that wants to see the store again needs a new loader. Integer arrays
 * take a different route, as plain text that is read from the store on each call.
 */
#include "data/prefs_data_loader.h"

#include <gtest/gtest.h>

#include <string>

#include "data_test_support.h"
#include "engine/core/log.h"
#include "engine/io/base64.h"

namespace {

using data_test::TempDataFolder;
using engine::Base64Encode;

class PrefsLoaderTest : public ::testing::Test {
  protected:
    engine::PreferenceStore& Store() { return engine::PreferenceStore::Instance(); }
    TempDataFolder folder;
    engine::LogCapture log;
};

// The first loader lives in its own block, so the reads after the restart come from a new one with
// empty caches and prove what was written to disk.
TEST_F(PrefsLoaderTest, ValuesAreStoredAsBase64OfKeyAndTextAndSurviveARestart) {
    {
        ZK_PrefsDataLoader loader;
        loader.SetInt("ADS_CD", 7);
        loader.SetInt("MULTIPLAYER_WINS", 3);
        // Written as a subtraction because 2147483648 doesn't fit an int, so the lowest value
        // can't be a single negated literal.
        loader.SetInt("Negative", -2147483647 - 1);
        loader.SetFloat("Volume", 23.9f);
        loader.SetFloat("Tiny", 1e-30f);
        // The literal is split because a hex escape takes in all hex digits that follow, and the
        // "be" of the next part would be read as part of \x9c.
        loader.SetString("Name",
                         "\xc3\x9c"
                         "bermacht \xf0\x9f\x8f\x81");
        loader.SetString("Empty", "");
        loader.SetString("\xc3\x9cmlaut", "value");
    }
    // Key and value are encoded as one text, here "ADS_CD7". A float is written in short form,
    // 23.9, that still reads back as the same float. An empty string leaves just the encoded key,
    // so it differs from a missing one.
    EXPECT_EQ(Store().GetString("ADS_CD"), "QURTX0NENw==");
    EXPECT_EQ(Store().GetString("MULTIPLAYER_WINS"), "TVVMVElQTEFZRVJfV0lOUzM=");
    EXPECT_EQ(Store().GetString("Volume"), Base64Encode("Volume23.9"));
    EXPECT_EQ(Store().GetString("Empty"), Base64Encode("Empty"));

    folder.RestartPrefs();
    ZK_PrefsDataLoader loader;
    EXPECT_EQ(loader.GetInt("ADS_CD"), 7);
    EXPECT_EQ(loader.GetInt("MULTIPLAYER_WINS"), 3);
    EXPECT_EQ(loader.GetInt("Negative"), -2147483647 - 1);
    EXPECT_EQ(loader.GetFloat("Volume"), 23.9f);
    EXPECT_EQ(loader.GetFloat("Tiny"), 1e-30f);
    EXPECT_EQ(loader.GetString("Name"),
              "\xc3\x9c"
              "bermacht \xf0\x9f\x8f\x81");
    EXPECT_EQ(loader.GetString("Empty"), "");
    EXPECT_EQ(loader.GetString("\xc3\x9cmlaut"), "value");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PrefsLoaderTest, AbsentKeysReadAsDefaultsWithoutStoringAnything) {
    ZK_PrefsDataLoader loader;
    EXPECT_EQ(loader.GetInt("Nothing"), 0);
    EXPECT_EQ(loader.GetFloat("Nothing"), 0.0f);
    EXPECT_EQ(loader.GetString("Nothing"), "");
    EXPECT_FALSE(loader.HasKey("Nothing"));
    // Reading a missing key must not write its default back, or the store would now have something
    // to save.
    EXPECT_FALSE(Store().HasUnsavedChanges());
}

// Both writing and reading fill the cache: Count stays 4 after the store is changed and even after
// the key is deleted, and Late stays 9 from its first read.
TEST_F(PrefsLoaderTest, AValueOnceReadIsServedFromTheCache) {
    ZK_PrefsDataLoader loader;
    loader.SetInt("Count", 4);
    Store().SetString("Count", Base64Encode("Count5"));
    EXPECT_EQ(loader.GetInt("Count"), 4);
    Store().DeleteKey("Count");
    EXPECT_EQ(loader.GetInt("Count"), 4);
    EXPECT_FALSE(loader.HasKey("Count")) << "HasKey asks the store, not the caches";

    Store().SetString("Late", Base64Encode("Late9"));
    EXPECT_EQ(loader.GetInt("Late"), 9);
    Store().SetString("Late", Base64Encode("Late1"));
    EXPECT_EQ(loader.GetInt("Late"), 9);
}

TEST_F(PrefsLoaderTest, DamagedStoredTextReadsAsTheDefaultLoggedAndCached) {
    struct Case {
        const char* name;
        std::string stored;
    };
    const std::string key = "Key";
    // Each entry fails at a different step: decoding, matching the key, or parsing the number.
    // Number parsing is strict, so "1.5", " 7" and "1,5" are refused whole instead of being read
    // up to the first odd character. The NUL case passes its length, 5, so that the text doesn't
    // end at the NUL.
    const Case cases[] = {
        {"not Base64", "not base64!"},
        {"Base64 without padding", "S2V5Nw"},
        {"shorter than the key", Base64Encode("Ke")},
        {"not a number", Base64Encode("Keyabc")},
        {"too big for 32 bits", Base64Encode("Key99999999999")},
        {"a fraction for an int", Base64Encode("Key1.5")},
        {"leading space", Base64Encode("Key 7")},
        {"invalid UTF-8", Base64Encode("Key\xff\xfe"
                                       "7")},
        {"a NUL byte", Base64Encode(std::string("Key\0"
                                                "7",
                                                5))},
        {"decimal comma", Base64Encode("Key1,5")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Store().SetString(key, c.stored);
        // A new loader per case, since the previous one has already cached 0 for this key.
        ZK_PrefsDataLoader loader;
        engine::Log::ClearCaptured();
        EXPECT_EQ(loader.GetInt(key), 0);
        EXPECT_EQ(log.Count("DATA: preference \"Key\""), 1u);
        Store().SetString(key, Base64Encode("Key7"));
        EXPECT_EQ(loader.GetInt(key), 0) << "the default is cached for the run";
    }

    Store().SetString(key, "%%%");
    ZK_PrefsDataLoader loader;
    EXPECT_EQ(loader.GetString(key), "");
    EXPECT_EQ(loader.GetFloat(key), 0.0f);
    // A value the store holds as another type reads as empty text: no value.
    Store().SetInt("Typed", 5);
    EXPECT_EQ(loader.GetInt("Typed"), 0);
}

TEST_F(PrefsLoaderTest, IntArraysArePlainTextJoinedByBars) {
    ZK_PrefsDataLoader loader;
    EXPECT_TRUE(loader.GetIntArray("Array").empty());
    loader.SetIntArray("Array", {3, 10, 42});
    EXPECT_EQ(Store().GetString("Array"), "3|10|42");
    EXPECT_EQ(loader.GetIntArray("Array"), (std::vector<std::int32_t>{3, 10, 42}));
    // Setting an empty array leaves the stored text as it was, so it can't be used to clear a key.
    loader.SetIntArray("Array", {});
    EXPECT_EQ(Store().GetString("Array"), "3|10|42");
    loader.SetIntArray("Array", {5});
    EXPECT_EQ(Store().GetString("Array"), "5");
    loader.SetIntArray("Array", {-1, 2147483647});
    EXPECT_EQ(loader.GetIntArray("Array"), (std::vector<std::int32_t>{-1, 2147483647}));

    // One bad element empties the whole result: "3|99999999999" gives nothing, not {3}. Doubled
    // and trailing bars count as empty elements and are refused too. One loader serves all the
    // samples because arrays aren't cached.
    for (const char* stored : {"3||4", "a", "", "3|99999999999", "1|2|", " 1", "1.0"}) {
        SCOPED_TRACE(stored);
        Store().SetString("Bad", stored);
        engine::Log::ClearCaptured();
        EXPECT_TRUE(loader.GetIntArray("Bad").empty());
        EXPECT_EQ(log.Count("DATA: preference \"Bad\""), 1u);
    }
}

}  // namespace
