#pragma once
// The page's pointer, touch, mouse and keyboard events into the engine's
// input queue (engine/ui/input.h), as the desktop's InputBridge feeds SDL's.
// Positions become canvas pixels from the bottom-left corner, so a
// high-density screen's finger lands where the picture is. Every finger is a
// pointer of its own, numbered by the lowest number free when it lands.

#include <array>

#include "engine/ui/input.h"
#include "engine/ui/key_code.h"

namespace frontend::web {

// KeyCode::None for a KeyboardEvent.code the game has no name for.
engine::KeyCode KeyFromCode(const char* code);

class WebInput {
  public:
    // Listens on the canvas (pointers) and the window (keys). `pixelScale`
    // is the canvas's pixels per CSS pixel; `height` its height in pixels.
    void Listen(const char* canvasSelector);
    void SetSurface(double pixelScale, int pixelHeight) {
        pixelScale_ = pixelScale;
        pixelHeight_ = pixelHeight;
    }
    // Reads the Gamepad API's standard-mapped pads, once a frame: A, B, X,
    // Y and Start are the engine's Gamepad keys, the right trigger one held
    // past half travel (as on the desktop, with a little give before it
    // lets go). A key is held while any pad holds it.
    void PollGamepads();
    // Lets go of every key and cancels every finger (the page went hidden).
    void ReleaseAll();

    // Called by the page's event handlers.
    void TouchDown(long id, double cssX, double cssY);
    void TouchMove(long id, double cssX, double cssY);
    void TouchUp(long id, double cssX, double cssY, bool cancelled);
    void MouseButton(int button, bool down, double cssX, double cssY);
    void MouseMove(double cssX, double cssY);
    void Key(engine::KeyCode key, bool down);

  private:
    float X(double cssX) const { return static_cast<float>(cssX * pixelScale_); }
    float Y(double cssY) const { return static_cast<float>(pixelHeight_ - cssY * pixelScale_); }
    int FingerOf(long id) const;

    double pixelScale_ = 1.0;
    int pixelHeight_ = 1;
    std::array<long, engine::Input::kMaxTouches> fingers_{};
    std::array<bool, engine::Input::kMaxTouches> held_{};
    std::array<bool, static_cast<std::size_t>(engine::KeyCode::Count)> keysDown_{};
    std::array<bool, static_cast<std::size_t>(engine::KeyCode::Count)> padKeysDown_{};
    unsigned buttonsDown_ = 0;
    float lastX_ = 0, lastY_ = 0;
};

}  // namespace frontend::web
