#pragma once
// Keyboard and pointer state as the game reads it, and the queue through
// which the window and the script driver feed it. Touch is the pointer:
// a finger down is mouse button 0 down.
//
// Nothing queued takes effect until the next frame's start, when the UI
// system (ui_system.h) applies the queue in order: states change and widgets
// receive their pointer events in the same pass, so a frame sees one
// consistent picture. "Down" and "up" read true only during the frame in
// which the change was applied; a press and a release queued for the same
// frame both show in it.
//
// Positions are screen pixels from the bottom-left corner, y up.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/key_code.h"

namespace engine {

struct InputEvent {
    enum class Kind : std::uint8_t { KeyDown, KeyUp, PointerDown, PointerUp, PointerMove };
    Kind kind;
    KeyCode key = KeyCode::None;
    int button = 0;
    Vector2 position;
};

class Input {
  public:
    static constexpr int kMouseButtons = 3;
    // "Mouse X" / "Mouse Y" report the pointer's movement this frame in
    // pixels times this factor, the usual default of engines.
    static constexpr float kMouseAxisSensitivity = 0.1f;

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // By name (key_code.h); an unknown name logs an error and reads false.
    static bool GetKey(std::string_view name);
    static bool GetKeyDown(std::string_view name);
    static bool GetKeyUp(std::string_view name);
    static bool anyKey();
    static bool anyKeyDown();

    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();

    // "Mouse X" and "Mouse Y"; any other name logs an error and reads 0.
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name) { return GetAxis(name); }

    // Feeding, from the window or the script driver.
    static void QueueKeyDown(KeyCode key);
    static void QueueKeyUp(KeyCode key);
    static void QueuePointerDown(float x, float y, int button = 0);
    static void QueuePointerUp(float x, float y, int button = 0);
    static void QueuePointerMove(float x, float y);

    // Forgets every state and everything queued (a new world, a test).
    static void Reset();

    // Used by the UI system at the start of a frame: clears this-frame flags,
    // hands over the queue, then applies each event before dispatching it.
    static void BeginFrame();
    static std::vector<InputEvent> TakeQueue();
    static void Apply(const InputEvent& event);
};

}  // namespace engine
