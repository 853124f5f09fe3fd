#include "ui_fixture.h"

namespace ui_test {
namespace {

using LayoutTest = UiFixture;

void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-2f);
    EXPECT_NEAR(actual.y, expected.y, 1e-2f);
    EXPECT_NEAR(actual.width, expected.width, 1e-2f);
    EXPECT_NEAR(actual.height, expected.height, 1e-2f);
}

TEST_F(LayoutTest, CanvasScalesItsRectanglesToTheScreen) {
    auto* scaler = canvas->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1280, 720};
    // A button pinned 20 units in from the bottom-right corner.
    Button* corner = MakeButton("Corner", canvas, {-20, 20}, {200, 100});
    auto* r = corner->GetComponent<RectTransform>();
    r->SetAnchorMin({1, 0});
    r->SetAnchorMax({1, 0});
    r->SetPivot({1, 0});
    // A panel covering the canvas's top half.
    GameObject* top = GameObject::Create("Top", canvas->transform());
    auto* topRect = top->AddComponent<RectTransform>();
    topRect->SetAnchorMin({0, 0.5f});
    topRect->SetAnchorMax({1, 1});
    topRect->SetSizeDelta({0, 0});

    struct Case {
        int width, height;
        float match;
        Rect corner, top;
    };
    const Case cases[] = {
        {1280, 720, 0.0f, {1060, 20, 200, 100}, {0, 360, 1280, 360}},
        {2560, 1440, 0.0f, {2120, 40, 400, 200}, {0, 720, 2560, 720}},
        // Twice as wide, same height: scale 2 following the width, 1 the
        // height, the square root of 2 halfway.
        {2560, 720, 0.0f, {2120, 40, 400, 200}, {0, 360, 2560, 360}},
        {2560, 720, 1.0f, {2340, 20, 200, 100}, {0, 360, 2560, 360}},
        {2560,
         720,
         0.5f,
         {2560 - 220 * 1.41421356f, 20 * 1.41421356f, 200 * 1.41421356f, 100 * 1.41421356f},
         {0, 360, 2560, 360}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " match " << c.match);
        Screen::SetSize(c.width, c.height);
        scaler->matchWidthOrHeight = c.match;
        Frame();
        ExpectRect(r->ScreenRect(), c.corner);
        ExpectRect(topRect->ScreenRect(), c.top);
        // Hits follow what is drawn.
        clicks.clear();
        Click(c.corner.center());
        EXPECT_EQ(clicks, std::vector<std::string>{"Corner"});
    }
}

// Expanding keeps the whole design on screen whatever the shape; insets
// the platform reports keep a root canvas, and all on it, clear of them.
TEST_F(LayoutTest, AnExpandingCanvasFitsEveryShapeInsideThePlatformsInsets) {
    auto* scaler = canvas->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1280, 720};
    scaler->screenMatchMode = ScreenMatchMode::Expand;
    auto pinned = [&](const char* name, Vector2 corner) {
        auto* r = MakeButton(name, canvas, {}, {100, 100})->GetComponent<RectTransform>();
        r->SetAnchorMin(corner);
        r->SetAnchorMax(corner);
        r->SetPivot(corner);
        return r;
    };
    RectTransform* low = pinned("LowLeft", {0, 0});
    RectTransform* high = pinned("HighRight", {1, 1});
    struct Case {
        const char* what;
        int width, height;
        ScreenInsets insets;
        float scale;
        Rect low, high;
    };
    const Case cases[] = {
        {"16:9", 1920, 1080, {}, 1.5f, {0, 0, 150, 150}, {1770, 930, 150, 150}},
        {"21:9: the height decides", 2520, 1080, {}, 1.5f, {0, 0, 150, 150}, {2370, 930, 150, 150}},
        {"4:3: the width decides", 1280, 960, {}, 1.0f, {0, 0, 100, 100}, {1180, 860, 100, 100}},
        {"a cut-out at the left and a home bar",
         1500,
         720,
         {180, 40, 0, 20},
         0.9722f,
         {180, 20, 97.22f, 97.22f},
         {1362.78f, 622.78f, 97.22f, 97.22f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Screen::SetSize(c.width, c.height);
        Screen::SetInsets(c.insets);
        Frame();
        EXPECT_NEAR(canvas->GetComponent<Canvas>()->scaleFactor(), c.scale, 1e-3f);
        ExpectRect(low->ScreenRect(), c.low);
        ExpectRect(high->ScreenRect(), c.high);
    }
    // Insets wider than the screen leave it a pixel rather than a negative size.
    Screen::SetSize(100, 100);
    Screen::SetInsets({300, 100, 0, 0});
    EXPECT_NEAR(Screen::safeWidth(), 1.0f, 1e-4f);
    EXPECT_GT(canvas->GetComponent<Canvas>()->scaleFactor(), 0.0f);
    Screen::SetInsets({});
}

TEST_F(LayoutTest, MovingTheTransformMovesTheRectangle) {
    // A world-position tween writes the Transform; the layout must follow,
    // not snap it back.
    GameObject* label = GameObject::Create("Label", canvas->transform());
    auto* r = Widget(label, {100, 50}, {80, 40});
    Frame();
    EXPECT_NEAR(label->transform()->Position().x, 640 + 100, 1e-3f);
    label->transform()->SetPosition({300, 200, 0});
    EXPECT_NEAR(r->anchoredPosition().x, 300 - 640, 1e-3f);
    EXPECT_NEAR(r->anchoredPosition().y, 200 - 360, 1e-3f);
    Frame();
    EXPECT_NEAR(label->transform()->Position().x, 300, 1e-3f);

    // Reparenting with the world pose kept keeps the rectangle where it is.
    GameObject* panel = GameObject::Create("Panel", canvas->transform());
    Widget(panel, {-200, 0}, {400, 400});
    label->transform()->SetParent(panel->transform());
    Frame();
    ExpectRect(r->ScreenRect(), {260, 180, 80, 40});
    EXPECT_NEAR(r->anchoredPosition().x, 300 - (640 - 200), 1e-3f);
}

}  // namespace
}  // namespace ui_test
