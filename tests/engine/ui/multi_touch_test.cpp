// Several pointers at once: each finger and the mouse press and release the
// widgets they landed on, independently of one another.
#include "engine/ui/event_trigger.h"
#include "ui_fixture.h"

namespace ui_test {
namespace {

using Strings = std::vector<std::string>;

// Pedals write to `log` and buttons made by `MakeButton` write to the base's `clicks`, so one test
// can check the two kinds of widget apart. Each entry in `log` carries the pointer id, which shows
// who pressed as well as what happened and in what order. Queued input is looked at after a
// `Frame()`, so the number of frames between two queue calls is part of each scenario.
class MultiTouchTest : public UiFixture {
  protected:
    // A pedal left of centre that logs "<name> down/up/click #pointer".
    EventTrigger* MakePedal(const std::string& name, Vector2 position) {
        GameObject* o = GameObject::Create(name, canvas->transform());
        Widget(o, position, {100, 100});
        o->AddComponent<Image>();
        auto* t = o->AddComponent<EventTrigger>();
        // Two stages: the outer lambda takes the word to log and returns the handler to subscribe.
        // `name` is copied because the handlers outlive this call's reference parameter, while
        // `what` can stay a pointer since the callers pass string literals.
        auto note = [this, name](const char* what) {
            return [this, name, what](const PointerEventData& d) {
                log.push_back(name + " " + what + " #" + std::to_string(d.pointerId));
            };
        };
        t->onPointerDown.Subscribe(note("down"));
        t->onPointerUp.Subscribe(note("up"));
        t->onPointerClick.Subscribe(note("click"));
        return t;
    }
    Strings log;
    // The base constructor sets the screen size before these initialisers run, and `FromCentre`
    // depends on that. On 1280 x 720 they come to gas (240, 360), shift (1040, 360) and nowhere
    // (640, 660), the last clear of the widgets used here.
    const Vector2 gas = FromCentre({-400, 0});
    const Vector2 shift = FromCentre({400, 0});
    const Vector2 nowhere = FromCentre({0, 300});
};

TEST_F(MultiTouchTest, AHeldFingerStaysHeldWhileAnotherTapsAndEachReleasesItsOwn) {
    MakePedal("Gas", {-400, 0});
    MakeButton("Shift", canvas, {400, 0});

    Input::QueueTouchDown(1, gas.x, gas.y);
    Frame();
    for (int tap = 0; tap < 3; ++tap) {
        Input::QueueTouchDown(2, shift.x, shift.y);
        Frame();
        // Checked while both fingers are down, so a second press that replaced the first would
        // show here.
        EXPECT_TRUE(Input::IsPointerDown(1));
        Input::QueueTouchUp(2, shift.x, shift.y);
        Frame();
    }
    EXPECT_EQ(log, Strings{"Gas down #1"}) << "the pedal heard nothing of the other finger";
    EXPECT_EQ(clicks, (Strings{"Shift", "Shift", "Shift"}));
    EXPECT_EQ(EventSystem::current()->pointerPressReceiver(1), world.Find("Canvas/Gas"));

    // The holding finger slides off and lifts over the other widget: the
    // pedal is released, and neither is clicked.
    Input::QueueTouchMove(1, shift.x, shift.y);
    // A frame between the move and the lift lets the slide be seen by itself; queued together, an
    // early release could not be told from the one at the lift.
    Frame();
    EXPECT_EQ(log, Strings{"Gas down #1"}) << "sliding off is not letting go";
    Input::QueueTouchUp(1, shift.x, shift.y);
    Frame();
    EXPECT_EQ(log, (Strings{"Gas down #1", "Gas up #1"}));
    // Still the three taps: the lift happens over Shift, but this finger's press began on Gas.
    EXPECT_EQ(clicks.size(), 3u);
    EXPECT_EQ(EventSystem::current()->pointerPressReceiver(1), nullptr);
}

TEST_F(MultiTouchTest, AButtonHeldByOneFingerStaysPressedWhileAnotherTapsIt) {
    Button* button = MakeButton("Shift", canvas, {400, 0});
    Input::QueueTouchDown(1, shift.x, shift.y);
    Frame();
    // The button is 200 wide and spans x 940 to 1140, so both fingers, at 1040 and 1060, are on
    // it. The down and up share one frame and must still make a full click.
    Input::QueueTouchDown(2, shift.x + 20, shift.y);
    Input::QueueTouchUp(2, shift.x + 20, shift.y);
    Frame();
    EXPECT_EQ(clicks, Strings{"Shift"});
    EXPECT_EQ(button->currentSelectionState(), SelectionState::Pressed)
        << "the first finger still holds it";
    Input::QueueTouchUp(1, shift.x, shift.y);
    Frame();
    // The second entry is the first finger's own click, which the tap in between did not use up.
    EXPECT_EQ(clicks, (Strings{"Shift", "Shift"}));
    EXPECT_NE(button->currentSelectionState(), SelectionState::Pressed);
}

TEST_F(MultiTouchTest, ACancelledTouchReleasesWhatItHeldAndClicksNothing) {
    MakePedal("Gas", {-400, 0});
    MakeButton("Shift", canvas, {400, 0});
    Input::QueueTouchDown(1, gas.x, gas.y);
    Input::QueueTouchDown(2, shift.x, shift.y);
    Frame();
    Input::QueueTouchCancel(1);
    Input::QueueTouchCancel(2);
    Frame();
    // A cancel reaches the pedal as an up with no click after it, so code that holds something
    // while pressed still gets its release.
    EXPECT_EQ(log, (Strings{"Gas down #1", "Gas up #1"}));
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(Input::IsPointerDown(1));
    EXPECT_FALSE(Input::IsPointerDown(2));
    // The press also selected the button, and the cancel ends only the press, hence Selected.
    EXPECT_EQ(world.Find("Canvas/Shift")->GetComponent<Button>()->currentSelectionState(),
              SelectionState::Selected)
        << "the button is no longer shown pressed";
}

TEST_F(MultiTouchTest, MouseAndFingersWorkAtOnce) {
    MakePedal("Gas", {-400, 0});
    MakePedal("Nitro", {400, 0});
    // The mouse holds the pedal; a finger taps the other; a key is held too.
    Input::QueuePointerDown(gas.x, gas.y);
    Input::QueueKeyDown(KeyCode::E);
    Frame();
    // Finger id 0 is a valid id and distinct from the mouse, whose id appears in the log as -1.
    Input::QueueTouchDown(0, shift.x, shift.y);
    Input::QueueTouchUp(0, shift.x, shift.y);
    Frame();
    EXPECT_TRUE(Input::IsPointerDown(kMousePointerId));
    EXPECT_TRUE(Input::GetKey(KeyCode::E));
    // Released away from Gas, the mouse gives its pedal an up but no click, unlike the finger that
    // lifts on Nitro.
    Input::QueuePointerUp(nowhere.x, nowhere.y);
    Frame();
    EXPECT_EQ(log, (Strings{"Gas down #-1", "Nitro down #0", "Nitro up #0", "Nitro click #0",
                            "Gas up #-1"}));
}

TEST_F(MultiTouchTest, TenFingersAreFollowedAndTheEleventhIsIgnored) {
    MakePedal("Gas", {-400, 0});
    MakePedal("Nitro", {400, 0});
    // The fingers land side by side from x = 640, one unit apart, where there is no widget, so a
    // line in `log` could come only from finger 40.
    for (int finger = 0; finger < Input::kMaxTouches; ++finger) {
        Input::QueueTouchDown(finger, nowhere.x + static_cast<float>(finger), nowhere.y);
    }
    Input::QueueTouchDown(40, gas.x, gas.y);
    Frame();
    EXPECT_EQ(Input::touchCount(), Input::kMaxTouches);
    EXPECT_FALSE(Input::IsPointerDown(40));
    EXPECT_TRUE(log.empty()) << "the eleventh finger pressed nothing";
    // One lifts; a new finger now counts.
    Input::QueueTouchUp(3, nowhere.x, nowhere.y);
    Frame();
    // Finger 40 has to go down afresh: its earlier press was dropped, not kept waiting for a free
    // place.
    Input::QueueTouchDown(40, gas.x, gas.y);
    Frame();
    EXPECT_EQ(log, Strings{"Gas down #40"});
    EXPECT_EQ(Input::touchCount(), Input::kMaxTouches);
    // `GetTouch` takes a place in the list, not a finger id. The newcomer sits at the end, so with
    // ten touches finger 40 is at index 9.
    EXPECT_EQ(Input::GetTouch(Input::kMaxTouches - 1).fingerId, 40);
    EXPECT_EQ(Input::GetTouch(Input::kMaxTouches - 1).phase, TouchPhase::Began);
}

// Code that reads "the mouse" (the showroom's drag to turn the car) keeps
// working on a phone: the first finger down stands in for button 0.
TEST_F(MultiTouchTest, TheFirstFingerStandsInForTheMouseButton) {
    // Comparing the three flags as one value catches a stray down or up edge as well as a wrong
    // held state.
    struct Seen {
        bool down, held, up;
        bool operator==(const Seen&) const = default;
    };
    auto seen = [] {
        return Seen{Input::GetMouseButtonDown(0), Input::GetMouseButton(0),
                    Input::GetMouseButtonUp(0)};
    };
    Input::QueueTouchDown(5, 100, 100);
    Frame();
    EXPECT_EQ(seen(), (Seen{true, true, false}));
    Input::QueueTouchDown(6, 300, 300);  // a second finger moves nothing of the mouse
    Input::QueueTouchMove(6, 400, 300);
    // Finger 5 goes from x = 100 to 130, which gives the 30 in the axis check below; finger 6's
    // move of 100 must not be added to it.
    Input::QueueTouchMove(5, 130, 100);
    Frame();
    EXPECT_EQ(seen(), (Seen{false, true, false}));
    EXPECT_EQ(Input::mousePosition(), (Vector3{130, 100, 0}));
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 30 * Input::kMouseAxisSensitivity);
    // The mouse pressing meanwhile is no second press of button 0.
    Input::QueuePointerDown(200, 200);
    Frame();
    EXPECT_EQ(seen(), (Seen{false, true, false}));
    // Button 0 is now held by two sources, so its up edge has to wait for the last of them to let
    // go.
    Input::QueueTouchUp(5, 130, 100);
    Frame();
    EXPECT_EQ(seen(), (Seen{false, true, false})) << "the mouse still holds it";
    Input::QueuePointerUp(200, 200);
    Frame();
    EXPECT_EQ(seen(), (Seen{false, false, true}));
}

}  // namespace
}  // namespace ui_test
