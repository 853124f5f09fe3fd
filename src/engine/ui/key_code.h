#pragma once
// Keys the game and the test rigs read. Names follow two spellings, both
// accepted anywhere a key is named: the code's own ("W", "UpArrow",
// "LeftShift") and the short lower-case one ("w", "up", "left shift").

#include <string>
#include <string_view>

namespace engine {

// clang-format off
enum class KeyCode {
    None = 0,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Space, Return, Escape, Backspace, Tab, Delete,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    // A game controller's buttons read as keys, so one binding table serves
    // both; the right trigger counts as held past half travel.
    GamepadA, GamepadB, GamepadX, GamepadY, GamepadStart, GamepadRightTrigger,
    Count
};
// clang-format on

// KeyCode::None for a name no key has.
KeyCode KeyFromName(std::string_view name);
// The code's own spelling ("W", "UpArrow").
std::string KeyName(KeyCode key);

}  // namespace engine
