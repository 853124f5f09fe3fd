#include "tutorial/tutorial_hint.h"

#include <gtest/gtest.h>

#include "engine/ui/rect.h"

namespace {

using engine::Rect;
using engine::Vector2;
using Side = TutorialHint::Side;

constexpr Vector2 kScreen{1280, 720};
constexpr Vector2 kBubble{380, 96};
constexpr float kGap = TutorialHint::kGap;

Rect BubbleRect(Vector2 centre) {
    return {centre.x - kBubble.x / 2, centre.y - kBubble.y / 2, kBubble.x, kBubble.y};
}

// The race screen's and the menu's controls where they sit, and controls
// that leave room on one side only.
TEST(TutorialHintTest, BubbleSitsBesideItsControlOnScreenAndNeverOnIt) {
    struct Case {
        const char* what;
        Rect control;
        Side side;
        Side preferred = Side::Above;
    };
    const Case cases[] = {
        {"gas pedal, bottom left", {24, 24, 240, 300}, Side::Above},
        {"shift button, bottom right", {1046, 24, 210, 190}, Side::Above},
        {"salon tile, bottom row", {300, 24, 168, 96}, Side::Above},
        {"a control along the top", {400, 620, 300, 80}, Side::Below},
        {"a full-height control at the left", {0, 0, 200, 720}, Side::Right},
        {"a full-height control at the right", {1080, 0, 200, 720}, Side::Left},
        {"start button, bubble asked for on the left", {896, 130, 340, 72}, Side::Left, Side::Left},
        {"no room on the preferred side", {20, 130, 340, 72}, Side::Above, Side::Left},
    };
    for (const Case& c : cases) {
        const Side side = TutorialHint::ChooseSide(c.control, kBubble, kScreen, kGap, c.preferred);
        EXPECT_EQ(side, c.side) << c.what;
        const Rect bubble =
            BubbleRect(TutorialHint::BubbleCentre(c.control, kBubble, kScreen, kGap, side));
        const Rect overlap = bubble.Intersect(c.control);
        EXPECT_TRUE(overlap.width <= 0.0f || overlap.height <= 0.0f) << c.what;
        EXPECT_GE(bubble.xMin(), 0.0f) << c.what;
        EXPECT_LE(bubble.xMax(), kScreen.x) << c.what;
        EXPECT_GE(bubble.yMin(), 0.0f) << c.what;
        EXPECT_LE(bubble.yMax(), kScreen.y) << c.what;
    }
}

// The frozen shift: the shift button has the nitro button right above it,
// the down button and the dashboard at its left, and no room below or right.
TEST(TutorialHintTest, BubbleStaysOffTheControlsItMustLeaveInSight) {
    const Rect shift{1046, 20, 210, 194};
    const Rect nitro{1046, 230, 210, 100};
    const Rect down{890, 24, 140, 120};
    const Rect dash{400, 16, 480, 210};
    const TutorialHint::Placement placed =
        TutorialHint::Choose(shift, kBubble, kScreen, kGap, Side::Above, {nitro, down, dash});
    const Rect bubble = BubbleRect(placed.centre);
    for (const Rect& r : {shift, nitro, down, dash}) {
        const Rect overlap = bubble.Intersect(r);
        EXPECT_TRUE(overlap.width <= 0.0f || overlap.height <= 0.0f);
    }
    EXPECT_GE(bubble.yMin(), nitro.yMax());
    EXPECT_LE(bubble.yMax(), kScreen.y);
    EXPECT_LE(bubble.xMax(), kScreen.x);
    // Lifted over another control, the arrow would point at that one.
    EXPECT_FALSE(placed.pointed);

    // With a side clear of them the bubble takes it and points as before.
    const TutorialHint::Placement free =
        TutorialHint::Choose(shift, kBubble, kScreen, kGap, Side::Above, {down});
    EXPECT_EQ(free.side, Side::Above);
    EXPECT_TRUE(free.pointed);
    const Rect above = BubbleRect(free.centre);
    EXPECT_GE(above.yMin(), shift.yMax());

    // The salon: the price button at the foot of the car's card, the next
    // car's arrow just left of it. Beside the button, the bubble slides up
    // past the arrow and still points at the button.
    const Rect price{880, 72, 352, 68};
    const Rect card{856, 48, 400, 560};
    const Rect next{772, 56, 76, 76};
    const TutorialHint::Placement salon =
        TutorialHint::Choose(price, kBubble, kScreen, kGap, Side::Left, {card, next});
    EXPECT_EQ(salon.side, Side::Left);
    EXPECT_TRUE(salon.pointed);
    const Rect beside = BubbleRect(salon.centre);
    for (const Rect& r : {price, card, next}) {
        const Rect overlap = beside.Intersect(r);
        EXPECT_TRUE(overlap.width <= 0.0f || overlap.height <= 0.0f);
    }
    EXPECT_LE(beside.yMin(), price.yMax()) << "the arrow can point at the button";
}

}  // namespace
