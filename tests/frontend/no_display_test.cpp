/*
 * Checks that a windowed run refuses to start when no display answers, and that the thread count
 * picked for software OpenGL follows a table. The first test changes environment variables before
 * each run, then reads the exit code, the captured log and a flag set by the callback. Those
 * variables belong to the whole process, so the driver and display settings are unset again at the
 * end for tests that run later.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/engine.h"
#include "frontend/frontend.h"
#include "frontend/window.h"

namespace {

TEST(NoDisplayTest, RefusesWithAMessageThatNamesTheDisplayAndWhatHelps) {
    // x11 alone keeps SDL from taking over a console through KMSDRM.
    ::setenv("SDL_VIDEODRIVER", "x11", 1);
    ::unsetenv("WAYLAND_DISPLAY");
    struct Case {
        const char* display;  // null: not set
        const char* says;
    };
    // Display 97 is one no test machine runs: set, but nothing answers.
    const Case cases[] = {{nullptr, "DISPLAY and WAYLAND_DISPLAY are not set"},
                          {":97", "the display DISPLAY=:97 cannot be opened"}};
    for (const Case& c : cases) {
        if (c.display) {
            ::setenv("DISPLAY", c.display, 1);
        } else {
            ::unsetenv("DISPLAY");
        }
        // The world and the log capture are new in each pass, so text logged for one case cannot
        // satisfy the checks of the next.
        engine::World world;
        engine::LogCapture log;
        bool ran = false;
        // The callback only records that it was called; if ran stays false, the refusal came
        // before the first call.
        int code = frontend::RunWindowed(world, {}, [&] {
            ran = true;
            return false;
        });
        EXPECT_EQ(code, frontend::kExitNoDisplay) << c.says;
        EXPECT_FALSE(ran);
        EXPECT_FALSE(world.QuitRequested());
        EXPECT_TRUE(log.Contains(c.says)) << c.says;
        EXPECT_TRUE(log.Contains("xvfb-run")) << "the player is told what works instead";
        EXPECT_TRUE(log.Contains("--headless --script"));
    }
    std::string error;
    EXPECT_FALSE(frontend::SaveScreenshot("/tmp/never.png", &error));
    EXPECT_NE(error.find("no window"), std::string::npos);
    ::unsetenv("SDL_VIDEODRIVER");
    ::unsetenv("DISPLAY");
}

TEST(NoDisplayTest, AsksSoftwareOpenGlForFewerThreadsOnlyWhereThePlayerChoseNone) {
    constexpr long k720p = 1280L * 720L, k1080p = 1920L * 1080L, k4k = 3840L * 2160L;
    struct Case {
        const char* requested;
        unsigned cores;
        long pixels;
        int threads;  // 0: the driver's own choice
    };
    // The counts grow with the pixels: 1080p has 2.25 times those of 720p, so 4 becomes 9, and 4K
    // has nine times as many, so 36. On 15 cores 36 is too many, and on 4 cores 4 is no reduction,
    // so both give 0.
    const Case cases[] = {
        {nullptr, 15, k720p, 4},  {nullptr, 64, k720p, 4}, {nullptr, 15, 640L * 360L, 4},
        {nullptr, 15, k1080p, 9}, {nullptr, 15, k4k, 0},   {nullptr, 64, k4k, 36},
        {nullptr, 4, k720p, 0},   {nullptr, 2, k720p, 0},  {nullptr, 0, k720p, 0},
        {"15", 15, k720p, 0},     {"", 15, k720p, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(frontend::SoftwareRasterThreads(c.requested, c.cores, c.pixels), c.threads)
            << (c.requested ? c.requested : "unset") << " on " << c.cores << " cores, " << c.pixels
            << " pixels";
    }
}

}  // namespace
