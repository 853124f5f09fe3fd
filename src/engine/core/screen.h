#pragma once
// The size of the surface the game draws to, in pixels. The window sets it
// when it opens or is resized; headless runs and tests set it themselves.
// Cameras take their aspect from it and canvases scale to it.

#include <functional>

namespace engine {

// Pixels at each edge of the screen that may be covered or cut off (rounded
// corners, a camera cut-out, a system bar), as the platform reports them.
struct ScreenInsets {
    float left = 0, right = 0, top = 0, bottom = 0;
    bool operator==(const ScreenInsets&) const = default;
};

class Screen {
  public:
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;

    static int width();
    static int height();
    // Sizes below one pixel are raised to one, so aspect ratios and canvas
    // scales never divide by zero while a window is minimised.
    static void SetSize(int width, int height);
    static void Reset() { SetSize(kDefaultWidth, kDefaultHeight); }
    static float aspect() { return static_cast<float>(width()) / static_cast<float>(height()); }

    // Asks for a new size as a player resizing the window would. With a
    // platform window open it is asked (and reports the size it took back
    // through SetSize); without one the screen takes the size at once.
    using Resizer = std::function<void(int width, int height)>;
    static void RequestSize(int width, int height);
    // The window installs itself; an empty function removes it.
    static void SetResizer(Resizer resizer);

    // What the platform says is unsafe at the edges; zero where it says
    // nothing (a desktop window). Root canvases lay out in what is left (the
    // safe area), and layouts keep their own fixed margin inside it.
    static ScreenInsets insets();
    // Insets larger than the screen are cut so the safe area keeps a pixel.
    static void SetInsets(ScreenInsets insets);
    // The safe area: the screen less its insets, in pixels.
    static float safeWidth();
    static float safeHeight();
};

}  // namespace engine
