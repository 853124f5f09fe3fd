// The per-frame layout and drawing passes: rectangles nested several deep
// follow every change above them, and the canvases a pass visits are exactly
// the current world's live ones, whatever became of the others.

#include <algorithm>

#include "engine/ui/ui_draw_order.h"
#include "ui_fixture.h"

namespace ui_test {
namespace {

using LayoutPassTest = UiFixture;

void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-2f);
    EXPECT_NEAR(actual.y, expected.y, 1e-2f);
    EXPECT_NEAR(actual.width, expected.width, 1e-2f);
    EXPECT_NEAR(actual.height, expected.height, 1e-2f);
}

RectTransform* Stretched(GameObject* o, Vector2 anchorMin, Vector2 anchorMax, Vector2 size) {
    auto* r = o->AddComponent<RectTransform>();
    r->SetAnchorMin(anchorMin);
    r->SetAnchorMax(anchorMax);
    r->SetSizeDelta(size);
    r->SetAnchoredPosition({0, 0});
    return r;
}

bool Draws(Graphic* g) {
    const std::vector<Graphic*> order = DrawOrder();
    return std::find(order.begin(), order.end(), g) != order.end();
}

TEST_F(LayoutPassTest, DeepRectanglesFollowEveryChangeAboveThem) {
    // Panel: the canvas's middle half. Inset: the panel less 20 each way.
    // Badge: 40 square, pinned to the inset's top-right corner.
    GameObject* panel = GameObject::Create("Panel", canvas->transform());
    auto* panelRect = Stretched(panel, {0.25f, 0.25f}, {0.75f, 0.75f}, {0, 0});
    GameObject* inset = GameObject::Create("Inset", panel->transform());
    auto* insetRect = Stretched(inset, {0, 0}, {1, 1}, {-40, -40});
    GameObject* badge = GameObject::Create("Badge", inset->transform());
    auto* badgeRect = Widget(badge, {0, 0}, {40, 40});
    badgeRect->SetAnchorMin({1, 1});
    badgeRect->SetAnchorMax({1, 1});
    badgeRect->SetPivot({1, 1});
    // A holder without a rectangle is an empty one at its Transform: what is
    // below it is placed from the holder, not from the inset.
    GameObject* holder = GameObject::Create("Holder", inset->transform());
    GameObject* tag = GameObject::Create("Tag", holder->transform());
    auto* tagRect = Widget(tag, {10, 0}, {30, 20});
    tagRect->SetAnchorMin({1, 1});
    tagRect->SetAnchorMax({1, 1});

    struct Step {
        const char* what;
        int width, height;
        Vector2 panelSize;
        Rect inset, badge;
    };
    const Step steps[] = {
        {"as built", 1280, 720, {0, 0}, {340, 200, 600, 320}, {900, 480, 40, 40}},
        {"screen doubled", 2560, 1440, {0, 0}, {660, 380, 1240, 680}, {1860, 1020, 40, 40}},
        {"panel grown", 2560, 1440, {200, 100}, {560, 330, 1440, 780}, {1960, 1070, 40, 40}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        Screen::SetSize(s.width, s.height);
        panelRect->SetSizeDelta(s.panelSize);
        Frame();
        ExpectRect(insetRect->ScreenRect(), s.inset);
        ExpectRect(badgeRect->ScreenRect(), s.badge);
        // The holder stands at the screen's centre, as its parents' pivots do.
        ExpectRect(tagRect->ScreenRect(), {static_cast<float>(s.width) / 2 + 10 - 15,
                                           static_cast<float>(s.height) / 2 - 10, 30, 20});
    }
}

TEST_F(LayoutPassTest, PassesVisitOnlyTheCurrentWorldsLiveCanvases) {
    GameObject* first = GameObject::Create("First", canvas->transform());
    Widget(first, {0, 0}, {50, 50});
    auto* firstImage = first->AddComponent<Image>();
    // A second canvas of the same order draws after the first, as it was
    // made after it.
    GameObject* overlay = MakeCanvas("Overlay");
    GameObject* second = GameObject::Create("Second", overlay->transform());
    Widget(second, {0, 0}, {50, 50});
    auto* secondImage = second->AddComponent<Image>();
    Frame();
    EXPECT_EQ(DrawOrder(), (std::vector<Graphic*>{firstImage, secondImage}));

    // An inactive canvas draws nothing but is laid out, so it shows in place
    // the moment it is switched on.
    GameObject* hidden = MakeCanvas("Hidden");
    hidden->SetActive(false);
    GameObject* later = GameObject::Create("Later", hidden->transform());
    auto* laterRect = Widget(later, {100, 0}, {50, 50});
    auto* laterImage = later->AddComponent<Image>();
    Screen::SetSize(1000, 600);
    Frame();
    EXPECT_FALSE(Draws(laterImage));
    EXPECT_NEAR(later->transform()->Position().x, 500 + 100, 1e-3f);
    ExpectRect(laterRect->ScreenRect(), {575, 275, 50, 50});

    // Another world's canvas is not this world's, whichever is newer.
    {
        World other;
        GameObject* foreign = MakeCanvas("Foreign");
        GameObject* stranger = GameObject::Create("Stranger", foreign->transform());
        Widget(stranger, {0, 0}, {50, 50});
        auto* strangerImage = stranger->AddComponent<Image>();
        EXPECT_EQ(DrawOrder(), std::vector<Graphic*>{strangerImage});
        World::Scope scope(world);
        EXPECT_EQ(DrawOrder(), (std::vector<Graphic*>{firstImage, secondImage}));
    }

    // A canvas or a graphic destroyed this frame stops drawing at once; once
    // it is gone the passes run on without it.
    Destroy(firstImage);
    EXPECT_EQ(DrawOrder(), std::vector<Graphic*>{secondImage});
    Frame();
    firstImage = first->AddComponent<Image>();
    Destroy(overlay->GetComponent<Canvas>());
    EXPECT_FALSE(Draws(secondImage));
    Destroy(overlay);
    Frame();
    Frame();
    EXPECT_EQ(DrawOrder(), std::vector<Graphic*>{firstImage});
    hidden->SetActive(true);
    Frame();
    EXPECT_EQ(DrawOrder(), (std::vector<Graphic*>{firstImage, laterImage}));
}

}  // namespace
}  // namespace ui_test
