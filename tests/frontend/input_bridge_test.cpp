/*
 * Feeds hand-made SDL events to `InputBridge::Handle` and compares what it leaves in the engine's
 * input queue. The queue is static and shared, while the bridge is an object that remembers which
 * keys, buttons, fingers and pads are down; several tests turn on that memory, such as ignoring a
 * release without a press. Most tests handle a run of events, may call `ReleaseAll` as on a loss
 * of focus, then take the queue once and check kinds, order and positions. The coordinate and key
 * mappings are also tested directly, without a bridge.
 */
#include "frontend/input_bridge.h"

#include <gtest/gtest.h>

#include "engine/ui/input.h"

namespace {

using engine::InputEvent;
using engine::KeyCode;
using Kind = engine::InputEvent::Kind;

// A high-DPI window: 640x360 in window coordinates, 1280x720 pixels.
constexpr frontend::SurfaceSize kRetina{640, 360, 1280, 720};

class InputBridgeTest : public ::testing::Test {
  protected:
    // The queue outlives a single test, so it is reset on both sides: leftovers from earlier code
    // cannot get in, and nothing is left for the next test.
    void SetUp() override { engine::Input::Reset(); }
    void TearDown() override { engine::Input::Reset(); }

    static SDL_Event Key(Uint32 type, SDL_Keycode key, bool repeat = false) {
        // `SDL_Event` is a union: `type` says which member is valid, and zeroing it first gives
        // the fields not set here a known value. The other builders do the same.
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        e.key.repeat = repeat ? 1 : 0;
        return e;
    }
    // `which` names the mouse the event came from. The default 0 stands for an ordinary mouse;
    // `SDL_TOUCH_MOUSEID` marks an event SDL made from a touch.
    static SDL_Event Button(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        e.button.which = which;
        return e;
    }
    // Touch positions are fractions of the window from 0 to 1 with y pointing down, unlike mouse
    // events, which use window coordinates.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }

    // `pad` is the joystick instance id, the same number a removal event carries, which lets the
    // bridge match held keys to a lost pad.
    static SDL_Event PadButton(Uint32 type, Uint8 button, SDL_JoystickID pad = 1) {
        SDL_Event e{};
        e.type = type;
        e.cbutton.button = button;
        e.cbutton.which = pad;
        return e;
    }
    static SDL_Event PadAxis(Uint8 axis, Sint16 value, SDL_JoystickID pad = 1) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = axis;
        e.caxis.value = value;
        e.caxis.which = pad;
        return e;
    }
    // Taking the queue also empties it, so each call sees only what was queued since the last one.
    // Only kind and key are kept; positions and pointer ids are lost.
    static std::vector<std::pair<Kind, KeyCode>> TakeKeys() {
        std::vector<std::pair<Kind, KeyCode>> got;
        for (const InputEvent& e : engine::Input::TakeQueue()) got.push_back({e.kind, e.key});
        return got;
    }

    frontend::InputBridge bridge_;
};

TEST(InputMappingTest, MapsWindowPointsToBottomUpDrawablePixelsAndNamesKeys) {
    EXPECT_EQ(frontend::WindowToScreen(0, 0, kRetina), engine::Vector2(0, 720));
    EXPECT_EQ(frontend::WindowToScreen(640, 360, kRetina), engine::Vector2(1280, 0));
    // Both axes double, then y is flipped: 160 * 2 = 320 and 720 - 90 * 2 = 540.
    EXPECT_EQ(frontend::WindowToScreen(160, 90, kRetina), engine::Vector2(320, 540));

    // Letters, digits and function keys are checked at both ends of their ranges. The keypad's
    // Enter shares a key with Return, and a key the game does not know gives `None`.
    const std::pair<SDL_Keycode, KeyCode> keys[] = {{SDLK_a, KeyCode::A},
                                                    {SDLK_z, KeyCode::Z},
                                                    {SDLK_0, KeyCode::Alpha0},
                                                    {SDLK_9, KeyCode::Alpha9},
                                                    {SDLK_F1, KeyCode::F1},
                                                    {SDLK_F12, KeyCode::F12},
                                                    {SDLK_SPACE, KeyCode::Space},
                                                    {SDLK_UP, KeyCode::UpArrow},
                                                    {SDLK_RSHIFT, KeyCode::RightShift},
                                                    {SDLK_KP_ENTER, KeyCode::Return},
                                                    {SDLK_CAPSLOCK, KeyCode::None}};
    for (auto [sdl, key] : keys) EXPECT_EQ(frontend::KeyFromSdl(sdl), key) << SDL_GetKeyName(sdl);
}

TEST_F(InputBridgeTest, MouseButtonsBecomePointerEventsAtPixelPositions) {
    bridge_.Handle(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 50), kRetina);
    bridge_.Handle(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 100, 50), kRetina);
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 110;
    move.motion.y = 60;
    bridge_.Handle(move, kRetina);
    bridge_.Handle(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 110, 60), kRetina);
    // A release whose press went to another window is not the game's.
    bridge_.Handle(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, 110, 60), kRetina);
    // SDL's mouse copies of touches are dropped: the finger events carry them.
    bridge_.Handle(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1, SDL_TOUCH_MOUSEID), kRetina);

    std::vector<InputEvent> q = engine::Input::TakeQueue();
    // Six events went in and two are dropped. An assert rather than an expect, since the lines
    // below index into the queue.
    ASSERT_EQ(q.size(), 4u);
    EXPECT_EQ(q[0].kind, Kind::PointerDown);
    EXPECT_EQ(q[0].button, 0);
    // Window point (100, 50) doubles to (200, 100), and measured from the bottom y is 720 - 100 =
    // 620.
    EXPECT_EQ(q[0].position, engine::Vector2(200, 620));
    // SDL numbers the right button 3 but the game's number for it is 1, so the value is mapped,
    // not just shifted down by one.
    EXPECT_EQ(q[1].button, 1);
    EXPECT_EQ(q[2].kind, Kind::PointerMove);
    EXPECT_EQ(q[3].kind, Kind::PointerUp);
    EXPECT_EQ(q[3].position, engine::Vector2(220, 600));
}

TEST_F(InputBridgeTest, EveryFingerIsAPointerOfItsOwn) {
    // SDL's finger ids are large and arbitrary; the game's are small and
    // reused once a finger lifts.
    bridge_.Handle(Finger(SDL_FINGERDOWN, 7001, 0.5f, 0.5f), kRetina);
    // The second finger gets pointer 1. Its point (0.1, 0.1) becomes x = 128 and y = 720 - 72 =
    // 648.
    bridge_.Handle(Finger(SDL_FINGERDOWN, 9002, 0.1f, 0.1f), kRetina);
    bridge_.Handle(Finger(SDL_FINGERMOTION, 9002, 0.2f, 0.2f), kRetina);
    bridge_.Handle(Finger(SDL_FINGERUP, 9002, 0.2f, 0.2f), kRetina);
    // Pointer 1 has just been freed by 9002, so this new finger takes it over, while 7001 keeps
    // pointer 0 throughout.
    bridge_.Handle(Finger(SDL_FINGERDOWN, 5003, 0.3f, 0.3f), kRetina);
    bridge_.Handle(Finger(SDL_FINGERMOTION, 7001, 0.75f, 0.5f), kRetina);
    bridge_.Handle(Finger(SDL_FINGERUP, 4444, 0.75f, 0.5f), kRetina);  // never went down
    bridge_.Handle(Finger(SDL_FINGERUP, 7001, 0.75f, 0.25f), kRetina);

    // Kind, pointer and position are compared together, so an event sent to the wrong pointer
    // fails even if its position is right.
    struct Seen {
        Kind kind;
        int pointer;
        engine::Vector2 at;
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> got;
    for (const InputEvent& e : engine::Input::TakeQueue())
        got.push_back({e.kind, e.pointer, e.position});
    EXPECT_EQ(got, (std::vector<Seen>{
                       {Kind::PointerDown, 0, {640, 360}},
                       {Kind::PointerDown, 1, {128, 648}},
                       {Kind::PointerMove, 1, {256, 576}},
                       {Kind::PointerUp, 1, {256, 576}},
                       {Kind::PointerDown, 1, {384, 504}},
                       {Kind::PointerMove, 0, {960, 360}},
                       {Kind::PointerUp, 0, {960, 540}},
                   }));
}

TEST_F(InputBridgeTest, TenFingersAreFollowedAndFocusLossCancelsThem) {
    // Ids 100 to 109 take the ten pointers; 110 and 111 find none free and queue nothing.
    for (int i = 0; i < 12; ++i) {
        bridge_.Handle(Finger(SDL_FINGERDOWN, 100 + i, 0.05f * static_cast<float>(i), 0.5f),
                       kRetina);
    }
    bridge_.Handle(Finger(SDL_FINGERMOTION, 111, 0.9f, 0.9f), kRetina);  // not followed
    bridge_.ReleaseAll();
    // The second call must add nothing, because the first has already forgotten the fingers;
    // otherwise the list of cancelled pointers would hold repeats.
    bridge_.ReleaseAll();

    int downs = 0;
    std::vector<int> cancelled;
    for (const InputEvent& e : engine::Input::TakeQueue()) {
        if (e.kind == Kind::PointerDown) ++downs;
        if (e.kind == Kind::PointerCancel) cancelled.push_back(e.pointer);
        EXPECT_NE(e.kind, Kind::PointerMove);
        EXPECT_NE(e.kind, Kind::PointerUp) << "a cancelled finger clicks nothing";
    }
    EXPECT_EQ(downs, engine::Input::kMaxTouches);
    // One cancel for each followed finger, in pointer order.
    EXPECT_EQ(cancelled, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST_F(InputBridgeTest, KeysQueueOncePerPressAndFocusLossLetsGo) {
    bridge_.Handle(Key(SDL_KEYDOWN, SDLK_w), kRetina);
    bridge_.Handle(Key(SDL_KEYDOWN, SDLK_w, true), kRetina);  // auto-repeat
    bridge_.Handle(Key(SDL_KEYDOWN, SDLK_UP), kRetina);
    bridge_.Handle(Key(SDL_KEYUP, SDLK_UP), kRetina);
    bridge_.Handle(Key(SDL_KEYDOWN, SDLK_CAPSLOCK), kRetina);  // no such game key
    // Held into `ReleaseAll` together with W, so the release has both a key and a mouse button to
    // let go of.
    bridge_.Handle(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10), kRetina);
    bridge_.ReleaseAll();
    bridge_.ReleaseAll();  // nothing left to release

    std::vector<InputEvent> q = engine::Input::TakeQueue();
    std::vector<std::pair<Kind, KeyCode>> got;
    for (const InputEvent& e : q) got.push_back({e.kind, e.key});
    // The last two entries come from `ReleaseAll`: the key first, then the mouse button. The mouse
    // gets a `PointerUp`, where fingers get a cancel. UpArrow is absent from them because it was
    // already let go, and pointer events carry `KeyCode::None`.
    EXPECT_EQ(got, (std::vector<std::pair<Kind, KeyCode>>{
                       {Kind::KeyDown, KeyCode::W},
                       {Kind::KeyDown, KeyCode::UpArrow},
                       {Kind::KeyUp, KeyCode::UpArrow},
                       {Kind::PointerDown, KeyCode::None},
                       {Kind::KeyUp, KeyCode::W},
                       {Kind::PointerUp, KeyCode::None},
                   }));
}

TEST_F(InputBridgeTest, ControllerButtonsAndTheRightTriggerAreKeys) {
    using Keys = std::vector<std::pair<Kind, KeyCode>>;
    constexpr Uint8 kRight = SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    struct Case {
        const char* what;
        std::vector<SDL_Event> events;
        Keys queued;
    };
    // D-pad up and the left trigger are in the input but missing from the expected keys, as the
    // bridge gives them none. In the trigger case 8000 is too little to press and 20000 presses;
    // 16000, just under half of 32767, still holds, and 3000 releases. The gap between the press
    // and release points keeps a trigger hovering near half from sending repeated keys. With two
    // pads the key goes down with the first press and up with the last release.
    const Case cases[] = {
        {"each read button is its key",
         {PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A),
          PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_B),
          PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_X),
          PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_Y),
          PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_START),
          PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_UP),
          PadButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A)},
         {{Kind::KeyDown, KeyCode::GamepadA},
          {Kind::KeyDown, KeyCode::GamepadB},
          {Kind::KeyDown, KeyCode::GamepadX},
          {Kind::KeyDown, KeyCode::GamepadY},
          {Kind::KeyDown, KeyCode::GamepadStart},
          {Kind::KeyUp, KeyCode::GamepadA}}},
        {"the trigger holds past half travel, without chatter around it",
         {PadAxis(kRight, 8000), PadAxis(kRight, 20000), PadAxis(kRight, 16000),
          PadAxis(kRight, 32767), PadAxis(kRight, 3000), PadAxis(kRight, 0),
          PadAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767)},
         {{Kind::KeyDown, KeyCode::GamepadRightTrigger},
          {Kind::KeyUp, KeyCode::GamepadRightTrigger}}},
        {"two pads on one button: held until both let go",
         {PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A, 1),
          PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A, 2),
          PadButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A, 1),
          PadButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A, 2)},
         {{Kind::KeyDown, KeyCode::GamepadA}, {Kind::KeyUp, KeyCode::GamepadA}}},
        {"a pad pulled out lets go of what it held",
         {PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_B, 3),
          PadAxis(kRight, 30000, 3),
          [] {
              // Built in a lambda called on the spot, since filling in the event takes statements
              // and the table allows only expressions. The button release that follows from pad 3
              // must queue nothing, as the removal already let the button go.
              SDL_Event e{};
              e.type = SDL_CONTROLLERDEVICEREMOVED;
              e.cdevice.which = 3;
              return e;
          }(),
          PadButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_B, 3)},
         {{Kind::KeyDown, KeyCode::GamepadB},
          {Kind::KeyDown, KeyCode::GamepadRightTrigger},
          {Kind::KeyUp, KeyCode::GamepadB},
          {Kind::KeyUp, KeyCode::GamepadRightTrigger}}},
    };
    for (const Case& c : cases) {
        // A new bridge for each case, so that keys or pads held in one cannot change the next;
        // `TakeKeys` clears the shared queue between them.
        frontend::InputBridge bridge;
        // `Handle` returns true even for events that queue nothing, such as the left trigger, so
        // the result does not tell whether a key was sent.
        for (const SDL_Event& e : c.events) EXPECT_TRUE(bridge.Handle(e, kRetina)) << c.what;
        EXPECT_EQ(TakeKeys(), c.queued) << c.what;
    }

    // Focus loss lets go of pad keys as it does of the keyboard's.
    bridge_.Handle(PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_Y), kRetina);
    // This uses the fixture's own bridge, which none of the cases above touched, so Y is the only
    // key it holds.
    bridge_.ReleaseAll();
    EXPECT_EQ(TakeKeys(),
              (Keys{{Kind::KeyDown, KeyCode::GamepadY}, {Kind::KeyUp, KeyCode::GamepadY}}));
}

}  // namespace
