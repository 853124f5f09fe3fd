/*
 * Turns the page's touch, mouse and key events, and gamepad state read by polling, into entries in
 * the engine's input queue. The handlers get the WebInput as their user pointer and pass each
 * event to its methods, which convert positions and drop presses and releases that change nothing.
 * What is held is remembered per finger, button and key, so ReleaseAll can let go of just that.
 * The browser keeps the raw pointer given in Listen, so the object must not move or die while
 * events can arrive.
 */
#include "frontend/web/web_input.h"

#include <emscripten/html5.h>

#include <string_view>

namespace frontend::web {
namespace {

using engine::KeyCode;

// Relies on the engine numbering its letters, digits and function keys consecutively.
KeyCode Offset(KeyCode first, int by) { return static_cast<KeyCode>(static_cast<int>(first) + by); }

WebInput* Of(void* user) { return static_cast<WebInput*>(user); }

// An event lists the resting fingers along with those that caused it, so only changed ones are
// passed on: when a second finger lands beside a still one, just the second goes down. The default
// case is touchend and touchcancel, the other two types Listen registers.
EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* user) {
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& t = event->touches[i];
        if (!t.isChanged) continue;
        switch (type) {
            case EMSCRIPTEN_EVENT_TOUCHSTART:
                Of(user)->TouchDown(t.identifier, t.targetX, t.targetY);
                break;
            case EMSCRIPTEN_EVENT_TOUCHMOVE:
                Of(user)->TouchMove(t.identifier, t.targetX, t.targetY);
                break;
            default:
                Of(user)->TouchUp(t.identifier, t.targetX, t.targetY,
                                  type == EMSCRIPTEN_EVENT_TOUCHCANCEL);
                break;
        }
    }
    // Handled here: no scrolling, zooming or mouse events made up from it.
    return EM_TRUE;
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* user) {
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        Of(user)->MouseMove(event->targetX, event->targetY);
    } else {
        Of(user)->MouseButton(event->button, type == EMSCRIPTEN_EVENT_MOUSEDOWN, event->targetX,
                              event->targetY);
    }
    return EM_TRUE;
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void* user) {
    if (event->repeat) return EM_TRUE;
    // `code` names the key's place on the keyboard, not the character it types, so controls stay
    // under the same fingers in any layout.
    const KeyCode key = KeyFromCode(event->code);
    if (key == KeyCode::None) return EM_FALSE;  // the browser's own keys keep working
    Of(user)->Key(key, type == EMSCRIPTEN_EVENT_KEYDOWN);
    return EM_TRUE;
}

}  // namespace

// Letters and digits are computed from their last character: "KeyQ" is 16 past A, "Digit7" is 7
// past Alpha0.
KeyCode KeyFromCode(const char* code) {
    const std::string_view c(code);
    if (c.size() == 4 && c.substr(0, 3) == "Key" && c[3] >= 'A' && c[3] <= 'Z')
        return Offset(KeyCode::A, c[3] - 'A');
    if (c.size() == 6 && c.substr(0, 5) == "Digit" && c[5] >= '0' && c[5] <= '9')
        return Offset(KeyCode::Alpha0, c[5] - '0');
    if (c.size() >= 2 && c.size() <= 3 && c[0] == 'F') {
        int n = 0;
        // "F11" gives 1, then 11, so F1 plus 10. A character that is no digit gives -1, and a
        // digit after it cannot bring that above -1, so "Fn" fails the range test below.
        for (const char d : c.substr(1)) n = d >= '0' && d <= '9' ? n * 10 + (d - '0') : -1;
        if (n >= 1 && n <= 12) return Offset(KeyCode::F1, n - 1);
    }
    struct Named {
        const char* code;
        KeyCode key;
    };
    static constexpr Named kNamed[] = {
        {"Space", KeyCode::Space},
        {"Enter", KeyCode::Return},
        {"NumpadEnter", KeyCode::Return},
        {"Escape", KeyCode::Escape},
        {"Backspace", KeyCode::Backspace},
        {"Tab", KeyCode::Tab},
        {"Delete", KeyCode::Delete},
        {"ArrowUp", KeyCode::UpArrow},
        {"ArrowDown", KeyCode::DownArrow},
        {"ArrowLeft", KeyCode::LeftArrow},
        {"ArrowRight", KeyCode::RightArrow},
        {"ShiftLeft", KeyCode::LeftShift},
        {"ShiftRight", KeyCode::RightShift},
        {"ControlLeft", KeyCode::LeftControl},
        {"ControlRight", KeyCode::RightControl},
        {"AltLeft", KeyCode::LeftAlt},
        {"AltRight", KeyCode::RightAlt},
    };
    for (const Named& named : kNamed) {
        if (c == named.code) return named.key;
    }
    return KeyCode::None;
}

// Keys are heard on the window, so they arrive without the canvas having the keyboard focus.
void WebInput::Listen(const char* canvasSelector) {
    emscripten_set_touchstart_callback(canvasSelector, this, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(canvasSelector, this, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(canvasSelector, this, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(canvasSelector, this, EM_TRUE, OnTouch);
    emscripten_set_mousedown_callback(canvasSelector, this, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(canvasSelector, this, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(canvasSelector, this, EM_TRUE, OnMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
}

// The held flag must be tested along with the identifier: a freed slot keeps its old one, and
// unused slots hold 0, which can be a real identifier.
int WebInput::FingerOf(long id) const {
    for (int n = 0; n < engine::Input::kMaxTouches; ++n) {
        if (held_[static_cast<std::size_t>(n)] && fingers_[static_cast<std::size_t>(n)] == id)
            return n;
    }
    return -1;
}

// With fingers 0 and 1 down, lifting 0 lets the next finger take 0 while the other stays 1. A
// finger that finds every slot taken is ignored, and so are its later moves and its lift, since
// FingerOf does not find it.
void WebInput::TouchDown(long id, double cssX, double cssY) {
    if (FingerOf(id) >= 0) return;
    for (int n = 0; n < engine::Input::kMaxTouches; ++n) {
        const auto i = static_cast<std::size_t>(n);
        if (held_[i]) continue;
        held_[i] = true;
        fingers_[i] = id;
        engine::Input::QueueTouchDown(n, X(cssX), Y(cssY));
        return;
    }
}

void WebInput::TouchMove(long id, double cssX, double cssY) {
    if (const int n = FingerOf(id); n >= 0) engine::Input::QueueTouchMove(n, X(cssX), Y(cssY));
}

// Frees the slot for the next finger. A finger ReleaseAll has already cancelled is unknown here,
// so it is not ended twice.
void WebInput::TouchUp(long id, double cssX, double cssY, bool cancelled) {
    const int n = FingerOf(id);
    if (n < 0) return;
    held_[static_cast<std::size_t>(n)] = false;
    if (cancelled) {
        engine::Input::QueueTouchCancel(n);
    } else {
        engine::Input::QueueTouchUp(n, X(cssX), Y(cssY));
    }
}

void WebInput::MouseButton(int button, bool down, double cssX, double cssY) {
    // The DOM numbers the middle button 1 and the right 2; the engine the
    // other way round, as SDL does.
    const int engineButton = button == 1 ? 2 : button == 2 ? 1 : button;
    // Drops extra buttons the engine does not count, and keeps the shift below in range.
    if (engineButton < 0 || engineButton >= engine::Input::kMouseButtons) return;
    const unsigned bit = 1u << engineButton;
    // buttonsDown_ has one bit per engine button. Only a real change gets past this test, so the
    // flip below always leaves the bit equal to `down`.
    if (down == ((buttonsDown_ & bit) != 0)) return;
    buttonsDown_ ^= bit;
    lastX_ = X(cssX);
    lastY_ = Y(cssY);
    if (down) {
        engine::Input::QueuePointerDown(lastX_, lastY_, engineButton);
    } else {
        engine::Input::QueuePointerUp(lastX_, lastY_, engineButton);
    }
}

// The position is also kept for ReleaseAll, which has no event to take one from.
void WebInput::MouseMove(double cssX, double cssY) {
    lastX_ = X(cssX);
    lastY_ = Y(cssY);
    engine::Input::QueuePointerMove(lastX_, lastY_);
}

void WebInput::Key(engine::KeyCode key, bool down) {
    auto& held = keysDown_[static_cast<std::size_t>(key)];
    if (held == down) return;
    held = down;
    if (down) {
        engine::Input::QueueKeyDown(key);
    } else {
        engine::Input::QueueKeyUp(key);
    }
}

// Gathers what all pads hold into a fresh set, then queues only the differences from the last
// poll. If sampling fails, the last known state stands.
void WebInput::PollGamepads() {
    if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return;
    // Two thresholds keep a trigger resting near the middle from flickering: at 0.48 a released
    // trigger stays up and a held one stays down until it falls below 0.45.
    constexpr double kTriggerPress = 0.5, kTriggerRelease = 0.45;
    struct PadButton {
        int index;  // in the Gamepad API's standard mapping
        KeyCode key;
    };
    static constexpr PadButton kButtons[] = {{0, KeyCode::GamepadA},
                                             {1, KeyCode::GamepadB},
                                             {2, KeyCode::GamepadX},
                                             {3, KeyCode::GamepadY},
                                             {9, KeyCode::GamepadStart}};
    constexpr int kRightTrigger = 7;
    const auto slot = [](KeyCode key) { return static_cast<std::size_t>(key); };
    std::array<bool, static_cast<std::size_t>(KeyCode::Count)> held{};
    const bool triggerWasHeld = padKeysDown_[slot(KeyCode::GamepadRightTrigger)];
    for (int pad = 0; pad < emscripten_get_num_gamepads(); ++pad) {
        EmscriptenGamepadEvent state;
        if (emscripten_get_gamepad_status(pad, &state) != EMSCRIPTEN_RESULT_SUCCESS) continue;
        // The button numbers here have a fixed meaning only in the standard mapping, so other pads
        // are skipped.
        if (!state.connected || std::string_view(state.mapping) != "standard") continue;
        for (const PadButton& button : kButtons) {
            if (button.index < state.numButtons && state.digitalButton[button.index])
                held[slot(button.key)] = true;
        }
        if (kRightTrigger < state.numButtons &&
            state.analogButton[kRightTrigger] >= (triggerWasHeld ? kTriggerRelease : kTriggerPress))
            held[slot(KeyCode::GamepadRightTrigger)] = true;
    }
    // A pad that was unplugged adds nothing to `held`, so its keys are released here.
    for (std::size_t i = 0; i < held.size(); ++i) {
        if (held[i] == padKeysDown_[i]) continue;
        padKeysDown_[i] = held[i];
        if (held[i]) {
            engine::Input::QueueKeyDown(static_cast<KeyCode>(i));
        } else {
            engine::Input::QueueKeyUp(static_cast<KeyCode>(i));
        }
    }
}

// Pad keys are queued directly because Key tracks the keyboard's own array. Clearing the records
// means a late key-up or touch end from the page is ignored, while a pad button still held is
// pressed again at the next poll.
void WebInput::ReleaseAll() {
    for (std::size_t i = 0; i < padKeysDown_.size(); ++i) {
        if (padKeysDown_[i]) engine::Input::QueueKeyUp(static_cast<engine::KeyCode>(i));
        padKeysDown_[i] = false;
    }
    for (std::size_t i = 0; i < keysDown_.size(); ++i) {
        if (keysDown_[i]) Key(static_cast<engine::KeyCode>(i), false);
    }
    // Released where the pointer was last seen, as no event supplies a position.
    for (int button = 0; button < engine::Input::kMouseButtons; ++button) {
        if (buttonsDown_ & (1u << button)) engine::Input::QueuePointerUp(lastX_, lastY_, button);
    }
    buttonsDown_ = 0;
    for (int n = 0; n < engine::Input::kMaxTouches; ++n) {
        auto& held = held_[static_cast<std::size_t>(n)];
        if (held) engine::Input::QueueTouchCancel(n);
        held = false;
    }
}

}  // namespace frontend::web
