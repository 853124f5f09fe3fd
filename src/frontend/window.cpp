#include "frontend/window.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <thread>

#include "engine/audio/audio_engine.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/io/data_folder.h"
#include "engine/ui/ui_draw_order.h"
#include "frontend/font_locator.h"
#include "frontend/png_writer.h"
#include "frontend/scene_draw_list.h"
#include "frontend/scene_renderer.h"
#include "frontend/ui_draw_list.h"
#include "frontend/ui_renderer.h"
#include "frontend/window_settings.h"

namespace frontend {
namespace {

Window* g_active = nullptr;

constexpr const char* kGlPackages = "libgl1-mesa-dri libglx-mesa0";

// SDL falls back to drivers that open no visible window when there is no
// display; a player would see nothing, so those count only when asked for.
bool IsInvisibleDriver(const char* driver) {
    if (!driver) return true;
    bool invisible = std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
    if (!invisible) return false;
    const char* requested = std::getenv("SDL_VIDEODRIVER");
    return !requested || std::strstr(requested, driver) == nullptr;
}

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Wayland can only be reached through a socket in XDG_RUNTIME_DIR. Where
// there is none, trying it only prints libwayland's complaint about the
// folder, ahead of (or instead of) the line that says what went wrong.
void SkipUnreachableWayland() {
    if (std::getenv("SDL_VIDEODRIVER") || !Environment("WAYLAND_DISPLAY").empty()) return;
    std::error_code error;
    const std::string runtime = Environment("XDG_RUNTIME_DIR");
    if (!runtime.empty() && std::filesystem::is_directory(runtime, error)) return;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,kmsdrm");
}

// The no-window message: which display failed, and what helps instead.
std::string NoDisplayMessage(const std::string& sdlError) {
    const std::string x11 = Environment("DISPLAY");
    const std::string wayland = Environment("WAYLAND_DISPLAY");
    std::string what;
    if (!x11.empty() || !wayland.empty()) {
        what = "cannot open a window: the display ";
        if (!wayland.empty()) what += "WAYLAND_DISPLAY=" + wayland;
        if (!wayland.empty() && !x11.empty()) what += " or ";
        if (!x11.empty()) what += "DISPLAY=" + x11;
        what += " cannot be opened";
        // "x11 not available" says no more than the sentence itself.
        if (!sdlError.empty() && sdlError.find("not available") == std::string::npos) {
            what += " (" + sdlError + ")";
        }
        what += ". Check that it is running and that you may use it (xhost, XAUTHORITY)";
    } else {
        what = "cannot open a window: no display (DISPLAY and WAYLAND_DISPLAY are not set)";
    }
    return what +
           ". Start the game from a desktop session, or on a virtual display: "
           "`xvfb-run -a shiftpoint`. Without any window, `shiftpoint --headless --script FILE` "
           "runs a driver script (see --help).";
}

// Sets LP_NUM_THREADS for the driver's start and takes it back once the
// context exists, so the player's environment is as they left it.
class RasterThreadChoice {
  public:
    explicit RasterThreadChoice(long pixels) {
        const int threads = SoftwareRasterThreads(std::getenv(kVariable),
                                                  std::thread::hardware_concurrency(), pixels);
        if (threads > 0) set_ = setenv(kVariable, std::to_string(threads).c_str(), 0) == 0;
    }
    ~RasterThreadChoice() {
        if (set_) unsetenv(kVariable);
    }
    RasterThreadChoice(const RasterThreadChoice&) = delete;
    RasterThreadChoice& operator=(const RasterThreadChoice&) = delete;

  private:
    static constexpr const char* kVariable = "LP_NUM_THREADS";
    bool set_ = false;
};

}  // namespace

int SoftwareRasterThreads(const char* requested, unsigned cores, long pixels) {
    // llvmpipe starts a thread per core. Each one costs CPU to hand a frame
    // to and back from, more than it saves: on 15 cores a city race at
    // 1280x720 took a quarter less CPU a frame with four threads, with every
    // frame still shown at 60 Hz, and two or three were no cheaper. A bigger
    // window gets more, in proportion, so its frames still make the
    // display's pace. Only llvmpipe reads the variable.
    constexpr long kThreadsPer720p = 4, kPixels720p = 1280L * 720L;
    const long wanted =
        std::max(kThreadsPer720p, (kThreadsPer720p * pixels + kPixels720p - 1) / kPixels720p);
    if (requested || wanted >= static_cast<long>(cores)) return 0;
    return static_cast<int>(wanted);
}

Window::Window() = default;

Window::~Window() { Close(); }

Window* Window::Active() { return g_active; }

int Window::Open(engine::World& world, const WindowOptions& options, std::string* error) {
    auto fail = [&](int code, std::string message) {
        if (error) *error = std::move(message);
        Close();
        return code;
    };
    options_ = options;
    SkipUnreachableWayland();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        return fail(kExitNoDisplay, NoDisplayMessage(SDL_GetError()));
    }
    videoStarted_ = true;
    if (IsInvisibleDriver(SDL_GetCurrentVideoDriver())) {
        return fail(kExitNoDisplay, NoDisplayMessage(""));
    }
    // No controller subsystem (no joystick support in this SDL) only means
    // no controller input.
    controllersStarted_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    // The driver reads it when SDL loads OpenGL for the window.
    RasterThreadChoice rasterThreads(static_cast<long>(std::max(options.width, 1)) *
                                     std::max(options.height, 1));
    window_ = SDL_CreateWindow(
        options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
        std::max(options.width, 1), std::max(options.height, 1),
        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
            (options.fullscreen ? static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP) : 0u));
    if (!window_) {
        return fail(kExitNoGraphics, std::string("cannot open an OpenGL window (") +
                                         SDL_GetError() +
                                         "). Install Mesa's OpenGL drivers: apt-get install " +
                                         kGlPackages + ", or run `shiftpoint --headless`.");
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_ || epoxy_gl_version() < 33) {
        return fail(kExitNoGraphics,
                    std::string("this display offers no OpenGL 3.3 core profile (") +
                        (context_ ? "version " + std::to_string(epoxy_gl_version())
                                  : std::string(SDL_GetError())) +
                        "). Install Mesa's OpenGL drivers: apt-get install " + kGlPackages +
                        " (LIBGL_ALWAYS_SOFTWARE=1 uses the software renderer), or run "
                        "`shiftpoint --headless`.");
    }
    vsync_ = SDL_GL_SetSwapInterval(1) == 0;
    SDL_DisplayMode mode{};
    int display = SDL_GetWindowDisplayIndex(window_);
    if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 && mode.refresh_rate > 0) {
        refreshPeriod_ = 1.0 / mode.refresh_rate;
    }

    std::string fontFile = FindFontFile(false);
    std::string fontError;
    if (fontFile.empty()) {
        return fail(kExitNoGraphics,
                    std::string("no \"DejaVu Sans\" font found through fontconfig. Install it: "
                                "apt-get install ") +
                        kFontPackage);
    }
    if (!atlas_.Open(fontFile, FindFontFile(true), &fontError)) {
        return fail(
            kExitNoGraphics,
            fontError + ". Reinstall the font: apt-get install --reinstall " + kFontPackage);
    }

    scene_ = std::make_unique<SceneRenderer>();
    drawList_ = std::make_unique<SceneDrawList>();
    ui_ = std::make_unique<UiRenderer>();
    uiList_ = std::make_unique<UiDrawList>();
    std::string shaderError;
    if (!scene_->Init(&shaderError) || !ui_->Init(&shaderError)) {
        return fail(kExitNoGraphics,
                    "the OpenGL driver rejects the game's shaders: " + shaderError +
                        ". Install Mesa's OpenGL drivers: "
                        "apt-get install " +
                        kGlPackages + ".");
    }

    windowedWidth_ = std::max(options.width, 1);
    windowedHeight_ = std::max(options.height, 1);
    UpdateDrawableSize();
    visible_ = (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) == 0;
    world_ = &world;
    world.AddSystem(this);
    g_active = this;
    {
        engine::World::Scope scope(world);
        engine::Screen::SetResizer([this](int w, int h) { Resize(w, h); });
    }
    lastPresent_ = Clock::now();
    return kExitOk;
}

void Window::Close() {
    audio_.Close();
    for (SDL_GameController* controller : controllers_) SDL_GameControllerClose(controller);
    controllers_.clear();
    if (controllersStarted_) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        controllersStarted_ = false;
    }
    if (world_) {
        RememberSettings();
        engine::World::Scope scope(*world_);
        engine::Screen::SetResizer({});
        world_->RemoveSystem(this);
        world_ = nullptr;
    }
    if (g_active == this) g_active = nullptr;
    if (context_) {
        // GL objects go while their context is still current.
        scene_.reset();
        ui_.reset();
        SDL_GL_DeleteContext(context_);
        context_ = nullptr;
    }
    scene_.reset();
    ui_.reset();
    if (window_) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (videoStarted_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        videoStarted_ = false;
    }
}

void Window::UpdateDrawableSize() {
    SDL_GetWindowSize(window_, &windowWidth_, &windowHeight_);
    SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
    // The size to come back to after fullscreen, and to remember.
    if (!fullscreen()) {
        windowedWidth_ = windowWidth_;
        windowedHeight_ = windowHeight_;
    }
    engine::Screen::SetSize(drawableWidth_, drawableHeight_);
}

bool Window::fullscreen() const {
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::ToggleFullscreen() {
    SDL_SetWindowFullscreen(window_, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    UpdateDrawableSize();
}

void Window::Resize(int pixelsWide, int pixelsHigh) {
    if (!window_) return;
    if (fullscreen()) SDL_SetWindowFullscreen(window_, 0);
    // Asked in screen pixels; SDL sizes the window in its own coordinates,
    // which a high-DPI display scales.
    const double sx = static_cast<double>(std::max(windowWidth_, 1)) / std::max(drawableWidth_, 1);
    const double sy =
        static_cast<double>(std::max(windowHeight_, 1)) / std::max(drawableHeight_, 1);
    SDL_SetWindowSize(window_, std::max(1, static_cast<int>(std::lround(pixelsWide * sx))),
                      std::max(1, static_cast<int>(std::lround(pixelsHigh * sy))));
    UpdateDrawableSize();
}

void Window::RememberSettings() {
    if (options_.settingsFile.empty() || !window_) return;
    WindowSettings settings;
    settings.width = std::clamp(windowedWidth_, kMinWindowSide, kMaxWindowSide);
    settings.height = std::clamp(windowedHeight_, kMinWindowSide, kMaxWindowSide);
    settings.fullscreen = fullscreen();
    std::string error;
    if (!SaveWindowSettings(options_.settingsFile, settings, &error)) {
        engine::Log::Warning("WINDOW: the window's size is not remembered: " + error);
    }
}

void Window::BeginFrame() { frameCpuStart_ = FrameStats::ThreadCpuSeconds(); }

void Window::PumpEvents() {
    pumped_ = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event);
}

void Window::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            if (world_ && !world_->QuitRequested()) {
                // Closing is leaving the game: the focus-loss save runs first,
                // as it would if the player switched away.
                if (hasFocus_) {
                    hasFocus_ = false;
                    world_->SetApplicationFocus(false);
                }
                world_->Quit();
            }
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    UpdateDrawableSize();
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    visible_ = false;
                    break;
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_EXPOSED:
                    visible_ = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_FOCUS_LOST: {
                    bool focus = event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
                    if (!focus) input_.ReleaseAll();
                    if (focus != hasFocus_ && world_) {
                        hasFocus_ = focus;
                        world_->SetApplicationFocus(focus);
                    }
                    break;
                }
                default:
                    break;
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            // The system takes the screen (a call, the home gesture): the
            // fingers on it are not the game's any more.
            input_.ReleaseAll();
            break;
        case SDL_CONTROLLERDEVICEADDED:
            OpenController(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            input_.Handle(event, {windowWidth_, windowHeight_, drawableWidth_, drawableHeight_});
            for (auto it = controllers_.begin(); it != controllers_.end(); ++it) {
                SDL_Joystick* joystick = SDL_GameControllerGetJoystick(*it);
                if (joystick && SDL_JoystickInstanceID(joystick) == event.cdevice.which) {
                    SDL_GameControllerClose(*it);
                    controllers_.erase(it);
                    break;
                }
            }
            break;
        case SDL_KEYDOWN:
            if (!event.key.repeat && event.key.keysym.sym == SDLK_F11) ToggleFullscreen();
            if (!event.key.repeat && event.key.keysym.sym == SDLK_F12) screenshotRequested_ = true;
            input_.Handle(event, {windowWidth_, windowHeight_, drawableWidth_, drawableHeight_});
            break;
        default:
            input_.Handle(event, {windowWidth_, windowHeight_, drawableWidth_, drawableHeight_});
            break;
    }
}

void Window::OpenController(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        engine::Log::Warning(std::string("WINDOW: cannot use the game controller: ") +
                             SDL_GetError());
        return;
    }
    // SDL reports a controller already plugged in at start as added too;
    // one handle per controller is enough.
    if (std::find(controllers_.begin(), controllers_.end(), controller) != controllers_.end()) {
        SDL_GameControllerClose(controller);
        return;
    }
    controllers_.push_back(controller);
}

void Window::FrameStart() {
    if (!pumped_) {
        BeginFrame();
        PumpEvents();
    }
}

void Window::RenderFrame() {
    SDL_GL_MakeCurrent(window_, context_);
    int width = drawableWidth_, height = drawableHeight_;
    float aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
    if (world_) BuildSceneDrawList(*world_, aspect, *drawList_);
    // The UI system lays the canvases out in its own Draw, which runs before
    // this one: the window joins the frame loop after the game's systems.
    atlas_.TrimToBudget();
    BuildUiDrawList(engine::DrawOrder(), atlas_, *uiList_);
    ui_->Upload(*uiList_);
    // The 3D view behind opaque panels and buttons is never seen.
    scene_->Draw(*drawList_, width, height, [&] { ui_->MaskOpaque(*uiList_, width, height); });
    ui_->Draw(*uiList_, atlas_, width, height);
}

void Window::Draw() {
    // A minimised or hidden window shows nothing: the game runs on, the
    // driver does no work.
    if (!ShowsPictures()) return;
    RenderFrame();
    if (screenshotRequested_) {
        screenshotRequested_ = false;
        std::string path = NextScreenshotPath();
        std::string error;
        if (SaveScreenshot(path, &error)) {
            engine::Log::Info("WINDOW: screenshot saved to " + path);
        } else {
            engine::Log::Warning("WINDOW: screenshot not saved: " + error);
        }
    }
}

void Window::FrameEnd(double /*unscaledDeltaTime*/) {
    if (!ShowsPictures()) {
        // Hidden frames are not shown frames: their cost is not one, and the
        // next shown frame counts from itself.
        processCpuAtLastPresent_ = -1.0;
        Pace();
        pumped_ = false;
        return;
    }
    stats_.AddFrame(FrameStats::ThreadCpuSeconds() - frameCpuStart_);
    Present();
    // Present to present: the driver's threads finish a frame's pixels
    // during the swap, so their work lands in the frame it belongs to.
    const double processCpu = FrameStats::ProcessCpuSeconds();
    if (processCpuAtLastPresent_ >= 0.0 && firstFrameDrawn_) {
        stats_.AddProcessFrame(processCpu - processCpuAtLastPresent_);
    }
    processCpuAtLastPresent_ = processCpu;
    if (!firstFrameDrawn_) {
        firstFrameDrawn_ = true;
        stats_.SetStartupSeconds(FrameStats::ProcessUptimeSeconds());
        // Probing for a sound card can take a good part of a second where
        // there is none; the player sees the first picture before that.
        OpenSound();
    }
    pumped_ = false;
}

void Window::OpenSound() {
    engine::AudioEngine* mixer = world_ ? engine::AudioEngine::Of(*world_) : nullptr;
    if (!mixer) return;
    const bool open = audio_.Open([mixer](float* out, int frames) { mixer->Render(out, frames); },
                                  mixer->sampleRate());
    mixer->SetDevice(open ? engine::AudioEngine::Device::Open
                          : engine::AudioEngine::Device::Missing);
}

void Window::Present() {
    SDL_GL_SwapWindow(window_);
    Pace();
}

void Window::Pace() {
    const double seconds = hasFocus_ ? refreshPeriod_ : std::max(refreshPeriod_, kBackgroundPeriod);
    const auto period =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    Clock::time_point now = Clock::now();
    // A swap that waited for the display took about a refresh period. One
    // that came back at once (no vsync, a virtual display, no swap at all
    // while hidden) is followed by a sleep, so the game never spins faster
    // than the display; in the background the period is longer than the
    // display's, so even a waiting swap is followed by one.
    if (now - lastPresent_ < period - std::chrono::duration_cast<Clock::duration>(
                                          std::chrono::duration<double>(refreshPeriod_ / 2))) {
        std::this_thread::sleep_until(lastPresent_ + period);
        now = Clock::now();
    }
    lastPresent_ = now;
}

bool Window::ReadPixels(std::vector<std::uint8_t>& rgba) {
    const int w = drawableWidth_, h = drawableHeight_;
    std::vector<std::uint8_t> raw(static_cast<std::size_t>(w) * h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    if (glGetError() != GL_NO_ERROR) return false;
    // OpenGL's rows start at the bottom; PNG's at the top.
    rgba.resize(raw.size());
    const std::size_t stride = static_cast<std::size_t>(w) * 4;
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* src = raw.data() + static_cast<std::size_t>(h - 1 - y) * stride;
        std::uint8_t* dst = rgba.data() + static_cast<std::size_t>(y) * stride;
        std::memcpy(dst, src, stride);
        for (std::size_t i = 3; i < stride; i += 4) dst[i] = 255;
    }
    return true;
}

bool Window::SaveScreenshot(const std::string& path, std::string* error) {
    // The back buffer is undefined after a swap, so the picture is drawn
    // again from the world as it stands (a script may have changed it since
    // the last frame); drawing changes no game state.
    engine::SyncUiLayout();
    RenderFrame();
    glFinish();
    std::vector<std::uint8_t> rgba;
    if (!ReadPixels(rgba)) {
        if (error) *error = "cannot read the window's pixels";
        return false;
    }
    return WritePng(path, drawableWidth_, drawableHeight_, rgba.data(), error);
}

std::string Window::NextScreenshotPath() const {
    std::string folder =
        (options_.dataDir.empty() ? engine::DataFolder::Path() : options_.dataDir) + "/screenshots";
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string base = folder + "/shiftpoint-" + stamp;
    std::string path = base + ".png";
    for (int n = 2; std::filesystem::exists(path); ++n)
        path = base + "-" + std::to_string(n) + ".png";
    return path;
}

}  // namespace frontend
