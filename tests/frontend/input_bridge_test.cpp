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
    void SetUp() override { engine::Input::Reset(); }
    void TearDown() override { engine::Input::Reset(); }

    static SDL_Event Key(Uint32 type, SDL_Keycode key, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        e.key.repeat = repeat ? 1 : 0;
        return e;
    }
    static SDL_Event Button(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        e.button.which = which;
        return e;
    }
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }

    frontend::InputBridge bridge_;
};

TEST(InputMappingTest, MapsWindowPointsToBottomUpDrawablePixelsAndNamesKeys) {
    EXPECT_EQ(frontend::WindowToScreen(0, 0, kRetina), engine::Vector2(0, 720));
    EXPECT_EQ(frontend::WindowToScreen(640, 360, kRetina), engine::Vector2(1280, 0));
    EXPECT_EQ(frontend::WindowToScreen(160, 90, kRetina), engine::Vector2(320, 540));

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
    ASSERT_EQ(q.size(), 4u);
    EXPECT_EQ(q[0].kind, Kind::PointerDown);
    EXPECT_EQ(q[0].button, 0);
    EXPECT_EQ(q[0].position, engine::Vector2(200, 620));
    EXPECT_EQ(q[1].button, 1);
    EXPECT_EQ(q[2].kind, Kind::PointerMove);
    EXPECT_EQ(q[3].kind, Kind::PointerUp);
    EXPECT_EQ(q[3].position, engine::Vector2(220, 600));
}

TEST_F(InputBridgeTest, OneFingerIsThePointer) {
    bridge_.Handle(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f), kRetina);
    bridge_.Handle(Finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f), kRetina);  // a second finger
    bridge_.Handle(Finger(SDL_FINGERMOTION, 8, 0.2f, 0.2f), kRetina);
    bridge_.Handle(Finger(SDL_FINGERMOTION, 7, 0.75f, 0.5f), kRetina);
    bridge_.Handle(Finger(SDL_FINGERUP, 8, 0.2f, 0.2f), kRetina);
    bridge_.Handle(Finger(SDL_FINGERUP, 7, 0.75f, 0.25f), kRetina);

    std::vector<InputEvent> q = engine::Input::TakeQueue();
    std::vector<Kind> kinds;
    for (const InputEvent& e : q) kinds.push_back(e.kind);
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::PointerMove, Kind::PointerDown, Kind::PointerMove,
                                        Kind::PointerUp}));
    EXPECT_EQ(q[1].position, engine::Vector2(640, 360));
    EXPECT_EQ(q[3].position, engine::Vector2(960, 540));
    EXPECT_EQ(q[3].button, 0);
}

TEST_F(InputBridgeTest, KeysQueueOncePerPressAndFocusLossLetsGo) {
    bridge_.Handle(Key(SDL_KEYDOWN, SDLK_w), kRetina);
    bridge_.Handle(Key(SDL_KEYDOWN, SDLK_w, true), kRetina);  // auto-repeat
    bridge_.Handle(Key(SDL_KEYDOWN, SDLK_UP), kRetina);
    bridge_.Handle(Key(SDL_KEYUP, SDLK_UP), kRetina);
    bridge_.Handle(Key(SDL_KEYDOWN, SDLK_CAPSLOCK), kRetina);  // no such game key
    bridge_.Handle(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10), kRetina);
    bridge_.ReleaseAll();
    bridge_.ReleaseAll();  // nothing left to release

    std::vector<InputEvent> q = engine::Input::TakeQueue();
    std::vector<std::pair<Kind, KeyCode>> got;
    for (const InputEvent& e : q) got.push_back({e.kind, e.key});
    EXPECT_EQ(got, (std::vector<std::pair<Kind, KeyCode>>{
                       {Kind::KeyDown, KeyCode::W},
                       {Kind::KeyDown, KeyCode::UpArrow},
                       {Kind::KeyUp, KeyCode::UpArrow},
                       {Kind::PointerDown, KeyCode::None},
                       {Kind::KeyUp, KeyCode::W},
                       {Kind::PointerUp, KeyCode::None},
                   }));
}

}  // namespace
