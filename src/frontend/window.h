#pragma once
// The game's window as an engine system: FrameStart reads SDL's events
// (input, focus, resizing, closing), Draw renders the scene and the UI,
// FrameEnd presents the picture. Because it hooks into the frame loop, frames
// run by anyone (the window's loop, the script driver) are drawn alike.

#include <SDL2/SDL.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine_system.h"
#include "frontend/audio_device.h"
#include "frontend/frame_stats.h"
#include "frontend/frontend.h"
#include "frontend/glyph_atlas.h"
#include "frontend/input_bridge.h"

namespace frontend {

class SceneRenderer;
class UiRenderer;
struct SceneDrawList;
struct UiDrawList;

// How many rasteriser threads llvmpipe, Mesa's software renderer, is asked
// for through LP_NUM_THREADS for a window of `pixels`: 0 leaves the
// driver's choice, which is what a value the player set (`requested`) or a
// machine without cores to spare gets.
int SoftwareRasterThreads(const char* requested, unsigned cores, long pixels);

class Window final : public engine::EngineSystem {
  public:
    Window();
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The window that is open, or null.
    static Window* Active();

    // Opens the window on `world` and joins its frame loop. On failure the
    // returned code is one of frontend.h's kExit... values and `error` holds
    // the line to show the player.
    int Open(engine::World& world, const WindowOptions& options, std::string* error);
    void Close();

    // Reads every waiting event. Done once per frame: by the loop before the
    // frame, else by FrameStart.
    void PumpEvents();
    // CPU time of this frame is counted from here.
    void BeginFrame();

    void FrameStart() override;
    void Draw() override;
    void FrameEnd(double unscaledDeltaTime) override;

    bool SaveScreenshot(const std::string& path, std::string* error);
    // "<data dir>/screenshots/shiftpoint-YYYYMMDD-HHMMSS.png", numbered when taken.
    std::string NextScreenshotPath() const;

    FrameStats& stats() { return stats_; }
    int drawableWidth() const { return drawableWidth_; }
    int drawableHeight() const { return drawableHeight_; }
    bool vsync() const { return vsync_; }

  private:
    void HandleEvent(const SDL_Event& event);
    void UpdateDrawableSize();
    void ToggleFullscreen();
    bool fullscreen() const;
    // Sets the drawable to about that many pixels, out of fullscreen.
    void Resize(int pixelsWide, int pixelsHigh);
    void RememberSettings();
    void RenderFrame();
    void OpenSound();
    bool ReadPixels(std::vector<std::uint8_t>& rgba);
    void Present();
    // Sleeps out the rest of the frame's period when the swap did not wait.
    void Pace();
    bool ShowsPictures() const { return visible_; }
    void OpenController(int deviceIndex);

    engine::World* world_ = nullptr;
    WindowOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool videoStarted_ = false;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<SceneDrawList> drawList_;
    std::unique_ptr<UiRenderer> ui_;
    std::unique_ptr<UiDrawList> uiList_;
    GlyphAtlas atlas_;
    InputBridge input_;
    AudioDevice audio_;

    int windowWidth_ = 0, windowHeight_ = 0;
    int drawableWidth_ = 0, drawableHeight_ = 0;
    int windowedWidth_ = 0, windowedHeight_ = 0;
    bool hasFocus_ = true;
    bool visible_ = true;  // false while minimised or hidden: nothing is drawn
    bool controllersStarted_ = false;
    std::vector<SDL_GameController*> controllers_;
    bool pumped_ = false;
    bool screenshotRequested_ = false;

    // Pacing: vsync when the driver gives it, else sleeping to the refresh rate;
    // a slower rate without focus, since nobody is looking closely.
    using Clock = std::chrono::steady_clock;
    bool vsync_ = false;
    double refreshPeriod_ = 1.0 / 60.0;
    static constexpr double kBackgroundPeriod = 1.0 / 20.0;
    Clock::time_point lastPresent_{};

    FrameStats stats_;
    double frameCpuStart_ = 0.0;
    double processCpuAtLastPresent_ = -1.0;  // negative: no shown frame to count from
    bool firstFrameDrawn_ = false;
};

}  // namespace frontend
