/*
 * Keeps the keyboard and pointer state that game code polls. The Queue functions only append
 * events; TakeQueue hands them over in order, and Apply folds each one into the held, pressed and
 * released flags and the pointer. BeginFrame must run before a frame's events are applied, or it
 * would wipe the presses and movement they record. Everything lives in the current context's
 * State, so the same call can answer differently in another context.
 */
#include "engine/ui/input.h"

#include <array>
#include <bitset>
#include <string>

#include "engine/core/engine_context.h"
#include "engine/core/log.h"

namespace engine {
namespace {

constexpr std::size_t kKeys = static_cast<std::size_t>(KeyCode::Count);

// Each world has its own keys and pointer: a race simulated beside the game
// never sees the player's presses.
struct State final : ContextPart {
    // The argument is ignored: a new context starts with no keys held and an empty queue.
    explicit State(const State*) {}
    // `held` lasts until the release, while `down` and `up` last until the next BeginFrame.
    std::bitset<kKeys> held, down, up;
    std::array<bool, Input::kMouseButtons> buttonHeld{}, buttonDown{}, buttonUp{};
    Vector2 pointer;
    Vector2 pointerDelta;
    std::vector<InputEvent> queue;
};

State& S() { return EngineContext::Current().Part<State>(); }

std::size_t Index(KeyCode key) { return static_cast<std::size_t>(key); }
// Rejects None and values from Count up, which would index past the bitsets.
bool ValidKey(KeyCode key) { return key != KeyCode::None && Index(key) < kKeys; }
bool ValidButton(int b) { return b >= 0 && b < Input::kMouseButtons; }

// An unknown name is logged and becomes None, which ValidKey refuses, so lookups by name then
// answer false.
KeyCode NamedKey(std::string_view name) {
    KeyCode key = KeyFromName(name);
    if (key == KeyCode::None) Log::Error("INPUT: no key is named '" + std::string(name) + "'");
    return key;
}

}  // namespace

bool Input::GetKey(KeyCode key) { return ValidKey(key) && S().held[Index(key)]; }
bool Input::GetKeyDown(KeyCode key) { return ValidKey(key) && S().down[Index(key)]; }
bool Input::GetKeyUp(KeyCode key) { return ValidKey(key) && S().up[Index(key)]; }
bool Input::GetKey(std::string_view name) { return GetKey(NamedKey(name)); }
bool Input::GetKeyDown(std::string_view name) { return GetKeyDown(NamedKey(name)); }
bool Input::GetKeyUp(std::string_view name) { return GetKeyUp(NamedKey(name)); }
bool Input::anyKey() { return S().held.any(); }
bool Input::anyKeyDown() { return S().down.any(); }

bool Input::GetMouseButton(int b) { return ValidButton(b) && S().buttonHeld[b]; }
bool Input::GetMouseButtonDown(int b) { return ValidButton(b) && S().buttonDown[b]; }
bool Input::GetMouseButtonUp(int b) { return ValidButton(b) && S().buttonUp[b]; }
Vector3 Input::mousePosition() { return {S().pointer.x, S().pointer.y, 0.0f}; }

float Input::GetAxis(std::string_view name) {
    if (name == "Mouse X") return S().pointerDelta.x * kMouseAxisSensitivity;
    if (name == "Mouse Y") return S().pointerDelta.y * kMouseAxisSensitivity;
    Log::Error("INPUT: no axis is named '" + std::string(name) + "'");
    return 0.0f;
}

void Input::QueueKeyDown(KeyCode key) {
    // Checked here because Apply indexes the bitsets with the key unchecked.
    if (ValidKey(key)) S().queue.push_back({InputEvent::Kind::KeyDown, key, 0, {}});
}
void Input::QueueKeyUp(KeyCode key) {
    if (ValidKey(key)) S().queue.push_back({InputEvent::Kind::KeyUp, key, 0, {}});
}
void Input::QueuePointerDown(float x, float y, int button) {
    // The button isn't checked here: Apply still moves the pointer for a button it doesn't track.
    S().queue.push_back({InputEvent::Kind::PointerDown, KeyCode::None, button, {x, y}});
}
void Input::QueuePointerUp(float x, float y, int button) {
    S().queue.push_back({InputEvent::Kind::PointerUp, KeyCode::None, button, {x, y}});
}
void Input::QueuePointerMove(float x, float y) {
    S().queue.push_back({InputEvent::Kind::PointerMove, KeyCode::None, 0, {x, y}});
}

// Also drops events still queued, along with held keys and the pointer position.
void Input::Reset() { S() = State{nullptr}; }

// Held keys, held buttons and the pointer position carry over; only what describes a single frame
// is cleared.
void Input::BeginFrame() {
    State& s = S();
    s.down.reset();
    s.up.reset();
    s.buttonDown.fill(false);
    s.buttonUp.fill(false);
    s.pointerDelta = {};
}

std::vector<InputEvent> Input::TakeQueue() {
    std::vector<InputEvent> q;
    // Swapping leaves an empty queue behind, so events queued while these are handled wait for the
    // next call.
    q.swap(S().queue);
    return q;
}

void Input::Apply(const InputEvent& e) {
    State& s = S();
    switch (e.kind) {
        case InputEvent::Kind::KeyDown:
            // A held key repeating (auto-repeat of the window) is not a new press.
            if (!s.held[Index(e.key)]) {
                s.held[Index(e.key)] = true;
                s.down[Index(e.key)] = true;
            }
            break;
        case InputEvent::Kind::KeyUp:
            // A release without a recorded press is ignored. A press and release applied in the
            // same frame leave `down` and `up` both set and `held` clear, so a quick tap isn't
            // lost.
            if (s.held[Index(e.key)]) {
                s.held[Index(e.key)] = false;
                s.up[Index(e.key)] = true;
            }
            break;
        case InputEvent::Kind::PointerDown:
        case InputEvent::Kind::PointerUp:
        case InputEvent::Kind::PointerMove: {
            // A touch lands where it lands: jumping there is not movement, or
            // every new touch would swing whatever follows "Mouse X".
            if (e.kind != InputEvent::Kind::PointerDown) s.pointerDelta += e.position - s.pointer;
            // Updated after the delta, which needs the old position. With the pointer at (10, 10),
            // a press at (300, 40) adds nothing, and a move to (305, 40) then adds 5 in x.
            s.pointer = e.position;
            if (e.kind == InputEvent::Kind::PointerMove || !ValidButton(e.button)) break;
            const bool press = e.kind == InputEvent::Kind::PointerDown;
            // A repeated press or release changes nothing, so it raises no second edge.
            if (s.buttonHeld[e.button] == press) break;
            s.buttonHeld[e.button] = press;
            (press ? s.buttonDown : s.buttonUp)[e.button] = true;
            break;
        }
    }
}

}  // namespace engine
