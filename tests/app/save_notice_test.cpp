/*
 * Drives a SaveNotice through a running world: a test reports storage trouble to StorageStatus,
 * runs a frame so that the notice can react, then reads the panel's visibility and text.
 * StorageStatus, XLocalization and SceneRegistry are shared by the whole program, so the fixture
 * resets the first two on both sides of each test and clears the registry afterwards. The wording
 * and the shortening of folders are checked by direct calls, without a frame.
 */
#include "app/save_notice.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/engine.h"
#include "engine/io/storage_status.h"
#include "engine/ui/text.h"
#include "uikit/x_localization.h"

using namespace engine;

namespace {

class SaveNoticeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        StorageStatus::Reset();
        XLocalization::Reset();
        // Runs on every load of "Overlay" and points notice at the copy just built, even when an
        // earlier one is still alive.
        SceneRegistry::Register("Overlay", [this] {
            GameObject* overlay = GameObject::Create("SaveNoticeCanvas");
            notice = overlay->AddComponent<SaveNotice>();
            GameObject* panel = GameObject::Create("noticePanel", overlay->transform());
            notice->noticePanel = panel;
            notice->noticeText =
                GameObject::Create("noticeText", panel->transform())->AddComponent<Text>();
        });
        SceneRegistry::Register("Menu", [] { GameObject::Create("MenuRoot"); });
        world.StartWithScene("Overlay");
        world.Frame(1.0 / 60);
    }
    void TearDown() override {
        // The registered scene captures this fixture, so it must be gone from the registry before
        // the fixture is destroyed.
        SceneRegistry::Clear();
        StorageStatus::Reset();
        XLocalization::Reset();
    }
    bool Shown() { return notice->noticePanel->activeSelf(); }
    const std::string& Shows() { return notice->noticeText->text; }

    World world;
    SaveNotice* notice = nullptr;
};

TEST_F(SaveNoticeTest, ShowsEachCauseOnceUntilItClears) {
    EXPECT_FALSE(Shown());
    StorageStatus::SaveFailed("/games/sp/CarData.json", "no space left on device");
    world.Frame(1.0 / 60);
    ASSERT_TRUE(Shown());
    // The text names the folder and not the file, so one notice can stand for both save files.
    EXPECT_EQ(Shows(), "Progress could not be saved: no space left on device in /games/sp");

    // The same cause for the other file, and every retry, is not news.
    StorageStatus::SaveFailed("/games/sp/ProgressData.json", "no space left on device");
    StorageStatus::SaveFailed("/games/sp/CarData.json", "no space left on device");
    // The extra half second carries the clock safely past the end of the display time.
    world.RunFor(SaveNotice::kShowSeconds + 0.5);
    EXPECT_FALSE(Shown()) << "it goes after a while";
    StorageStatus::SaveFailed("/games/sp/CarData.json", "no space left on device");
    world.Frame(1.0 / 60);
    EXPECT_FALSE(Shown());

    // Cleared for every file, then back: news again.
    StorageStatus::Saved("/games/sp/CarData.json");
    StorageStatus::Saved("/games/sp/ProgressData.json");
    StorageStatus::SaveFailed("/games/sp/CarData.json", "no space left on device");
    world.Frame(1.0 / 60);
    EXPECT_TRUE(Shown());

    // A cause that clears while shown takes its notice with it.
    StorageStatus::Saved("/games/sp/CarData.json");
    world.Frame(1.0 / 60);
    EXPECT_FALSE(Shown());
}

TEST_F(SaveNoticeTest, SurvivesSceneLoadsAndStaysSingle) {
    // Kept because loading "Overlay" again makes the fixture's notice point at the second copy.
    SaveNotice* const first = notice;
    SceneManager::LoadScene("Overlay");
    world.Frame(1.0 / 60);
    SceneManager::LoadScene("Menu");
    world.Frame(1.0 / 60);
    ASSERT_EQ(SaveNotice::Instance, first);
    // Back to the surviving instance, since Shown and Shows read through this pointer.
    notice = first;
    StorageStatus::ReadFailed("/games/sp/prefs.json", "permission denied");
    world.Frame(1.0 / 60);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Shows(), "Saved progress could not be read: permission denied in /games/sp");
}

// A damaged file set aside at start is told once, for its few seconds, and
// a second copy later is news of its own.
TEST_F(SaveNoticeTest, TellsOfEachCopyOfADamagedFileOnce) {
    StorageStatus::SetAside("/games/sp/records.json", "records.json.corrupt");
    world.Frame(1.0 / 60);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Shows(), "Damaged save data was kept aside as records.json.corrupt in /games/sp");
    // A save failure of the same file clearing does not take it away early.
    StorageStatus::SaveFailed("/games/sp/records.json", "no space left on device");
    // This clears the save failure only. The copy set aside is separate news and must stay on
    // screen through the next two frames.
    StorageStatus::Saved("/games/sp/records.json");
    world.Frame(1.0 / 60);
    world.Frame(1.0 / 60);
    EXPECT_NE(Shows().find("records.json.corrupt"), std::string::npos);
    world.RunFor(SaveNotice::kShowSeconds + 0.5);
    EXPECT_FALSE(Shown());
    StorageStatus::SetAside("/games/sp/records.json", "records.json.corrupt");
    world.Frame(1.0 / 60);
    EXPECT_FALSE(Shown()) << "told already";
    // The name of the copy decides what is new: the same file with ".corrupt.2" is told, while
    // repeating ".corrupt" above was not.
    StorageStatus::SetAside("/games/sp/records.json", "records.json.corrupt.2");
    world.Frame(1.0 / 60);
    EXPECT_TRUE(Shown());
}

TEST_F(SaveNoticeTest, SpeaksTheLanguageOfTheTables) {
    // Only one sentence and one cause are translated, so the second notice below finds neither its
    // sentence nor its cause in the tables.
    XLocalization::Parse(
        "save.notSaved = Nicht gespeichert: {cause} in {folder}\n"
        "save.cause.noSpace = kein Platz\n");
    XLocalization::localizationLoaded = true;
    const StorageNotice full{StorageNotice::Kind::NotSaved, "~/.local/share/shiftpoint",
                             "no space left on device"};
    // The system's message is first matched to the cause noSpace, whose translation then fills
    // {cause}; the folder goes into {folder} as it stands.
    EXPECT_EQ(SaveNotice::TextFor(full),
              "Nicht gespeichert: kein Platz in ~/.local/share/shiftpoint");
    // A cause the tables do not know keeps the system's words; a text the
    // tables lack falls back to English rather than showing its key.
    const StorageNotice odd{StorageNotice::Kind::NotRead, "/x", "stale file handle"};
    EXPECT_EQ(SaveNotice::TextFor(odd),
              "Saved progress could not be read: stale file handle in /x");
}

TEST(StorageStatusTest, TheHomeFolderReadsAsATilde) {
    const char* saved = std::getenv("HOME");
    // Copied because the setenv call below may invalidate the pointer that getenv returned.
    const std::string home = saved ? saved : "";
    ::setenv("HOME", "/home/ada/", 1);
    EXPECT_EQ(StorageStatus::FolderForPlayer("/home/ada/.local/share/shiftpoint/prefs.json"),
              "~/.local/share/shiftpoint");
    // "/home/adam" begins with the letters of "/home/ada" but is another folder, so the match must
    // end at a path separator.
    EXPECT_EQ(StorageStatus::FolderForPlayer("/home/adam/x/prefs.json"), "/home/adam/x");
    // A file directly in the home folder leaves a bare tilde with no slash, although HOME was set
    // with one at its end.
    EXPECT_EQ(StorageStatus::FolderForPlayer("/home/ada/prefs.json"), "~");
    // An unset HOME is told apart from an empty one, so later tests see the environment as it was.
    if (saved) {
        ::setenv("HOME", home.c_str(), 1);
    } else {
        ::unsetenv("HOME");
    }
}

}  // namespace
