#pragma once
// Turns SDL's mouse, touch and keyboard events into the engine's input
// queue (engine/ui/input.h). Positions become screen pixels from the
// bottom-left corner of the drawable, so a high-DPI window's pointer lands
// where the picture is. One finger is the pointer (button 0); a second
// finger on the glass is ignored until the first lifts.

#include <SDL2/SDL.h>

#include <bitset>
#include <cstdint>

#include "engine/core/math.h"
#include "engine/ui/key_code.h"

namespace frontend {

// KeyCode::None for keys the game has no name for.
engine::KeyCode KeyFromSdl(SDL_Keycode key);

struct SurfaceSize {
    int windowWidth = 1, windowHeight = 1;      // SDL's window coordinates
    int drawableWidth = 1, drawableHeight = 1;  // pixels
};

// Window coordinates (top-left origin) to screen pixels (bottom-left).
engine::Vector2 WindowToScreen(float x, float y, const SurfaceSize& size);

class InputBridge {
  public:
    // Feeds the input queue; false for events that are not input.
    bool Handle(const SDL_Event& event, const SurfaceSize& size);
    // Lets go of every key and the pointer: after focus loss the releases
    // go to another window, and a key must not stay held in the game.
    void ReleaseAll();

  private:
    std::bitset<static_cast<std::size_t>(engine::KeyCode::Count)> keysDown_;
    std::uint8_t buttonsDown_ = 0;  // bit n: engine button n
    bool fingerDown_ = false;
    SDL_FingerID finger_ = 0;
    engine::Vector2 last_;
};

}  // namespace frontend
