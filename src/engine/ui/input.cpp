/*
 * Keeps the state of keys, mouse and fingers in one State per engine context and answers the
 * game's questions from it. The Queue functions only append events, so input arriving at any
 * moment leaves the readable state alone. A frame then calls BeginFrame to drop the last frame's
 * flags, TakeQueue to collect the events, and Apply on them in order. Apply routes pointer events
 * to ApplyMouse or ApplyTouch, and both raise button flags through ChangeButton, which merges the
 * mouse's button 0 with the finger standing in for it.
 */
#include "engine/ui/input.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <string>

#include "engine/core/engine_context.h"
#include "engine/core/log.h"

namespace engine {
namespace {

constexpr std::size_t kKeys = static_cast<std::size_t>(KeyCode::Count);
// Equal to kMousePointerId, which Apply sends to the mouse, so no finger it handles can have this
// id.
constexpr int kNoFinger = -1;

// Each world has its own keys and pointers: a race simulated beside the game
// never sees the player's presses.
struct State final : ContextPart {
    // The pointer is ignored: a new State copies nothing from another, and Reset can pass null to
    // get a blank one.
    explicit State(const State*) {}
    std::bitset<kKeys> held, down, up;
    // The mouse's own buttons; button 0 as read also counts the stand-in finger.
    std::array<bool, Input::kMouseButtons> mouseHeld{};
    // Kept apart from mouseHeld so that a lifting finger does not let go a button the mouse still
    // holds.
    bool standInHeld = false;
    std::array<bool, Input::kMouseButtons> buttonDown{}, buttonUp{};
    Vector2 pointer;
    Vector2 pointerDelta;
    // Fingers in the order they went down; a fixed array, so following them
    // costs no memory from frame to frame.
    std::array<Touch, Input::kMaxTouches> touches{};
    int touchCount = 0;
    // The finger acting as the mouse. When it lifts, fingers already down do not inherit the role;
    // the next one to land takes it.
    int standIn = kNoFinger;
    // Two buffers that TakeQueue swaps, so an event queued while `taken` is being walked waits in
    // `queue` for the next frame.
    std::vector<InputEvent> queue;
    std::vector<InputEvent> taken;
};

State& S() { return EngineContext::Current().Part<State>(); }

std::size_t Index(KeyCode key) { return static_cast<std::size_t>(key); }
bool ValidKey(KeyCode key) { return key != KeyCode::None && Index(key) < kKeys; }
bool ValidButton(int b) { return b >= 0 && b < Input::kMouseButtons; }

// Returns None after logging, and ValidKey refuses None, so the callers read false without a check
// of their own.
KeyCode NamedKey(std::string_view name) {
    KeyCode key = KeyFromName(name);
    if (key == KeyCode::None) Log::Error("INPUT: no key is named '" + std::string(name) + "'");
    return key;
}

bool ButtonHeld(const State& s, int b) { return s.mouseHeld[b] || (b == 0 && s.standInHeld); }

// Changes one source of a button and raises the button's down or up flag
// only when the button as read changes: a finger landing while the mouse
// holds button 0 is no second press.
template <class F>
void ChangeButton(State& s, int b, F&& change) {
    const bool before = ButtonHeld(s, b);
    change();
    const bool after = ButtonHeld(s, b);
    if (before != after) (after ? s.buttonDown : s.buttonUp)[b] = true;
}

// Lifted and cancelled touches stay listed until BeginFrame but are passed over here. An id that
// lifts and lands again within one frame therefore gets a second entry, and later events go to
// that one.
Touch* FindTouch(State& s, int finger) {
    for (int i = 0; i < s.touchCount; ++i) {
        Touch& t = s.touches[i];
        if (t.fingerId == finger && t.phase != TouchPhase::Ended &&
            t.phase != TouchPhase::Canceled) {
            return &t;
        }
    }
    return nullptr;
}

void MovePointer(State& s, Vector2 to, bool jump) {
    // A touch lands where it lands: jumping there is not movement, or every
    // new touch would swing whatever follows "Mouse X".
    if (!jump) s.pointerDelta += to - s.pointer;
    s.pointer = to;
}

bool ApplyTouch(State& s, const InputEvent& e) {
    Touch* t = FindTouch(s, e.pointer);
    switch (e.kind) {
        case InputEvent::Kind::PointerDown:
            if (t) return false;  // already down: the window lost its release
            // Touches that ended this frame still fill their slots. With ten listed and one just
            // lifted, a new finger is refused until the next frame; its later moves and release
            // then find no touch and return false too.
            if (s.touchCount == Input::kMaxTouches) return false;
            s.touches[s.touchCount++] = Touch{e.pointer, e.position, {}, TouchPhase::Began};
            if (s.standIn == kNoFinger) {
                s.standIn = e.pointer;
                MovePointer(s, e.position, true);
                ChangeButton(s, 0, [&] { s.standInHeld = true; });
            }
            return true;
        case InputEvent::Kind::PointerMove:
            if (!t) return false;
            // Adds up over the frame: moves from x 100 to 104 and then 110 leave a delta of 10.
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
            // A finger that lands and moves in one frame keeps reading Began, or the game would
            // miss its start; the delta still shows the movement.
            if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
            if (s.standIn == e.pointer) MovePointer(s, e.position, false);
            return true;
        case InputEvent::Kind::PointerUp:
        case InputEvent::Kind::PointerCancel: {
            if (!t) return false;
            const bool cancel = e.kind == InputEvent::Kind::PointerCancel;
            // A cancel is queued without a real position, so the touch and the pointer stay where
            // they were last seen.
            if (!cancel) {
                t->deltaPosition += e.position - t->position;
                t->position = e.position;
            }
            t->phase = cancel ? TouchPhase::Canceled : TouchPhase::Ended;
            if (s.standIn == e.pointer) {
                if (!cancel) MovePointer(s, e.position, false);
                s.standIn = kNoFinger;
                ChangeButton(s, 0, [&] { s.standInHeld = false; });
            }
            return true;
        }
        case InputEvent::Kind::KeyDown:
        case InputEvent::Kind::KeyUp:
            break;
    }
    return false;
}

bool ApplyMouse(State& s, const InputEvent& e) {
    // Lets go of all the buttons at once and leaves the pointer in place, ignoring the event's
    // position.
    if (e.kind == InputEvent::Kind::PointerCancel) {
        for (int b = 0; b < Input::kMouseButtons; ++b) {
            ChangeButton(s, b, [&] { s.mouseHeld[b] = false; });
        }
        return true;
    }
    // Only a press counts as a jump. A move or a release adds its distance to the delta, whatever
    // the button.
    MovePointer(s, e.position, e.kind == InputEvent::Kind::PointerDown);
    // An unknown button still moves the pointer, but must stop here, before it is used as an index
    // into mouseHeld.
    if (e.kind == InputEvent::Kind::PointerMove || !ValidButton(e.button)) return true;
    const bool press = e.kind == InputEvent::Kind::PointerDown;
    // A repeated press, or a release of a button not held, raises no flag but still returns true.
    if (s.mouseHeld[e.button] == press) return true;
    ChangeButton(s, e.button, [&] { s.mouseHeld[e.button] = press; });
    return true;
}

}  // namespace

// The validity test comes first because it guards the index into the bitset; None and out-of-range
// codes read false.
bool Input::GetKey(KeyCode key) { return ValidKey(key) && S().held[Index(key)]; }
bool Input::GetKeyDown(KeyCode key) { return ValidKey(key) && S().down[Index(key)]; }
bool Input::GetKeyUp(KeyCode key) { return ValidKey(key) && S().up[Index(key)]; }
bool Input::GetKey(std::string_view name) { return GetKey(NamedKey(name)); }
bool Input::GetKeyDown(std::string_view name) { return GetKeyDown(NamedKey(name)); }
bool Input::GetKeyUp(std::string_view name) { return GetKeyUp(NamedKey(name)); }
bool Input::anyKey() { return S().held.any(); }
bool Input::anyKeyDown() { return S().down.any(); }

bool Input::GetMouseButton(int b) { return ValidButton(b) && ButtonHeld(S(), b); }
bool Input::GetMouseButtonDown(int b) { return ValidButton(b) && S().buttonDown[b]; }
bool Input::GetMouseButtonUp(int b) { return ValidButton(b) && S().buttonUp[b]; }
Vector3 Input::mousePosition() { return {S().pointer.x, S().pointer.y, 0.0f}; }

int Input::touchCount() { return S().touchCount; }
Touch Input::GetTouch(int index) {
    const State& s = S();
    return index >= 0 && index < s.touchCount ? s.touches[index] : Touch{};
}
bool Input::IsPointerDown(int pointer) {
    State& s = S();
    if (pointer == kMousePointerId) return s.mouseHeld[0];
    return FindTouch(s, pointer) != nullptr;
}

float Input::GetAxis(std::string_view name) {
    // Movement of the whole frame: a pointer going from x 100 to 130 reads 30 * 0.1 = 3.
    if (name == "Mouse X") return S().pointerDelta.x * kMouseAxisSensitivity;
    if (name == "Mouse Y") return S().pointerDelta.y * kMouseAxisSensitivity;
    Log::Error("INPUT: no axis is named '" + std::string(name) + "'");
    return 0.0f;
}

void Input::QueueKeyDown(KeyCode key) {
    // Bad keys must be dropped here, since Apply indexes the bitsets with e.key unchecked.
    if (ValidKey(key)) S().queue.push_back({InputEvent::Kind::KeyDown, key, 0, {}});
}
void Input::QueueKeyUp(KeyCode key) {
    if (ValidKey(key)) S().queue.push_back({InputEvent::Kind::KeyUp, key, 0, {}});
}
void Input::QueuePointerDown(float x, float y, int button) {
    // The button is queued as given; ApplyMouse checks it.
    S().queue.push_back({InputEvent::Kind::PointerDown, KeyCode::None, button, {x, y}});
}
void Input::QueuePointerUp(float x, float y, int button) {
    S().queue.push_back({InputEvent::Kind::PointerUp, KeyCode::None, button, {x, y}});
}
void Input::QueuePointerMove(float x, float y) {
    S().queue.push_back({InputEvent::Kind::PointerMove, KeyCode::None, 0, {x, y}});
}

namespace {
void QueueFinger(InputEvent::Kind kind, int finger, Vector2 at) {
    // Negative ids are the mouse's; a caller's finger never becomes it.
    if (finger < 0) return;
    S().queue.push_back({kind, KeyCode::None, 0, at, finger});
}
}  // namespace

void Input::QueueTouchDown(int finger, float x, float y) {
    QueueFinger(InputEvent::Kind::PointerDown, finger, {x, y});
}
void Input::QueueTouchMove(int finger, float x, float y) {
    QueueFinger(InputEvent::Kind::PointerMove, finger, {x, y});
}
void Input::QueueTouchUp(int finger, float x, float y) {
    QueueFinger(InputEvent::Kind::PointerUp, finger, {x, y});
}
void Input::QueueTouchCancel(int finger) {
    QueueFinger(InputEvent::Kind::PointerCancel, finger, {});
}

void Input::Reset() {
    State& s = S();
    // The buffers stay: a frame may be walking the queue it was handed.
    std::vector<InputEvent> queue = std::move(s.queue);
    std::vector<InputEvent> taken = std::move(s.taken);
    // Held keys and buttons vanish without raising up flags, since the whole state is replaced
    // rather than released.
    s = State{nullptr};
    queue.clear();
    s.queue = std::move(queue);
    s.taken = std::move(taken);
    s.taken.clear();
}

// Clears what lasts one frame and keeps what is held. It must run before the frame's first Apply,
// or it would wipe the flags just raised.
void Input::BeginFrame() {
    State& s = S();
    s.down.reset();
    s.up.reset();
    s.buttonDown.fill(false);
    s.buttonUp.fill(false);
    s.pointerDelta = {};
    // Fingers that lifted last frame are gone; the rest stand still until
    // they move.
    int kept = 0;
    for (int i = 0; i < s.touchCount; ++i) {
        Touch t = s.touches[i];
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
        // `kept` never passes `i`, so closing the gaps overwrites no touch still to be read and
        // keeps the landing order. Touches A, B (ended) and C become A and C, with a count of 2.
        s.touches[kept++] = t;
    }
    s.touchCount = kept;
}

const std::vector<InputEvent>& Input::TakeQueue() {
    State& s = S();
    // Emptied before the swap, so the queue gets back a buffer with no old events in it but with
    // its memory.
    s.taken.clear();
    s.taken.swap(s.queue);
    return s.taken;
}

bool Input::Apply(const InputEvent& e) {
    State& s = S();
    switch (e.kind) {
        case InputEvent::Kind::KeyDown:
            // A held key repeating (auto-repeat of the window) is not a new press.
            if (!s.held[Index(e.key)]) {
                s.held[Index(e.key)] = true;
                s.down[Index(e.key)] = true;
            }
            return true;
        case InputEvent::Kind::KeyUp:
            // A release without a known press raises no up flag, as when Reset came between the
            // two.
            if (s.held[Index(e.key)]) {
                s.held[Index(e.key)] = false;
                s.up[Index(e.key)] = true;
            }
            return true;
        case InputEvent::Kind::PointerDown:
        case InputEvent::Kind::PointerUp:
        case InputEvent::Kind::PointerMove:
        case InputEvent::Kind::PointerCancel:
            return e.pointer == kMousePointerId ? ApplyMouse(s, e) : ApplyTouch(s, e);
    }
    return false;
}

}  // namespace engine
