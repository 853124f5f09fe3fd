#pragma once
// Keyboard and pointer state as the game reads it, and the queue through
// which the window and the script driver feed it.
//
// There are several pointers at once: the mouse, and each finger on the
// glass (up to kMaxTouches), every one with its own id, position, press and
// release. The UI's event system (event_system.h) follows each separately,
// so a thumb holding one control never stops another finger working the
// next. For code that asks for "the mouse" the way a desktop game does, the
// first finger down while no other is also stands in for mouse button 0
// and the mouse position, as long as it stays down.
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

// The pointer id of the mouse; fingers have ids of zero and up.
inline constexpr int kMousePointerId = -1;

struct InputEvent {
    enum class Kind : std::uint8_t {
        KeyDown,
        KeyUp,
        PointerDown,
        PointerUp,
        PointerMove,
        // The system took a finger away (another app, focus lost): whatever
        // it held is let go, and nothing it was over is clicked.
        PointerCancel
    };
    Kind kind;
    KeyCode key = KeyCode::None;
    int button = 0;  // the mouse's button; always 0 for a finger
    Vector2 position;
    int pointer = kMousePointerId;
};

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;  // moved this frame
    TouchPhase phase = TouchPhase::Began;
};

class Input {
  public:
    static constexpr int kMouseButtons = 3;
    // Fingers followed at once; a further finger is ignored until one lifts.
    static constexpr int kMaxTouches = 10;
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

    // Button 0 is held by the mouse's left button or by the standing-in finger.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();

    // The fingers on the glass this frame, in the order they went down,
    // including those that lifted or were cancelled during it.
    static int touchCount();
    // Index 0 .. touchCount()-1; out of range reads a default touch.
    static Touch GetTouch(int index);
    // Is this pointer pressed: a finger on the glass, or the mouse's left
    // button for kMousePointerId?
    static bool IsPointerDown(int pointer);

    // "Mouse X" and "Mouse Y"; any other name logs an error and reads 0.
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name) { return GetAxis(name); }

    // Feeding, from the window or the script driver.
    static void QueueKeyDown(KeyCode key);
    static void QueueKeyUp(KeyCode key);
    // The mouse.
    static void QueuePointerDown(float x, float y, int button = 0);
    static void QueuePointerUp(float x, float y, int button = 0);
    static void QueuePointerMove(float x, float y);
    // Fingers, by an id of the caller's that stays the same while the finger
    // is down (ids of zero and up).
    static void QueueTouchDown(int finger, float x, float y);
    static void QueueTouchMove(int finger, float x, float y);
    static void QueueTouchUp(int finger, float x, float y);
    static void QueueTouchCancel(int finger);

    // Forgets every state and everything queued (a new world, a test).
    static void Reset();

    // Used by the UI system at the start of a frame: clears this-frame flags,
    // hands over the queue, then applies each event before dispatching it.
    // The queue handed over is the caller's to keep until the next call, so
    // frames reuse its memory.
    static void BeginFrame();
    static const std::vector<InputEvent>& TakeQueue();
    // False for an event that changes nothing and must not reach the widgets:
    // an eleventh finger, a finger lifting that never went down.
    static bool Apply(const InputEvent& event);
};

}  // namespace engine
