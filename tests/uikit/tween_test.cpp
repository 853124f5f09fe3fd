/*
 * Steps tweens through a test world and checks their timers, their direction and the values they
 * write. Settings are made between BeginConstruction and EndConstruction, so that a tween wakes
 * with them in place; after that world.Frame moves time on, or Sample puts the tween at a chosen
 * point without waiting. The fade tests rest on a linear curve from 1 to 0, so 0.1 s into a fade
 * of 1 s the alpha is 0.9. A reversed tween starts 0.01 short of its duration, which is where the
 * expected 0.49 and 0.99 come from.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "uikit/x_tween_alpha.h"
#include "uikit/x_tween_blink.h"
#include "uikit/x_tween_color.h"
#include "uikit/x_tween_fov.h"
#include "uikit/x_tween_position.h"
#include "uikit/x_tween_scale.h"
#include "uikit/x_tween_transform.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60.0;

class TweenTest : public ::testing::Test {
  protected:
    World world;

    // An image with a linear alpha tween from 1 to 0, configured before it
    // wakes as a scene file would have it.
    XTweenAlpha* MakeAlphaTween(float duration, XTweener::Style style = XTweener::Style::Once,
                                float startDelay = 0.0f) {
        world.BeginConstruction();
        GameObject* o = GameObject::Create("Faded");
        o->AddComponent<RectTransform>();
        o->AddComponent<Image>();
        auto* tween = o->AddComponent<XTweenAlpha>();
        // With a straight line from 0 to 1 the alpha is 1 - timer / duration, the formula behind
        // the numbers in the fade tests.
        tween->animationCurve = AnimationCurve::Linear(0, 0, 1, 1);
        tween->duration = duration;
        tween->playStyle = style;
        tween->startDelay = startDelay;
        world.EndConstruction();
        return tween;
    }
    // Needs a tween whose object carries an Image, as those from MakeAlphaTween do.
    static float AlphaOf(const XTweener* tween) {
        return tween->gameObject()->GetComponent<Image>()->color.a;
    }
};

TEST_F(TweenTest, LongFrameAdvancesByAtMostTheFrameCap) {
    XTweenAlpha* tween = MakeAlphaTween(1.0f);
    // Half a second is asked for, but the alpha of 0.8 on a one-second fade shows that 0.2 s was
    // spent. The other tests step by no more than 0.2 s, so that this cap does not change their
    // sums.
    world.Frame(0.5);
    EXPECT_FLOAT_EQ(tween->tweenTimer, XTweener::kMaxFrameStep);
    EXPECT_NEAR(AlphaOf(tween), 0.8f, 1e-5f);
}

TEST_F(TweenTest, TimeScaleStopsOnlyTweensThatHeedIt) {
    XTweenAlpha* heedless = MakeAlphaTween(1.0f);
    XTweenAlpha* heeding = MakeAlphaTween(1.0f);
    heeding->ignoreTimescale = false;
    Time::SetTimeScale(0.0f);
    // Fifteen frames of 1/60 s make 0.25 s of unscaled time. The sum of these steps is not exact
    // in floating point, hence the tolerance for the running tween and none for the one that stood
    // still.
    world.Frames(15, kFrame);
    EXPECT_NEAR(heedless->tweenTimer, 0.25f, 1e-4f);
    EXPECT_FLOAT_EQ(heeding->tweenTimer, 0.0f);
    EXPECT_FLOAT_EQ(AlphaOf(heeding), 1.0f);
}

TEST_F(TweenTest, OnceEndsExactlyAtDurationDisabledAndReversesFromJustShortOfIt) {
    XTweenAlpha* tween = MakeAlphaTween(1.0f);
    // Runs 0.2 s past the end, so the exact timer of 1 shows that the overshoot is cut off.
    world.RunFor(1.2, kFrame);
    EXPECT_FLOAT_EQ(tween->tweenTimer, 1.0f);
    EXPECT_FALSE(tween->playing);
    EXPECT_FALSE(tween->enabled());
    EXPECT_FLOAT_EQ(AlphaOf(tween), 0.0f);

    // The replay of a disabled one-shot is enabling it again: back to the start.
    tween->SetActive(true);
    EXPECT_FLOAT_EQ(AlphaOf(tween), 1.0f);
    world.Frame(0.1);
    EXPECT_NEAR(AlphaOf(tween), 0.9f, 1e-4f);

    world.RunFor(1.2, kFrame);
    // The finished tween stands at 1.0, but reversing puts it at 1 - 0.01 = 0.99.
    tween->PlayReverse();
    EXPECT_FLOAT_EQ(tween->tweenTimer, 0.99f);
    EXPECT_EQ(tween->reverse, -1);
}

TEST_F(TweenTest, LoopWrapsAtEitherEnd) {
    XTweenAlpha* forward = MakeAlphaTween(0.5f, XTweener::Style::Loop);
    world.Frames(2, 0.2);  // 0.4 s
    // 0.4 + 0.15 = 0.55 passes the end; the extra 0.05 is dropped and the timer starts again at
    // exactly 0.
    world.Frame(0.15);     // past 0.5: wraps
    EXPECT_FLOAT_EQ(forward->tweenTimer, 0.0f);
    EXPECT_TRUE(forward->playing);

    forward->PlayReverse();
    EXPECT_FLOAT_EQ(forward->tweenTimer, 0.49f);
    // From 0.49 two steps leave 0.09, and the next would give -0.06. The timer goes back to 0.49
    // and the direction stays reversed.
    world.Frames(2, 0.2);
    world.Frame(0.15);  // below 0: wraps to the end
    EXPECT_FLOAT_EQ(forward->tweenTimer, 0.49f);
    EXPECT_EQ(forward->reverse, -1);
}

TEST_F(TweenTest, PingPongTurnsAtTheEndAndSpendsTheRemainderAsDelay) {
    XTweenAlpha* tween = MakeAlphaTween(0.5f, XTweener::Style::PingPong);
    // 0.6 passes 0.5, so the tween turns at 0.49 and the overshoot of 0.1 is dropped. At the lower
    // end, below, the overshoot is kept as a negative timer.
    world.Frames(3, 0.2);  // passes 0.5 on the third frame
    EXPECT_EQ(tween->reverse, -1);
    EXPECT_FLOAT_EQ(tween->tweenTimer, 0.49f);
    world.Frames(3, 0.2);  // 0.49 - 0.6 = -0.11: turns forward
    EXPECT_EQ(tween->reverse, 1);
    EXPECT_NEAR(tween->tweenTimer, -0.11f, 1e-4f);
    const float alphaAtTurn = AlphaOf(tween);
    // The timer rises from -0.11 to -0.01. It is still below zero, so the alpha must not move in
    // this frame.
    world.Frame(0.1);  // spent on the remainder
    EXPECT_FLOAT_EQ(AlphaOf(tween), alphaAtTurn);
    EXPECT_NEAR(tween->tweenTimer, -0.01f, 1e-4f);
}

TEST_F(TweenTest, PlayBackTurnsAForwardTweenAndThenRestartsIt) {
    XTweenAlpha* tween = MakeAlphaTween(1.0f);
    world.Frames(3, 0.1);
    // The tween has played 0.3 s, yet the first call starts the way back from 0.99 and not from
    // 0.3. The second call finds it reversed and restarts it from 0, with reverse at 0 and not at
    // 1.
    tween->PlayBack();
    EXPECT_EQ(tween->reverse, -1);
    EXPECT_FLOAT_EQ(tween->tweenTimer, 0.99f);
    tween->PlayBack();
    EXPECT_EQ(tween->reverse, 0);
    EXPECT_FLOAT_EQ(tween->tweenTimer, 0.0f);
    EXPECT_TRUE(tween->playing);
}

TEST_F(TweenTest, StartDelayHoldsTheStartValue) {
    XTweenAlpha* tween = MakeAlphaTween(1.0f, XTweener::Style::Once, 0.25f);
    // Two steps of 0.125 use up the delay of 0.25 exactly, as both numbers are exact in binary.
    // The third step is then the first to move the timer, giving 1 - 0.125 = 0.875.
    world.Frames(2, 0.125);
    EXPECT_FLOAT_EQ(AlphaOf(tween), 1.0f);
    EXPECT_FLOAT_EQ(tween->tweenTimer, 0.0f);
    world.Frame(0.125);
    EXPECT_FLOAT_EQ(AlphaOf(tween), 0.875f);
}

TEST_F(TweenTest, OvershootingCurveHoldsTheEndValues) {
    XTweenAlpha* tween = MakeAlphaTween(1.0f);
    // The curve runs from -0.5 to 1.5. Unclamped, the fade from 1 to 0 would give an alpha of 1.5
    // at the start and -0.5 at the end; the values must stay at 1 and 0.
    tween->animationCurve = AnimationCurve::Linear(0, -0.5f, 1, 1.5f);
    tween->Sample(0.0f);
    EXPECT_FALSE(tween->playing);
    tween->ChangeValue(tween->animationCurve.Evaluate(0.0f));
    EXPECT_FLOAT_EQ(AlphaOf(tween), 1.0f);
    tween->ChangeValue(tween->animationCurve.Evaluate(1.0f));
    EXPECT_FLOAT_EQ(AlphaOf(tween), 0.0f);
}

TEST_F(TweenTest, AlphaAndColourKeepTheChannelsTheyDoNotOwn) {
    world.BeginConstruction();
    GameObject* panel = GameObject::Create("Panel");
    auto* image = panel->AddComponent<Image>();
    image->color = {0.2f, 0.4f, 0.6f, 1.0f};
    GameObject* label = GameObject::Create("Label", panel->transform());
    auto* text = label->AddComponent<Text>();
    text->color = {1.0f, 0.0f, 0.0f, 1.0f};
    label->SetActive(false);  // a hidden child fades too, so it matches when shown
    auto* alpha = panel->AddComponent<XTweenAlpha>();
    auto* colour = panel->AddComponent<XTweenColor>();
    // The target alpha is 0 as well. The colour tween is sampled after the alpha tween, so if it
    // wrote the alpha channel, the 0.5 expected below would be lost.
    colour->to = {0.0f, 0.0f, 0.0f, 0.0f};
    world.EndConstruction();

    alpha->Sample(0.5f);
    colour->Sample(1.0f);
    EXPECT_EQ(alpha->type, "Image");
    EXPECT_FLOAT_EQ(image->color.a, 0.5f);
    EXPECT_FLOAT_EQ(image->color.r, 0.0f);
    EXPECT_FLOAT_EQ(text->color.a, 0.5f);
    EXPECT_FLOAT_EQ(text->color.r, 1.0f);  // the colour tween leaves children alone
}

TEST_F(TweenTest, FovWithoutCameraCapturesNothingAndKeepsItsWorkingValues) {
    world.BeginConstruction();
    GameObject* bare = GameObject::Create("Bare");
    auto* noCamera = bare->AddComponent<XTweenFOV>();
    // The working values are set by hand, because a tween that finds no camera must leave them as
    // they are. The second tween has a camera, and halfway from 60 to 30 gives 45 whatever the
    // camera's first value of 65.
    noCamera->startFOV = 70.0f;
    noCamera->endFOV = 40.0f;
    GameObject* eye = GameObject::Create("Eye");
    auto* camera = eye->AddComponent<Camera>();
    camera->fieldOfView = 65.0f;
    auto* zoom = eye->AddComponent<XTweenFOV>();
    zoom->from = 60.0f;
    zoom->to = 30.0f;
    world.EndConstruction();

    EXPECT_FALSE(noCamera->hasCamera);
    EXPECT_FLOAT_EQ(noCamera->startFOV, 70.0f);
    EXPECT_FLOAT_EQ(noCamera->endFOV, 40.0f);
    EXPECT_TRUE(zoom->hasCamera);
    zoom->Sample(0.5f);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 45.0f);
}

TEST_F(TweenTest, BlinkCountsItsBlinksAndStopsShownOrHidden) {
    // The seen list holds the order in which the image was shown and hidden, not for how long.
    struct Blinker {
        Image* image;
        XTweenBlink* blink;
        std::vector<bool> seen;
    };
    std::vector<Blinker> blinkers;
    world.BeginConstruction();
    for (const bool deactivateWhenDone : {false, true}) {
        GameObject* o = GameObject::Create("Hint");
        auto* image = o->AddComponent<Image>();
        auto* blink = o->AddComponent<XTweenBlink>();
        blink->from = 0.1f;
        blink->to = 0.1f;
        blink->count = 2;
        blink->deactivateWhenDone = deactivateWhenDone;
        blinkers.push_back({image, blink, {}});
    }
    world.EndConstruction();

    // Three seconds in steps of 0.05 s, enough for both blinks to end. A state is added when it
    // differs from the last one recorded, so repeated frames leave no trace.
    for (int i = 0; i < 60; ++i) {
        world.Frame(0.05);
        for (Blinker& b : blinkers) {
            const bool shown = b.image->enabled();
            if (b.seen.empty() || b.seen.back() != shown) b.seen.push_back(shown);
        }
    }
    for (const Blinker& b : blinkers) {
        const bool deactivateWhenDone = b.blink->deactivateWhenDone;
        EXPECT_FALSE(b.blink->playing);
        EXPECT_EQ(b.image->enabled(), !deactivateWhenDone) << deactivateWhenDone;
        // The counter is back at 0 once the blinks are over, although two were played.
        EXPECT_EQ(b.blink->blinkTimes, 0);
        // Hidden and shown again for each of the two blinks; the last showing
        // is skipped when the blink ends hidden.
        const std::vector<bool> expected = deactivateWhenDone
                                               ? std::vector<bool>{true, false, true, false}
                                               : std::vector<bool>{true, false, true, false, true};
        EXPECT_EQ(b.seen, expected) << deactivateWhenDone;
    }
}

TEST_F(TweenTest, RelativePositionOffsetsFromWhereTheObjectStands) {
    world.BeginConstruction();
    GameObject* o = GameObject::Create("Cue");
    auto* rect = o->AddComponent<RectTransform>();
    // Must be set before the tween wakes, since this is the position the offsets are added to: x
    // runs from 100 - 400 = -300 to 100 + 0 = 100, and y stays at 50.
    rect->SetAnchoredPosition({100.0f, 50.0f});
    auto* slide = o->AddComponent<XTweenPosition>();
    slide->relativeToObject = true;
    slide->from = {-400.0f, 0.0f, 0.0f};
    slide->to = {0.0f, 0.0f, 0.0f};
    world.EndConstruction();

    // Captured where it stood, then jumped to its start when enabled.
    EXPECT_FLOAT_EQ(slide->startPosition.x, 100.0f - 400.0f);
    EXPECT_FLOAT_EQ(slide->endPosition.x, 100.0f);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().x, -300.0f);
    slide->Sample(1.0f);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 100.0f);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 50.0f);
}

TEST_F(TweenTest, TransformTweenFliesBetweenReferencesAndSizesOnlyFromRectangles) {
    world.BeginConstruction();
    GameObject* start = GameObject::Create("Start");
    start->transform()->SetPosition({0, 0, 0});
    auto* startRect = start->AddComponent<RectTransform>();
    startRect->SetSizeDelta({100, 40});
    GameObject* end = GameObject::Create("End");
    end->transform()->SetLocalScale({2, 2, 2});
    auto* endRect = end->AddComponent<RectTransform>();
    endRect->SetSizeDelta({300, 80});
    endRect->SetAnchoredPosition({200, 100});
    GameObject* card = GameObject::Create("Card");
    auto* cardRect = card->AddComponent<RectTransform>();
    cardRect->SetSizeDelta({50, 50});
    auto* fly = card->AddComponent<XTweenTransform>();
    fly->from = start;
    fly->to = end;
    GameObject* plain = GameObject::Create("Plain");
    plain->AddComponent<RectTransform>()->SetSizeDelta({10, 10});
    auto* noRects = plain->AddComponent<XTweenTransform>();
    // The marker has no RectTransform and from is left unset, so this tween has no rectangle to
    // take a size from and must leave the 10 by 10 alone.
    noRects->to = GameObject::Create("Marker");
    world.EndConstruction();

    // The world positions are read back, since the end object is placed by its anchored position
    // and not by a world position. If both were equal the midpoint would prove nothing, so the
    // test stops there.
    const Vector3 a = start->transform()->Position();
    const Vector3 b = end->transform()->Position();
    ASSERT_NE(a, b);
    fly->Sample(0.5f);
    EXPECT_FLOAT_EQ(card->transform()->Position().x, (a.x + b.x) / 2);
    EXPECT_FLOAT_EQ(card->transform()->Position().y, (a.y + b.y) / 2);
    // Halfway between scales 1 and 2 is 1.5, and between widths 100 and 300 it is 200; the card's
    // own width of 50 plays no part.
    EXPECT_FLOAT_EQ(card->transform()->LocalScale().x, 1.5f);
    EXPECT_FLOAT_EQ(cardRect->sizeDelta().x, 200.0f);

    noRects->SetValue();  // the marker was made after the tween woke
    noRects->Sample(1.0f);
    EXPECT_FLOAT_EQ(plain->GetComponent<RectTransform>()->sizeDelta().x, 10.0f);
}

TEST_F(TweenTest, ScaleTweenReplaysWhenReEnabled) {
    world.BeginConstruction();
    GameObject* o = GameObject::Create("Pop");
    auto* pop = o->AddComponent<XTweenScale>();
    pop->animationCurve = AnimationCurve::Linear(0, 0, 1, 1);
    pop->from = {0.5f, 0.5f, 0.5f};
    pop->duration = 0.2f;
    world.EndConstruction();
    // 0.5 s is well past the duration of 0.2 s. The target scale is left at its default, which the
    // final value shows to be 1.
    world.RunFor(0.5, kFrame);
    EXPECT_FLOAT_EQ(o->transform()->LocalScale().x, 1.0f);
    EXPECT_FALSE(pop->enabled());

    o->SetActive(false);
    o->SetActive(true);
    // The object comes back first and then the tween, which had disabled itself at its end.
    // Enabling it puts the scale back to 0.5 at once, before another frame runs.
    pop->SetActive(true);
    EXPECT_FLOAT_EQ(o->transform()->LocalScale().x, 0.5f);
    EXPECT_TRUE(pop->playing);
}

}  // namespace
