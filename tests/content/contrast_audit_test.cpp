// The contrast walk itself, on small screens built for it: the ratio of known
// colour pairs, what counts as behind a graphic, and the texts it calls cut.

#include "contrast_audit.h"

#include <gtest/gtest.h>

#include <string_view>

#include "content/pictures/raster.h"
#include "content/ui_builder.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"

namespace {

using content::Hex;
using engine::Color;

TEST(ContrastAuditTest, RatiosOfKnownPairs) {
    struct Case {
        Color a, b;
        double ratio;
    };
    const Case cases[] = {
        {Color::White(), Color::Black(), 21.0},
        {Hex(0x777777), Hex(0x777777), 1.0},
        // The web's well-known threshold grey on white.
        {Hex(0x767676), Color::White(), 4.54},
        // Part icons as they were: black on the workshop's slot.
        {Color::Black(), Hex(0x2A3446), 1.68},
        // The ground colour on the accent, as the art notes ask.
        {Hex(0x0B0F17), Hex(0xFF8A1F), 8.13},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(contrast::Ratio(c.a, c.b), c.ratio, 0.02)
            << contrast::HexOf(c.a) << " on " << contrast::HexOf(c.b);
        EXPECT_NEAR(contrast::Ratio(c.b, c.a), c.ratio, 0.02);
    }
}

class AuditScreenTest : public ::testing::Test {
  protected:
    AuditScreenTest() {
        engine::GameObject* cam = engine::GameObject::Create("Camera");
        auto* camera = cam->AddComponent<engine::Camera>();
        camera->clearFlags = engine::CameraClearFlags::SolidColor;
        camera->backgroundColor = Hex(0x0B0F17);
        canvas = content::CreateCanvas("Canvas")->transform();
    }

    engine::Image* Panel(const char* name, Color color, engine::Transform* parent = nullptr) {
        return content::AddImage(
            content::CreateRect(name, parent ? parent : canvas, {0.5f, 0.5f}, {400, 200}), color);
    }
    engine::Text* Label(const char* name, const std::string& words, int size, Color color,
                        engine::Transform* parent) {
        return content::AddText(content::CreateRect(name, parent, {0.5f, 0.5f}, {300, 60}), words,
                                size, color);
    }
    const contrast::Finding* FailureOf(const contrast::Audit& audit, const std::string& name) {
        for (const auto& f : audit.failures) {
            if (f.path.size() >= name.size() &&
                f.path.compare(f.path.size() - name.size(), name.size(), name) == 0)
                return &f;
        }
        return nullptr;
    }

    engine::World world;
    engine::Transform* canvas = nullptr;
};

TEST_F(AuditScreenTest, MeasuresAgainstTheNearestOpaqueGraphicWithTranslucentOnesBlended) {
    engine::Image* base = Panel("Base", Hex(0xF2F4F8));
    // Half of the ground laid over the light panel: the text stands on the mix.
    engine::Image* veil = Panel("Veil", Hex(0x0B0F17, 0.5f), base->transform());
    Label("OnVeil", "SOFT", 18, Hex(0x9AA3B2), veil->transform());
    // Straight on the 3D view: the camera's clear colour is behind it.
    engine::Text* loose = Label("Loose", "loose", 18, Hex(0x9AA3B2), canvas);
    loose->rectTransform()->SetAnchoredPosition({0, 300});

    const contrast::Audit audit = contrast::AuditScreen();
    ASSERT_EQ(audit.textsMeasured, 2);
    const contrast::Finding* soft = FailureOf(audit, "OnVeil");
    ASSERT_NE(soft, nullptr);
    const Color mix = contrast::Over(Hex(0x0B0F17, 0.5f), Hex(0xF2F4F8));
    EXPECT_NEAR(soft->background.r, mix.r, 1e-3);
    EXPECT_NEAR(soft->ratio, contrast::Ratio(Hex(0x9AA3B2), mix), 1e-3);
    EXPECT_EQ(FailureOf(audit, "Loose"), nullptr) << "secondary text reads on the ground";

    // A dialog's veil over both: what is under it is not asked to be read.
    engine::Image* dialog = Panel("Dialog", Hex(0x05070B, 0.8f));
    dialog->rectTransform()->StretchToParent();
    const contrast::Audit veiled = contrast::AuditScreen();
    EXPECT_EQ(FailureOf(veiled, "OnVeil"), nullptr);
    EXPECT_EQ(veiled.textsMeasured, 0);
}

TEST_F(AuditScreenTest, LargeTextAndPicturesNeedThreeToOneOthersFourAndAHalf) {
    engine::Image* panel = Panel("Panel", Hex(0x1F2735));
    // About 3.8:1 on the raised panel: enough for a button label, not for body text.
    const Color grey = Hex(0x7A808A);
    ASSERT_GT(contrast::Ratio(grey, Hex(0x1F2735)), 3.0);
    ASSERT_LT(contrast::Ratio(grey, Hex(0x1F2735)), 4.5);
    Label("Body", "body", contrast::kLargeTextSize - 4, grey, panel->transform())
        ->rectTransform()
        ->SetAnchoredPosition({0, 60});
    Label("Button", "BUTTON", contrast::kLargeTextSize, grey, panel->transform());
    // A black glyph on a dark slot: its outline is lost against it.
    content::Raster glyph(32, 32);
    glyph.Fill(content::shape::Circle({16, 16}, 10), Color::Black());
    engine::Image* icon = content::AddImage(
        content::CreateRect("Icon", panel->transform(), {0.5f, 0.5f}, {64, 64}, {0, -60}),
        Color::White());
    icon->sprite = engine::Sprite::Create(glyph.ToTexture("Dot"));

    const contrast::Audit audit = contrast::AuditScreen();
    EXPECT_NE(FailureOf(audit, "Body"), nullptr);
    EXPECT_EQ(FailureOf(audit, "Button"), nullptr);
    const contrast::Finding* dot = FailureOf(audit, "Icon");
    ASSERT_NE(dot, nullptr);
    EXPECT_LT(dot->ratio, 1.5) << "measured on its dark outline";
    EXPECT_EQ(audit.picturesMeasured, 1);
}

TEST_F(AuditScreenTest, ATextCutShortOrBrokenInAWordIsReported) {
    engine::Image* panel = Panel("Panel", Hex(0x151B26));
    struct Case {
        const char* name;
        const char* words;
        engine::Vector2 size;
        bool cut;
    };
    const Case cases[] = {
        {"Fits", "SKIP", {200, 40}, false},
        {"WrapsAtSpaces", "two short lines", {90, 60}, false},
        {"TooLow", "one two three four five six", {60, 30}, true},
        {"Low", "low", {60, 10}, true},
        {"Wide", "WIDER THAN ITS BOX", {60, 40}, true},
    };
    for (const Case& c : cases) {
        engine::Text* t = Label(c.name, c.words, 18, Hex(0xF2F4F8), panel->transform());
        t->rectTransform()->SetSizeDelta(c.size);
        if (std::string_view(c.name) == "Wide") {
            t->horizontalOverflow = engine::HorizontalWrap::Overflow;
        }
    }
    const contrast::Audit audit = contrast::AuditScreen();
    for (const Case& c : cases) {
        bool found = false;
        for (const auto& cut : audit.cut) found = found || cut.path.ends_with(c.name);
        EXPECT_EQ(found, c.cut) << c.name;
    }
}

}  // namespace
