/*
 * Translates SDL events into queued engine input while remembering what is held, so that each
 * release matches an earlier press. Handle dispatches on the event type: keyboard keys and mouse
 * buttons keep their held state in bit sets, fingers in numbered slots, and controller buttons and
 * the right trigger go through PadKey, which merges all pads into one key state. ReleaseAll and
 * ReleasePad walk that same state to queue the missing releases, then clear it, so a release that
 * SDL delivers later finds nothing held and is dropped.
 */
#include "frontend/input_bridge.h"

namespace frontend {

using engine::KeyCode;

// Letters, digits and function keys are mapped by their offset from the first of the run, so 'c'
// gives KeyCode::A + 2. This relies on KeyCode numbering each of those runs consecutively and in
// SDL's order.
KeyCode KeyFromSdl(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    }
    if (key >= SDLK_0 && key <= SDLK_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    }
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    }
    switch (key) {
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        default:
            return KeyCode::None;
    }
}

KeyCode KeyFromControllerButton(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return KeyCode::GamepadA;
        case SDL_CONTROLLER_BUTTON_B:
            return KeyCode::GamepadB;
        case SDL_CONTROLLER_BUTTON_X:
            return KeyCode::GamepadX;
        case SDL_CONTROLLER_BUTTON_Y:
            return KeyCode::GamepadY;
        case SDL_CONTROLLER_BUTTON_START:
            return KeyCode::GamepadStart;
        default:
            return KeyCode::None;
    }
}

// Scales by the drawable-to-window ratio, then flips y. With an 800x600 window on a 1600x1200
// drawable, (100, 50) becomes (200, 1100). Both window dimensions must be nonzero, since they are
// divisors.
engine::Vector2 WindowToScreen(float x, float y, const SurfaceSize& size) {
    const float sx = static_cast<float>(size.drawableWidth) / static_cast<float>(size.windowWidth);
    const float sy =
        static_cast<float>(size.drawableHeight) / static_cast<float>(size.windowHeight);
    return {x * sx, static_cast<float>(size.drawableHeight) - y * sy};
}

namespace {

// SDL numbers buttons left 1, middle 2, right 3; the game reads left 0,
// right 1, middle 2.
int EngineButton(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

}  // namespace

// Input that is recognised but ignored, such as a key repeat or an unmapped button, still returns
// true; false is kept for event types with no case here.
bool InputBridge::Handle(const SDL_Event& event, const SurfaceSize& size) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Repeats are dropped before the held set is looked at, so a key still physically down
            // after ReleaseAll is not pressed again by its auto-repeat.
            if (event.key.repeat) return true;
            KeyCode key = KeyFromSdl(event.key.keysym.sym);
            if (key == KeyCode::None) return true;
            auto bit = static_cast<std::size_t>(key);
            if (event.type == SDL_KEYDOWN) {
                if (keysDown_.test(bit)) return true;
                keysDown_.set(bit);
                engine::Input::QueueKeyDown(key);
            } else {
                // A key-up without a recorded press, for instance one that arrives after
                // ReleaseAll has already let the key go, must not queue a second release.
                if (!keysDown_.test(bit)) return true;
                keysDown_.reset(bit);
                engine::Input::QueueKeyUp(key);
            }
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches arrive as finger events; SDL's mouse copies of them
            // would press twice.
            if (event.button.which == SDL_TOUCH_MOUSEID) return true;
            int button = EngineButton(event.button.button);
            if (button < 0) return true;
            last_ = WindowToScreen(static_cast<float>(event.button.x),
                                   static_cast<float>(event.button.y), size);
            // One bit per engine button: left is 1, right is 2, middle is 4. An up event whose bit
            // is clear queues nothing.
            const auto mask = static_cast<std::uint8_t>(1u << button);
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                buttonsDown_ |= mask;
                engine::Input::QueuePointerDown(last_.x, last_.y, button);
            } else if (buttonsDown_ & mask) {
                buttonsDown_ &= static_cast<std::uint8_t>(~mask);
                engine::Input::QueuePointerUp(last_.x, last_.y, button);
            }
            return true;
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return true;
            // The position is remembered because ReleaseAll has no event to take one from and
            // lifts the buttons where the mouse was last seen.
            last_ = WindowToScreen(static_cast<float>(event.motion.x),
                                   static_cast<float>(event.motion.y), size);
            engine::Input::QueuePointerMove(last_.x, last_.y);
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            const SDL_TouchFingerEvent& f = event.tfinger;
            // Finger positions are 0..1 of the window.
            const engine::Vector2 at =
                WindowToScreen(f.x * static_cast<float>(size.windowWidth),
                               f.y * static_cast<float>(size.windowHeight), size);
            // The slot that already follows this finger, or -1. A finger-down needs -1 here, while
            // up and motion need a slot.
            int n = FingerNumber(f.fingerId);
            if (event.type == SDL_FINGERDOWN) {
                if (n >= 0) return true;  // SDL repeating a finger it already gave
                // Finds the lowest free slot. The bound is tested before held_[n], so a full array
                // ends the loop at kMaxTouches without reading past it.
                for (n = 0; n < engine::Input::kMaxTouches && held_[n]; ++n) {
                }
                if (n == engine::Input::kMaxTouches) return true;  // more than are followed
                held_[n] = true;
                fingers_[n] = f.fingerId;
                engine::Input::QueueTouchDown(n, at.x, at.y);
            } else if (n < 0) {
                return true;  // a finger that landed before the window had focus
            } else if (event.type == SDL_FINGERUP) {
                // Clearing held_ is enough to free the slot; the old id left in fingers_ is
                // ignored until the slot is taken again.
                held_[n] = false;
                engine::Input::QueueTouchUp(n, at.x, at.y);
            } else {
                engine::Input::QueueTouchMove(n, at.x, at.y);
            }
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            KeyCode key = KeyFromControllerButton(event.cbutton.button);
            if (key != KeyCode::None) {
                PadKey(event.cbutton.which, key, event.type == SDL_CONTROLLERBUTTONDOWN);
            }
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            if (event.caxis.axis != SDL_CONTROLLER_AXIS_TRIGGERRIGHT) return true;
            const KeyCode key = KeyCode::GamepadRightTrigger;
            // Looked up with find rather than [], so moving a trigger below the press point does
            // not create an entry for its pad.
            auto pad = padKeys_.find(event.caxis.which);
            const bool held =
                pad != padKeys_.end() && pad->second.test(static_cast<std::size_t>(key));
            const int travel = event.caxis.value;
            // Between the two thresholds the state stays as it was: a travel of 17000 presses,
            // falling to 15000 keeps the key held, and 14000 releases it.
            if (!held && travel >= kTriggerPress) PadKey(event.caxis.which, key, true);
            if (held && travel < kTriggerRelease) PadKey(event.caxis.which, key, false);
            return true;
        }
        case SDL_CONTROLLERDEVICEREMOVED:
            // A pad pulled out mid-press must not leave its keys held.
            ReleasePad(event.cdevice.which);
            return true;
        default:
            return false;
    }
}

bool InputBridge::AnyPadHolds(KeyCode key) const {
    for (const auto& [pad, keys] : padKeys_) {
        if (keys.test(static_cast<std::size_t>(key))) return true;
    }
    return false;
}

// Updates one pad's key and queues an event only when the answer for all pads together changes. If
// pad 1 holds GamepadA and pad 2 presses it too, nothing is queued; nor is it when pad 1 lets go.
// The key-up comes when pad 2 releases it as well.
void InputBridge::PadKey(SDL_JoystickID pad, KeyCode key, bool down) {
    const auto bit = static_cast<std::size_t>(key);
    KeySet& keys = padKeys_[pad];
    if (keys.test(bit) == down) return;
    const bool heldBefore = AnyPadHolds(key);
    keys.set(bit, down);
    const bool heldAfter = AnyPadHolds(key);
    if (heldBefore == heldAfter) return;
    if (heldAfter) {
        engine::Input::QueueKeyDown(key);
    } else {
        engine::Input::QueueKeyUp(key);
    }
}

void InputBridge::ReleasePad(SDL_JoystickID pad) {
    auto it = padKeys_.find(pad);
    if (it == padKeys_.end()) return;
    // Each held key goes through PadKey, so one that another pad still holds stays down in the
    // game. The entry is erased only afterwards, because PadKey looks the pad up and would create
    // it again.
    for (std::size_t i = 0; i < it->second.size(); ++i) {
        if (it->second.test(i)) PadKey(pad, static_cast<KeyCode>(i), false);
    }
    padKeys_.erase(pad);
}

// Queues the release of everything recorded as held and leaves all the state empty, so calling it
// again queues nothing. Pads are let go one by one, and a key shared by two of them is released
// with the last. Fingers still on the glass are no longer followed: their later motion and lift
// find no slot.
void InputBridge::ReleaseAll() {
    for (std::size_t i = 0; i < keysDown_.size(); ++i) {
        if (keysDown_.test(i)) engine::Input::QueueKeyUp(static_cast<KeyCode>(i));
    }
    keysDown_.reset();
    while (!padKeys_.empty()) ReleasePad(padKeys_.begin()->first);
    for (int button = 0; button < engine::Input::kMouseButtons; ++button) {
        if (buttonsDown_ & (1u << button)) engine::Input::QueuePointerUp(last_.x, last_.y, button);
    }
    buttonsDown_ = 0;
    for (int n = 0; n < engine::Input::kMaxTouches; ++n) {
        if (held_[n]) engine::Input::QueueTouchCancel(n);
        held_[n] = false;
    }
}

// SDL's finger ids are matched only against held slots, since a free slot may still contain the id
// of a finger that has left.
int InputBridge::FingerNumber(SDL_FingerID finger) const {
    for (int n = 0; n < engine::Input::kMaxTouches; ++n) {
        if (held_[n] && fingers_[n] == finger) return n;
    }
    return -1;
}

}  // namespace frontend
