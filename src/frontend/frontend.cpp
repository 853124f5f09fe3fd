/*
 * Runs the world from a window's frame loop and gives the script driver two commands that work on
 * that same window. Each pass of the loop pumps window events, runs the optional hook, adds the
 * elapsed real time to a ticker and hands what it yields to World::Frame. A quit can come from the
 * events or from the hook, so the loop checks after each of them before more game time runs. The
 * commands find the window through Window::Active() and fail with a message when there is none.
 */
#include "frontend/frontend.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "engine/automation/script_driver.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "frontend/window.h"

namespace frontend {

int RunWindowed(engine::World& world, const WindowOptions& options,
                std::function<bool()> perFrame) {
    Window window;
    std::string error;
    int code = window.Open(world, options, &error);
    if (code != kExitOk) {
        engine::Log::Error("WINDOW: " + error);
        return code;
    }
    using Clock = std::chrono::steady_clock;
    using Seconds = std::chrono::duration<double>;
    Clock::time_point last = Clock::now();
    // Frames of whole ticks, so a recorded race's frames can be run again
    // exactly.
    engine::FrameTicker ticker;
    while (!world.QuitRequested()) {
        window.BeginFrame();
        window.PumpEvents();
        if (world.QuitRequested()) break;
        Clock::time_point beforeHook = Clock::now();
        if (perFrame && !perFrame()) {
            if (!world.QuitRequested()) world.Quit();
            break;
        }
        if (world.QuitRequested()) break;
        // Frames the hook ran itself (the driver's "frames N") have had their
        // time already; this frame gets the real time outside the hook.
        Clock::time_point now = Clock::now();
        // The hook's own span cancels out, leaving beforeHook - last. With last at 0 ms and a hook
        // that starts at 16 and ends at 46, the ticker gets 16 ms; last then moves to 46, so the
        // hook's 30 ms are not counted on the next pass either.
        ticker.Add(Seconds((now - last) - (now - beforeHook)).count());
        last = now;
        // A frame quicker than a tick waits for one.
        while (ticker.Owed() < engine::FrameTicker::kTick) {
            // A sleep may overrun, so the ticker is given the measured time, not the requested
            // one, and the loop asks again whether a whole tick is owed.
            std::this_thread::sleep_for(Seconds(engine::FrameTicker::kTick - ticker.Owed()));
            now = Clock::now();
            ticker.Add(Seconds(now - last).count());
            last = now;
        }
        world.Frame(ticker.Take());
    }
    // Standard error: in script mode standard output carries the driver's
    // JSON lines.
    if (options.frameStats) std::fprintf(stderr, "%s\n", window.stats().Summary().c_str());
    window.Close();
    return kExitOk;
}

bool SaveScreenshot(const std::string& path, std::string* error) {
    Window* window = Window::Active();
    if (!window) {
        if (error) *error = "no window is open (screenshots need --windowed)";
        return false;
    }
    return window->SaveScreenshot(path, error);
}

void RegisterWindowCommands() {
    engine::ScriptDriver::RegisterCommand(
        "screenshot", "screenshot FILE",
        [](engine::ScriptDriver&, const engine::ScriptDriver::Args& args) {
            if (args.size() != 1) return engine::CommandResult::Fail("usage: screenshot FILE");
            std::string error;
            if (!SaveScreenshot(args[0], &error)) return engine::CommandResult::Fail(error);
            // SaveScreenshot has just succeeded, which it does only with an active window, so the
            // pointer needs no null check here.
            Window* window = Window::Active();
            return engine::CommandResult::Ok({{"file", args[0]},
                                              {"width", window->drawableWidth()},
                                              {"height", window->drawableHeight()}});
        });
    engine::ScriptDriver::RegisterCommand(
        "frame-stats", "frame-stats",
        [](engine::ScriptDriver&, const engine::ScriptDriver::Args& args) {
            if (!args.empty()) return engine::CommandResult::Fail("usage: frame-stats");
            Window* window = Window::Active();
            if (!window) {
                return engine::CommandResult::Fail(
                    "no window is open (frame figures need --windowed)");
            }
            // Taking the lap also starts the next one, so a second command reports only the frames
            // since this one.
            const FrameLap lap = window->stats().Lap();
            return engine::CommandResult::Ok({{"frames", lap.frames},
                                              {"gameThreadP50", lap.gameThreadP50},
                                              {"gameThreadP99", lap.gameThreadP99},
                                              {"processP50", lap.processP50},
                                              {"processP99", lap.processP99}});
        });
}

}  // namespace frontend
