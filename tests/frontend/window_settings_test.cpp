/*
 * Checks that window settings written to disk come back equal and that a file with unusable
 * content loads as no value. Each test works in an emptied folder under the system's temporary
 * directory; the fixture takes the settings path from that folder, and Write puts raw text there
 * so a test can hand the loader any content, past the saving function.
 */
#include "frontend/window_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/io/text_file.h"

namespace {

class WindowSettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The running test's name is part of the folder name, so tests of this fixture run in
        // parallel processes do not delete each other's files.
        folder = std::filesystem::temp_directory_path() /
                 ("shiftpoint-window-settings-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Leftovers of a run that ended before TearDown would otherwise be loaded, and the
        // "missing" check needs a folder without the file.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        path = frontend::WindowSettingsPath(folder.string());
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    void Write(const std::string& text) {
        ASSERT_TRUE(engine::WriteTextFileAtomic(path, text, nullptr));
    }

    std::filesystem::path folder;
    std::string path;
};

TEST_F(WindowSettingsTest, WhatIsSavedIsLoaded) {
    const frontend::WindowSettings phone{2340, 1080, true};
    ASSERT_TRUE(frontend::SaveWindowSettings(path, phone, nullptr));
    EXPECT_EQ(frontend::LoadWindowSettings(path), phone);
    EXPECT_EQ(path, folder.string() + "/window.json");
}

// A file the game cannot use means the default window, never a window of
// no size or one larger than any screen.
TEST_F(WindowSettingsTest, AFileThatCannotBeUsedGivesNothing) {
    EXPECT_EQ(frontend::LoadWindowSettings(path), std::nullopt) << "missing";
    const char* bad[] = {
        "not json",
        "[1280, 720]",
        R"({"width": 1280})",
        R"({"width": "1280", "height": 720})",
        R"({"width": 0, "height": 720})",
        R"({"width": 1280, "height": 99999})",
        R"({"width": 1280.5, "height": 720})",
        R"({"width": -1280, "height": 720})",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        Write(text);
        EXPECT_EQ(frontend::LoadWindowSettings(path), std::nullopt);
    }
    // A fullscreen flag that is not a flag is not fullscreen.
    Write(R"({"width": 800, "height": 600, "fullscreen": "yes"})");
    EXPECT_EQ(frontend::LoadWindowSettings(path), (frontend::WindowSettings{800, 600, false}));
}

}  // namespace
