/*
 * Encodes generated pixels, reads the result back with the tests' own decoder and expects the same
 * bytes. Gradient supplies the input for both the in-memory and the file tests. The file tests
 * share a fixture that gives each one a folder of its own, and they also look at what a write
 * leaves on disk after success and after failure.
 */
#include "frontend/png_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "png_decoder.h"

namespace {

namespace fs = std::filesystem;
using frontend_test::DecodedPng;
using frontend_test::DecodePng;

// Every channel, alpha included, has its own formula, so swapped channels or rows in the wrong
// order would show up in the comparison.
std::vector<std::uint8_t> Gradient(int w, int h) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
            // Rows that differ from the row above by more than 127 make the
            // encoder's "Up" filter wrap around.
            p[0] = static_cast<std::uint8_t>(x * 37 + y * 200);
            // The cast keeps the low eight bits: in row 3 this is 255 - 273 = -18, stored as 238.
            p[1] = static_cast<std::uint8_t>(255 - y * 91);
            p[2] = static_cast<std::uint8_t>((x ^ y) * 17);
            p[3] = static_cast<std::uint8_t>(x * 60);
        }
    }
    return rgba;
}

TEST(PngWriterTest, RoundTripsEveryPixelAtEverySize) {
    // The sizes run from a single pixel to wide and tall shapes, so an exchange of width and
    // height cannot go unnoticed.
    for (auto [w, h] : {std::pair{1, 1}, {5, 3}, {64, 17}, {3, 200}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        std::vector<std::uint8_t> rgba = Gradient(w, h);
        // Level 0 stores without compressing, 1 is the fastest and 9 the strongest; the pixels
        // must not depend on it.
        for (int level : {0, 1, 9}) {
            std::vector<std::uint8_t> png = frontend::EncodePng(w, h, rgba.data(), level);
            DecodedPng decoded;
            std::string error;
            ASSERT_TRUE(DecodePng(png, decoded, &error)) << error;
            EXPECT_EQ(decoded.width, w);
            EXPECT_EQ(decoded.height, h);
            EXPECT_EQ(decoded.rgba, rgba);
        }
    }
}

TEST(PngWriterTest, RefusesEmptyImages) {
    std::uint8_t pixel[4] = {};
    EXPECT_TRUE(frontend::EncodePng(0, 5, pixel).empty());
    EXPECT_TRUE(frontend::EncodePng(5, -1, pixel).empty());
    EXPECT_TRUE(frontend::EncodePng(1, 1, nullptr).empty());
}

class PngFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ =
            fs::temp_directory_path() /
            ("frontend_png_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run may have left. The folder is not created here, so a test
        // starts without it and has to make it or have it made.
        fs::remove_all(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(PngFileTest, WritesIntoNewFoldersAndLeavesNoTemporaryFile) {
    std::vector<std::uint8_t> rgba = Gradient(8, 4);
    fs::path target = dir_ / "screenshots" / "shot.png";
    std::string error;
    ASSERT_TRUE(frontend::WritePng(target.string(), 8, 4, rgba.data(), &error)) << error;
    DecodedPng decoded;
    ASSERT_TRUE(frontend_test::ReadPngFile(target.string(), decoded, &error)) << error;
    EXPECT_EQ(decoded.rgba, rgba);
    // One entry means the picture alone: a temporary file left beside it would make it two.
    EXPECT_EQ(std::distance(fs::directory_iterator(target.parent_path()), fs::directory_iterator()),
              1);
}

TEST_F(PngFileTest, ReportsAFolderThatCannotBeMadeAndKeepsTheOldFile) {
    fs::create_directories(dir_);
    // The unnamed stream closes at the end of the statement, so the file is there before WritePng
    // needs a folder of that name.
    std::ofstream(dir_ / "blocker") << "a file where a folder should be";
    std::vector<std::uint8_t> rgba = Gradient(2, 2);
    std::string error;
    EXPECT_FALSE(
        frontend::WritePng((dir_ / "blocker" / "shot.png").string(), 2, 2, rgba.data(), &error));
    EXPECT_NE(error.find("blocker"), std::string::npos) << error;

    // Replacing an existing screenshot whose name is taken by a folder fails
    // without touching that folder.
    fs::create_directories(dir_ / "taken.png" / "inside");
    // The inner folder keeps taken.png from being empty, so a rename cannot replace it with a
    // file.
    EXPECT_FALSE(frontend::WritePng((dir_ / "taken.png").string(), 2, 2, rgba.data(), &error));
    EXPECT_TRUE(fs::is_directory(dir_ / "taken.png" / "inside"));
    EXPECT_FALSE(fs::exists(dir_ / "taken.png.tmp"));
}

}  // namespace
