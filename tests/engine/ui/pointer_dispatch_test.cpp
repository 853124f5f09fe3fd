/*
 * Queues pointer presses, moves and releases at screen points, runs world frames and checks which
 * widget answered. Buttons report their names through the fixture's `clicks` and the event trigger
 * writes to a local log, so a check compares a whole ordered list. Events queued before one
 * Frame() are handled together in that frame, in the order they were queued. Points are mostly
 * given from the screen's centre with y upwards, on the fixture's 1280 x 720 screen.
 */
#include <functional>

#include "engine/ui/event_trigger.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/scroll_rect.h"
#include "ui_fixture.h"

namespace ui_test {
namespace {

using Strings = std::vector<std::string>;
using PointerDispatchTest = UiFixture;

TEST_F(PointerDispatchTest, ClickReachesOnlyTheTopmostOfOverlappingButtons) {
    // Later sibling over earlier.
    MakeButton("Under", canvas);
    // Both buttons are 200 x 100 at the centre and cover each other exactly, so only sibling order
    // can decide between them.
    MakeButton("Over", canvas);
    ClickCentre();
    EXPECT_EQ(clicks, Strings{"Over"});

    // A child over its parent, even when the parent is the later sibling.
    clicks.clear();
    Button* parent = MakeButton("Parent", canvas);
    MakeButton("Child", parent->gameObject(), {0, 0}, {50, 50});
    ClickCentre();
    EXPECT_EQ(clicks, Strings{"Child"});
    // The parent reaches 100 to each side of the centre and the child only 25, so a point 80 to
    // the right misses the child. `clicks` is not cleared in between, hence both names below.
    Click(FromCentre({80, 0}));  // on the parent, beside the child
    EXPECT_EQ(clicks, (Strings{"Child", "Parent"}));

    // A higher sorting order wins over creation order.
    clicks.clear();
    GameObject* front = MakeCanvas("Front", 5);
    MakeButton("OnFront", front);
    // Made last, with an order above the fixture canvas's 0 but below 5: if creation order
    // decided, this one would be clicked.
    MakeButton("OnLateBack", MakeCanvas("LateBack", 1));
    ClickCentre();
    EXPECT_EQ(clicks, Strings{"OnFront"});
}

TEST_F(PointerDispatchTest, WhatASwitchedOffWidgetBlocksAndWhatItLetsThrough) {
    // `change` is applied to the upper of two stacked buttons, and `clicked` is the full list one
    // click must then give. An empty list means that neither button was clicked: the upper one
    // swallowed the press.
    struct Case {
        const char* what;
        std::function<void(Button&)> change;
        Strings clicked;
    };
    const Case cases[] = {
        {"plain", [](Button&) {}, {"Top"}},
        {"not interactable: ignores and still blocks",
         [](Button& b) { b.SetInteractable(false); },
         {}},
        {"button component disabled: its image still blocks",
         [](Button& b) { b.SetEnabled(false); },
         {}},
        {"image disabled: lets the click through",
         [](Button& b) { b.GetComponent<Image>()->SetEnabled(false); },
         {"Bottom"}},
        {"not a raycast target: lets the click through",
         [](Button& b) { b.GetComponent<Image>()->raycastTarget = false; },
         {"Bottom"}},
        {"inactive: lets the click through",
         [](Button& b) { b.gameObject()->SetActive(false); },
         {"Bottom"}},
        {"its canvas disabled: nothing on it is drawn or hit",
         [](Button& b) {
             // The button's parent is the nested layer. Disabling the fixture's own canvas instead
             // would take Bottom away as well.
             b.transform()->Parent()->gameObject()->GetComponent<Canvas>()->SetEnabled(false);
         },
         {"Bottom"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* layer = GameObject::Create("Layer", canvas->transform());
        Widget(layer, {0, 0}, {400, 400});
        layer->AddComponent<Canvas>();  // nested: lets the last case switch off only this layer
        MakeButton("Bottom", canvas)->transform()->SetAsLastSibling();
        // Raised after Bottom, so the layer and the Top button in it lie over Bottom. With these
        // two lines swapped Bottom would be in front.
        layer->transform()->SetAsLastSibling();
        Button* top = MakeButton("Top", layer);
        c.change(*top);
        clicks.clear();
        ClickCentre();
        EXPECT_EQ(clicks, c.clicked);
        // Both widgets must go before the next case builds its own under the same names, or the
        // lookup by path would have two to choose from.
        world.DestroyImmediate(layer);
        world.DestroyImmediate(world.Find("Canvas/Bottom"));
    }
}

TEST_F(PointerDispatchTest, ButtonTintsItsGraphicWithoutLosingTheGamesColour) {
    Button* b = MakeButton("B", canvas);
    auto* image = b->GetComponent<Image>();
    image->color = {0.5f, 0.5f, 0.5f, 1.0f};  // the game greys it
    // Press and release run in separate frames so that the pressed tint can be checked before the
    // release ends it.
    Input::QueuePointerDown(FromCentre({}).x, FromCentre({}).y);
    Frame();
    EXPECT_EQ(b->currentSelectionState(), SelectionState::Pressed);
    EXPECT_EQ(image->tint(), b->colors().pressedColor);
    Input::QueuePointerUp(FromCentre({}).x, FromCentre({}).y);
    Frame();
    // The completed click leaves the button selected, which gives the disabling below a selection
    // to take away.
    EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), b->gameObject());
    b->SetInteractable(false);
    // No frame runs after SetInteractable: both the tint and the selection must have changed by
    // the time it returns.
    EXPECT_EQ(image->tint(), b->colors().disabledColor);
    EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), nullptr)
        << "a widget that cannot be used gives up the selection";
    EXPECT_EQ(image->color, (Color{0.5f, 0.5f, 0.5f, 1.0f}));
}

// The gas pedal's contract: held from press to release, wherever the finger
// goes meanwhile; a click only when released over the same widget.
TEST_F(PointerDispatchTest, PressIsReleasedToItsReceiverAndClicksOnlyWhereItStarted) {
    GameObject* pedal = GameObject::Create("Pedal", canvas->transform());
    Widget(pedal, {-300, 0}, {100, 100});
    // The image is what a pointer can hit; the trigger only receives the events.
    pedal->AddComponent<Image>();
    auto* trigger = pedal->AddComponent<EventTrigger>();
    Strings log;
    trigger->onPointerDown.Subscribe([&](const PointerEventData&) { log.push_back("down"); });
    trigger->onPointerUp.Subscribe([&](const PointerEventData&) { log.push_back("up"); });
    trigger->onPointerClick.Subscribe([&](const PointerEventData&) { log.push_back("click"); });
    // Sits at the centre, x 540 to 740, clear of the pedal's 290 to 390, so the release below
    // lands on a different widget that could be clicked.
    MakeButton("Elsewhere", canvas);

    const Vector2 onPedal = FromCentre({-300, 0}), off = FromCentre({0, 0});
    Input::QueuePointerDown(onPedal.x, onPedal.y);
    Input::QueuePointerMove(off.x, off.y);
    Frame();
    EXPECT_EQ(log, Strings{"down"});
    Input::QueuePointerUp(off.x, off.y);
    Frame();
    EXPECT_EQ(log, (Strings{"down", "up"})) << "released over another widget: no click";
    EXPECT_TRUE(clicks.empty()) << "the widget it was released over is not clicked either";

    log.clear();
    // Pressed and released on the pedal itself, so a click follows, after the up.
    Click(onPedal);
    EXPECT_EQ(log, (Strings{"down", "up", "click"}));
}

TEST_F(PointerDispatchTest, DraggingAScrollViewMovesItsContentAndCancelsTheRowsClick) {
    GameObject* view = GameObject::Create("View", canvas->transform());
    Widget(view, {0, 0}, {300, 200});
    view->AddComponent<Image>();
    view->AddComponent<RectMask2D>();
    auto* scroll = view->AddComponent<ScrollRect>();
    GameObject* content = GameObject::Create("Content", view->transform());
    auto* contentRect = Widget(content, {0, 0}, {300, 600});
    // With pivot and anchors at the top, the content's anchored y is 0 when its top meets the
    // view's top, and grows as it scrolls up. The range is 600 - 200 = 400.
    contentRect->SetPivot({0.5f, 1.0f});
    contentRect->SetAnchorMin({0.5f, 1.0f});
    contentRect->SetAnchorMax({0.5f, 1.0f});
    scroll->content = contentRect;
    scroll->horizontal = false;
    scroll->movementType = MovementType::Clamped;
    // Row 0 at the top of the view, row 5 far below it, outside the mask.
    auto* row = MakeButton("Row0", content, {0, -50}, {300, 100})->GetComponent<RectTransform>();
    // The position given above is kept but now counts from the content's top edge: the row's
    // centre is 50 below it, so the row fills the top 100 units.
    row->SetAnchorMin({0.5f, 1.0f});
    row->SetAnchorMax({0.5f, 1.0f});
    Frame();
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);

    // Row 0 covers 0 to 100 above the centre at first, so the press at 60 lands on it.
    const Vector2 start = FromCentre({0, 60});
    Input::QueuePointerDown(start.x, start.y);
    // Five moves of 30 make 150, and the content must follow by all of it, with nothing deducted
    // for the distance at which a drag begins.
    for (int i = 1; i <= 5; ++i)
        Input::QueuePointerMove(start.x, start.y + 30.0f * static_cast<float>(i));
    Input::QueuePointerUp(start.x, start.y + 150);
    Frame();
    EXPECT_FLOAT_EQ(contentRect->anchoredPosition().y, 150.0f);
    EXPECT_TRUE(clicks.empty()) << "a drag is not a click on the row it started on";

    // Row 0 is now scrolled out above the view: clipped, so not clickable
    // where it still lies on the screen.
    const Rect rowOnScreen = row->ScreenRect();
    // The row now spans y 510 to 610 and the view ends at 460. These two checks make sure that the
    // click is missed because of the mask, not because the point lies off the screen or inside the
    // view.
    ASSERT_GT(rowOnScreen.yMin(), FromCentre({0, 100}).y);
    ASSERT_LT(rowOnScreen.center().y, static_cast<float>(Screen::height()));
    Click(rowOnScreen.center());
    EXPECT_TRUE(clicks.empty());

    // Clamped: dragging far past the end stops with the content's bottom at
    // the view's bottom.
    Input::QueuePointerDown(start.x, start.y);
    // Unclamped, this would take the content from 150 to 2150; it must stop at 400, where the
    // normalized position is 0.
    Input::QueuePointerMove(start.x, start.y + 2000);
    Input::QueuePointerUp(start.x, start.y + 2000);
    Frame();
    EXPECT_FLOAT_EQ(contentRect->anchoredPosition().y, 400.0f);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.0f);
}

}  // namespace
}  // namespace ui_test
