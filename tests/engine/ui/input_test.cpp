/*
 * Queues input events, runs frames and checks what Input reports in between. Queued events take
 * effect when the next frame starts; down, up and axis values describe that one frame, while the
 * held state lasts until the release.
 */
#include "ui_fixture.h"

namespace ui_test {
namespace {

using InputTest = UiFixture;

// The three answers for one key or button, compared as a whole so that each frame's expectation
// covers all of them.
struct Seen {
    bool down, held, up;
    bool operator==(const Seen&) const = default;
};

TEST_F(InputTest, KeyAndButtonStatesLastTheirFrame) {
    // Asks by enum, by lower-case and by upper-case name, so all three spellings must reach the
    // same key.
    auto key = [] {
        return Seen{Input::GetKeyDown(KeyCode::W), Input::GetKey("w"), Input::GetKeyUp("W")};
    };
    auto button = [] {
        return Seen{Input::GetMouseButtonDown(0), Input::GetMouseButton(0),
                    Input::GetMouseButtonUp(0)};
    };
    Input::QueueKeyDown(KeyCode::W);
    Input::QueuePointerDown(10, 10);
    EXPECT_EQ(key(), (Seen{false, false, false})) << "nothing applies before the frame starts";
    Frame();
    EXPECT_EQ(key(), (Seen{true, true, false}));
    EXPECT_EQ(button(), (Seen{true, true, false}));
    Input::QueueKeyDown(KeyCode::W);  // auto-repeat while held
    Frame();
    EXPECT_EQ(key(), (Seen{false, true, false}));
    EXPECT_EQ(button(), (Seen{false, true, false}));
    Input::QueueKeyUp(KeyCode::W);
    Input::QueuePointerUp(10, 10);
    Frame();
    EXPECT_EQ(key(), (Seen{false, false, true}));
    EXPECT_EQ(button(), (Seen{false, false, true}));
    Frame();
    EXPECT_EQ(key(), (Seen{false, false, false}));

    // A tap shorter than a frame still shows as both down and up.
    Input::QueueKeyDown(KeyCode::S);
    Input::QueueKeyUp(KeyCode::S);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::S));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::S));
    EXPECT_FALSE(Input::GetKey(KeyCode::S));
}

TEST_F(InputTest, PointerAxesReportThisFramesMovement) {
    Input::QueuePointerDown(100, 100);
    Frame();
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f) << "a touch landing is not movement";
    Input::QueuePointerMove(130, 90);
    Input::QueuePointerMove(150, 80);
    Frame();
    // Both moves count: from (100, 100) to (150, 80) is 50 and -20, whereas the last move alone
    // would give 20 and -10.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 50 * Input::kMouseAxisSensitivity);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -20 * Input::kMouseAxisSensitivity);
    EXPECT_EQ(Input::mousePosition(), (Vector3{150, 80, 0}));
    Frame();
    // The pointer stays where it is, but without a new move the axis falls back to zero.
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);

    LogCapture log;
    // An unknown name counts as not pressed and is logged, so a misspelt key does not fail
    // silently.
    EXPECT_FALSE(Input::GetKey("no such key"));
    EXPECT_TRUE(log.Contains("INPUT:"));
}

}  // namespace
}  // namespace ui_test
