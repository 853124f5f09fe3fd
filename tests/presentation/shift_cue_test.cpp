// The shift cue's show, slide and timed hide, in running and frozen time.

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/ui/rect_transform.h"
#include "presentation/gear_shift_animation.h"
#include "uikit/x_tween_position.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

class ShiftCueTest : public ::testing::Test {
  protected:
    // The cue is built hidden, so the first Show in a test is also its first activation. The slide
    // runs from x = 1000 to 0.
    ShiftCueTest() {
        world.BeginConstruction();
        engine::GameObject* o = engine::GameObject::Create("PerfectShift");
        rect = o->AddComponent<engine::RectTransform>();
        slide = o->AddComponent<XTweenPosition>();
        slide->from = {1000.0f, 0.0f, 0.0f};
        slide->to = {0.0f, 0.0f, 0.0f};
        slide->duration = 0.25f;
        cue = o->AddComponent<GearShiftAnimation>();
        o->SetActive(false);
        world.EndConstruction();
    }
    ~ShiftCueTest() override { engine::Time::SetTimeScale(1.0f); }

    void Show() { cue->gameObject()->SetActive(true); }
    bool Shown() const { return cue->gameObject()->activeSelf(); }
    float X() const { return rect->anchoredPosition().x; }

    engine::LogCapture log;
    engine::World world;
    engine::RectTransform* rect = nullptr;
    XTweenPosition* slide = nullptr;
    GearShiftAnimation* cue = nullptr;
};

// The deadline of 1.5 s is 90 frames. The checks bracket it: 30 + 58 = 88 frames are still shown
// and 92 are hidden.
TEST_F(ShiftCueTest, SlidesInFromItsStartAndHidesAfterOneAndAHalfSeconds) {
    Show();
    EXPECT_FLOAT_EQ(cue->startPos.x, 1000.0f);
    EXPECT_FLOAT_EQ(X(), 1000.0f);
    world.Frames(30, kFrame);  // the slide is a quarter of a second
    EXPECT_FLOAT_EQ(X(), 0.0f);
    // The slide switches itself off on arrival, so it has to be enabled again before it can play a
    // second time.
    EXPECT_FALSE(slide->enabled());
    EXPECT_TRUE(Shown());
    world.Frames(58, kFrame);
    EXPECT_TRUE(Shown());
    world.Frames(4, kFrame);
    EXPECT_FALSE(Shown());
    // Back at the start, so the next show slides in again.
    EXPECT_FLOAT_EQ(X(), 1000.0f);
    Show();
    world.Frames(1, kFrame);
    EXPECT_GT(X(), 100.0f);
}

// Activating a visible cue changes nothing. It is gone after 60 + 32 = 92 frames, whereas a
// restarted timer would have held it until frame 150.
TEST_F(ShiftCueTest, ShownAgainWhileVisibleKeepsItsFirstDeadline) {
    Show();
    world.Frames(60, kFrame);
    Show();
    world.Frames(32, kFrame);
    EXPECT_FALSE(Shown());
}

// The 5 s of frozen frames do not count towards the 1.5 s. After the thaw, 85 frames (1.42 s)
// still show the cue and 95 do not.
TEST_F(ShiftCueTest, WaitsOutAFreezeInGameTime) {
    engine::Time::SetTimeScale(0.0f);
    Show();
    world.Frames(300, kFrame);
    EXPECT_TRUE(Shown());
    // The slide runs in real time, so the word is readable during the freeze.
    EXPECT_FLOAT_EQ(X(), 0.0f);
    engine::Time::SetTimeScale(1.0f);
    world.Frames(85, kFrame);
    EXPECT_TRUE(Shown());
    world.Frames(10, kFrame);
    EXPECT_FALSE(Shown());
}

// Five frames are about a third of the slide, so the hide interrupts it midway, and the reset
// cannot depend on the slide having finished.
TEST_F(ShiftCueTest, HiddenEarlyItResetsToItsStart) {
    Show();
    world.Frames(5, kFrame);
    cue->gameObject()->SetActive(false);
    EXPECT_FLOAT_EQ(X(), 1000.0f);
    EXPECT_TRUE(slide->enabled());
}

}  // namespace
