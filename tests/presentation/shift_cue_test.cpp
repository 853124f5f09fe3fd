// The shift cue's show, slide and timed hide, in running and frozen time.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/ui/rect_transform.h"
#include "presentation/gear_shift_animation.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

class ShiftCueTest : public ::testing::Test {
  protected:
    ShiftCueTest() {
        world.BeginConstruction();
        engine::GameObject* o = engine::GameObject::Create("PerfectShift");
        rect = o->AddComponent<engine::RectTransform>();
        cue = o->AddComponent<GearShiftAnimation>();
        o->SetActive(false);
        world.EndConstruction();
        cue->slideTo = {0.0f, 0.0f};
    }
    ~ShiftCueTest() override { engine::Time::SetTimeScale(1.0f); }

    void Show() { cue->gameObject()->SetActive(true); }
    bool Shown() const { return cue->gameObject()->activeSelf(); }
    float X() const { return rect->anchoredPosition().x; }

    engine::LogCapture log;
    engine::World world;
    engine::RectTransform* rect = nullptr;
    GearShiftAnimation* cue = nullptr;
};

TEST_F(ShiftCueTest, SlidesInFromItsStartAndHidesAfterOneAndAHalfSeconds) {
    Show();
    EXPECT_FLOAT_EQ(cue->startPos.x, 1000.0f);
    EXPECT_FLOAT_EQ(X(), 1000.0f);
    world.Frames(30, kFrame);  // the slide is a quarter of a second
    EXPECT_FLOAT_EQ(X(), 0.0f);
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

TEST_F(ShiftCueTest, ShownAgainWhileVisibleKeepsItsFirstDeadline) {
    Show();
    world.Frames(60, kFrame);
    Show();
    world.Frames(32, kFrame);
    EXPECT_FALSE(Shown());
}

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

TEST_F(ShiftCueTest, HiddenEarlyItResetsToItsStart) {
    Show();
    world.Frames(5, kFrame);
    cue->gameObject()->SetActive(false);
    EXPECT_FLOAT_EQ(X(), 1000.0f);
    EXPECT_FALSE(cue->Sliding());
}

TEST(ShiftCueEase, OvershootPassesTheTargetOnceAndSettles) {
    for (float overshoot : {0.0f, 1.2f}) {
        EXPECT_FLOAT_EQ(GearShiftAnimation::Ease(0.0f, overshoot), 0.0f);
        EXPECT_FLOAT_EQ(GearShiftAnimation::Ease(1.0f, overshoot), 1.0f);
        int crossings = 0;
        float peak = 0.0f, previous = 0.0f;
        for (int i = 1; i <= 100; ++i) {
            const float v = GearShiftAnimation::Ease(i / 100.0f, overshoot);
            if ((previous < 1.0f) != (v < 1.0f) && i < 100) ++crossings;
            peak = std::max(peak, v);
            previous = v;
        }
        if (overshoot == 0.0f) {
            EXPECT_EQ(crossings, 0);
            EXPECT_LE(peak, 1.0f);
        } else {
            EXPECT_EQ(crossings, 1);
            // A small overshoot: past the target by a few percent, no more.
            EXPECT_GT(peak, 1.02f);
            EXPECT_LT(peak, 1.1f);
        }
    }
}

}  // namespace
