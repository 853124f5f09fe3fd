#pragma once
// The size of the surface the game draws to, in pixels. The window sets it
// when it opens or is resized; headless runs and tests set it themselves.
// Cameras take their aspect from it and canvases scale to it.

namespace engine {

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
};

}  // namespace engine
