#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/engine.h"
#include "frontend/frontend.h"

namespace {

TEST(NoDisplayTest, RefusesWithAMessageThatNamesHeadless) {
    // Stand in for a machine without a desktop; x11 alone keeps SDL from
    // taking over a console through KMSDRM.
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    ::setenv("SDL_VIDEODRIVER", "x11", 1);
    engine::World world;
    engine::LogCapture log;
    bool ran = false;
    int code = frontend::RunWindowed(world, {}, [&] {
        ran = true;
        return false;
    });
    EXPECT_EQ(code, frontend::kExitNoDisplay);
    EXPECT_FALSE(ran);
    EXPECT_FALSE(world.QuitRequested());
    EXPECT_TRUE(log.Contains("--headless")) << "the player is told what to run instead";
    std::string error;
    EXPECT_FALSE(frontend::SaveScreenshot("/tmp/never.png", &error));
    EXPECT_NE(error.find("no window"), std::string::npos);
    ::unsetenv("SDL_VIDEODRIVER");
}

}  // namespace
