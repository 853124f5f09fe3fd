#pragma once
// Turns SDL's mouse, touch, keyboard and game-controller events into the
// engine's input queue (engine/ui/input.h). Positions become screen pixels from the
// bottom-left corner of the drawable, so a high-DPI window's pointer lands
// where the picture is. Every finger is a pointer of its own, numbered by
// the lowest number free when it lands (up to engine::Input::kMaxTouches at
// once); the system taking the screen away cancels every finger. A controller's
// buttons are keys (GamepadA ...); its right trigger is a key held past half
// travel. With several controllers a key is held while any of them holds it.

#include <SDL2/SDL.h>

#include <array>
#include <bitset>
#include <cstdint>
#include <map>

#include "engine/core/math.h"
#include "engine/ui/input.h"
#include "engine/ui/key_code.h"

namespace frontend {

// KeyCode::None for keys the game has no name for.
engine::KeyCode KeyFromSdl(SDL_Keycode key);
// KeyCode::None for controller buttons the game does not read.
engine::KeyCode KeyFromControllerButton(Uint8 button);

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
    // Lets go of every key and pointer: after focus loss the releases go to
    // another window, and a key must not stay held in the game. Fingers are
    // cancelled rather than lifted, so nothing under them is clicked.
    void ReleaseAll();

    // Trigger travel (of SDL's 0..32767) past which the trigger is held, and
    // below which it lets go again: the gap keeps a trigger resting near
    // half travel from chattering.
    static constexpr int kTriggerPress = 16384;
    static constexpr int kTriggerRelease = 14746;

  private:
    using KeySet = std::bitset<static_cast<std::size_t>(engine::KeyCode::Count)>;
    void PadKey(SDL_JoystickID pad, engine::KeyCode key, bool down);
    void ReleasePad(SDL_JoystickID pad);
    bool AnyPadHolds(engine::KeyCode key) const;

    KeySet keysDown_;
    std::map<SDL_JoystickID, KeySet> padKeys_;
    std::uint8_t buttonsDown_ = 0;  // bit n: engine button n
    // The engine's finger n is SDL's fingers_[n] while held_[n].
    int FingerNumber(SDL_FingerID finger) const;
    std::array<SDL_FingerID, engine::Input::kMaxTouches> fingers_{};
    std::array<bool, engine::Input::kMaxTouches> held_{};
    engine::Vector2 last_;
};

}  // namespace frontend
