#include "frontend/ui_draw_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

#include "engine/core/engine.h"
#include "engine/core/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/texture2d.h"
#include "engine/ui/ui_draw_order.h"
#include "frontend/font_locator.h"
#include "frontend/glyph_atlas.h"

namespace {

using namespace engine;
using frontend::GlyphQuad;
using frontend::UiDrawList;
using frontend::UiVertex;

// A canvas laid out at 640x360 on a 1280x720 screen: every unit is two pixels.
class UiDrawListTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Screen::SetSize(1280, 720);
        GameObject* c = GameObject::Create("Canvas");
        c->AddComponent<RectTransform>();
        canvas_ = c->AddComponent<Canvas>();
        auto* scaler = c->AddComponent<CanvasScaler>();
        scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {640, 360};
        std::string font = frontend::FindFontFile();
        if (!font.empty()) {
            std::string error;
            fontOpen_ = atlas_.Open(font, frontend::FindFontFile(true), &error);
        }
    }
    void TearDown() override { Screen::Reset(); }

    // A rectangle of `size` units whose bottom-left corner is `corner` units
    // from the canvas's bottom-left corner.
    RectTransform* Box(const std::string& name, Vector2 corner, Vector2 size,
                       Transform* parent = nullptr) {
        GameObject* o = GameObject::Create(name, parent ? parent : canvas_->transform());
        auto* r = o->AddComponent<RectTransform>();
        r->SetAnchorMin({0, 0});
        r->SetAnchorMax({0, 0});
        r->SetPivot({0, 0});
        r->SetAnchoredPosition(corner);
        r->SetSizeDelta(size);
        return r;
    }
    UiDrawList Build() {
        UiDrawList list;
        SyncUiLayout();
        frontend::BuildUiDrawList(DrawOrder(), atlas_, list);
        return list;
    }
    static float Area(const UiDrawList& list) {
        float area = 0;
        for (std::size_t i = 0; i + 2 < list.indices.size(); i += 3) {
            const UiVertex& a = list.vertices[list.indices[i]];
            const UiVertex& b = list.vertices[list.indices[i + 1]];
            const UiVertex& c = list.vertices[list.indices[i + 2]];
            area += std::fabs((b.position[0] - a.position[0]) * (c.position[1] - a.position[1]) -
                              (c.position[0] - a.position[0]) * (b.position[1] - a.position[1])) *
                    0.5f;
        }
        return area;
    }

    World world_;
    Canvas* canvas_ = nullptr;
    frontend::GlyphAtlas atlas_;
    bool fontOpen_ = false;
};

TEST_F(UiDrawListTest, FilledImagesDrawTheFillGeometryInScreenPixelsWithTheSpritesPart) {
    auto texture = std::make_shared<Texture2D>(200, 100, Color::White(), "Sheet");
    // The sprite is the right half of its texture.
    auto sprite = Sprite::Create(texture, Rect{100, 0, 100, 100});
    struct Case {
        FillMethod method;
        int origin;
        float amount;
    } cases[] = {{FillMethod::Horizontal, 0, 0.5f},
                 {FillMethod::Vertical, 1, 0.25f},
                 {FillMethod::Radial90, 2, 0.3f},
                 {FillMethod::Radial180, 0, 0.6f},
                 {FillMethod::Radial360, 3, 0.77f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.method));
        RectTransform* r = Box("Gauge", {10, 20}, {100, 50});
        auto* image = r->gameObject()->AddComponent<Image>();
        image->sprite = sprite;
        image->type = ImageType::Filled;
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->SetFillAmount(c.amount);
        UiDrawList list = Build();

        // Two pixels a unit: the area is the fill's, four times over.
        EXPECT_NEAR(Area(list), image->Geometry().Area() * 4.0f, 1.0f);
        if (c.method == FillMethod::Horizontal || c.method == FillMethod::Vertical) {
            EXPECT_NEAR(Area(list), 100 * 50 * 4 * c.amount, 1.0f);
        }
        for (const UiVertex& v : list.vertices) {
            EXPECT_GE(v.position[0], 20 - 1e-3f);
            EXPECT_LE(v.position[0], 220 + 1e-3f);
            EXPECT_GE(v.position[1], 40 - 1e-3f);
            EXPECT_LE(v.position[1], 140 + 1e-3f);
            EXPECT_GE(v.uv[0], 0.5f - 1e-5f);  // inside the sprite's half of the sheet
            EXPECT_EQ(v.mode, static_cast<std::uint8_t>(frontend::UiSampleMode::Texture));
        }
        ASSERT_EQ(list.batches.size(), 1u);
        EXPECT_EQ(list.batches[0].textures.at(0).texture, texture);
        DestroyImmediate(r->gameObject());
    }
}

TEST_F(UiDrawListTest, DrawsOnlyActiveEnabledGraphicsInHierarchyOrderWithTheirColours) {
    auto shown = std::make_shared<Texture2D>(4, 4, Color::White(), "Shown");
    auto hidden = std::make_shared<Texture2D>(4, 4, Color::White(), "Hidden");
    RectTransform* panel = Box("Panel", {0, 0}, {100, 100});
    auto* back = panel->gameObject()->AddComponent<Image>();
    back->color = Color(1, 0, 0, 0.5f);
    auto* icon =
        Box("Icon", {10, 10}, {20, 20}, panel->transform())->gameObject()->AddComponent<Image>();
    icon->sprite = Sprite::Create(hidden);
    icon->overrideSprite = Sprite::Create(shown);
    Box("Off", {0, 0}, {5, 5}, panel->transform())
        ->gameObject()
        ->AddComponent<Image>()
        ->SetEnabled(false);
    Box("Gone", {0, 0}, {5, 5}, panel->transform())->gameObject()->AddComponent<Image>();
    panel->transform()->Find("Gone")->gameObject()->SetActive(false);
    Box("Clear", {0, 0}, {5, 5})->gameObject()->AddComponent<Image>()->color = Color(1, 1, 1, 0);

    GameObject* top = GameObject::Create("Top");
    top->AddComponent<RectTransform>();
    top->AddComponent<Canvas>();
    GameObject* topImage = GameObject::Create("TopImage", top->transform());
    topImage->AddComponent<RectTransform>();
    topImage->AddComponent<Image>()->color = Color(0, 0, 1);
    // A canvas made later but ordered lower is drawn first.
    top->GetComponent<Canvas>()->sortingOrder = -1;

    UiDrawList list = Build();
    ASSERT_EQ(list.vertices.size(), 12u);       // three quads
    EXPECT_EQ(list.vertices[0].color[2], 255);  // the blue top canvas first
    EXPECT_EQ(list.vertices[4].color[0], 255);  // then the half-red panel
    EXPECT_EQ(list.vertices[4].color[3], 128);
    EXPECT_EQ(list.vertices[4].mode, static_cast<std::uint8_t>(frontend::UiSampleMode::Solid));
    EXPECT_EQ(list.vertices[8].mode, static_cast<std::uint8_t>(frontend::UiSampleMode::Texture));
    // The plain shapes in batches that read no texture, the opaque one
    // without blending, then the icon.
    ASSERT_EQ(list.batches.size(), 3u);
    EXPECT_TRUE(list.batches[0].plain);
    EXPECT_FALSE(list.batches[0].blend);
    EXPECT_TRUE(list.batches[0].textures.empty());
    EXPECT_EQ(list.batches[0].indexCount, 6u);
    EXPECT_TRUE(list.batches[1].plain);
    EXPECT_TRUE(list.batches[1].blend);
    EXPECT_FALSE(list.batches[2].plain);
    EXPECT_TRUE(list.batches[2].blend);
    EXPECT_EQ(list.batches[2].textures.at(list.vertices[8].slot).texture, shown);
}

// Only what paints every pixel of its shape over in full may hide the 3D
// view: plain shapes of full alpha outside any mask.
TEST_F(UiDrawListTest, OnlyPlainFullAlphaUnmaskedShapesHideWhatIsBelow) {
    Box("Solid", {0, 0}, {10, 10})->gameObject()->AddComponent<Image>();
    Box("SeeThrough", {20, 0}, {10, 10})->gameObject()->AddComponent<Image>()->color =
        Color(1, 1, 1, 0.94f);
    auto* pictured = Box("Pictured", {40, 0}, {10, 10})->gameObject()->AddComponent<Image>();
    pictured->sprite = Sprite::Create(std::make_shared<Texture2D>(2, 2, Color::White()));
    RectTransform* viewport = Box("Viewport", {60, 0}, {10, 10});
    viewport->gameObject()->AddComponent<RectMask2D>();
    Box("Masked", {0, 0}, {10, 10}, viewport->transform())->gameObject()->AddComponent<Image>();
    Box("PlainRaw", {80, 0}, {10, 10})->gameObject()->AddComponent<RawImage>();

    UiDrawList list = Build();
    ASSERT_EQ(list.vertices.size(), 20u);
    // The plain image's quad and the raw image's: the first and last made.
    const std::vector<std::uint32_t> expected = {0, 1, 2, 0, 2, 3, 16, 17, 18, 16, 18, 19};
    EXPECT_EQ(list.opaqueIndices, expected);
    EXPECT_FLOAT_EQ(list.vertices[16].position[0], 160.0f);
    // The very triangles the UI pass draws.
    for (std::size_t i = 0; i < expected.size(); i += 3) {
        bool drawn = false;
        for (std::size_t j = 0; j + 2 < list.indices.size(); j += 3) {
            drawn |= std::equal(expected.begin() + i, expected.begin() + i + 3,
                                list.indices.begin() + j);
        }
        EXPECT_TRUE(drawn) << i;
    }
}

// Plain shapes are drawn apart from what reads a texture; wherever two
// graphics may touch the same pixel the earlier still paints first.
TEST_F(UiDrawListTest, PlainShapesBatchApartWithoutReorderingWhatOverlaps) {
    auto texture = std::make_shared<Texture2D>(2, 2, Color::White());
    auto add = [&](const char* name, Vector2 corner, Vector2 size, bool textured,
                   Transform* parent = nullptr) {
        auto* image = Box(name, corner, size, parent)->gameObject()->AddComponent<Image>();
        if (textured) image->sprite = Sprite::Create(texture);
        image->color = Color(1, 1, 1, 0.8f);
        return image;
    };
    RectTransform* panel = add("Panel", {0, 0}, {200, 100}, false)->rectTransform();
    add("Label", {10, 10}, {80, 20}, true, panel->transform());
    add("Badge", {80, 15}, {30, 30}, false, panel->transform());  // over the label's end
    add("Icon", {150, 40}, {20, 20}, true, panel->transform());
    add("Far", {400, 200}, {50, 50}, false);
    add("FarLabel", {400, 280}, {50, 20}, true);
    // Touching edges count: a pixel centre on the line may belong to both.
    add("Edge", {90, 30}, {10, 10}, false);
    // Full alpha, over the see-through panel: not blended, so drawn after it.
    add("Stamp", {20, 50}, {10, 10}, false, panel->transform())->color = Color(1, 0, 0, 1);

    UiDrawList list = Build();
    // First the panel and the far shape, then the label, icon and far label;
    // then the stamp, then the badge over the label and the shape touching
    // its corner.
    ASSERT_EQ(list.batches.size(), 4u);
    EXPECT_TRUE(list.batches[0].plain);
    EXPECT_FALSE(list.batches[1].plain);
    EXPECT_TRUE(list.batches[2].plain);
    EXPECT_FALSE(list.batches[2].blend);
    EXPECT_EQ(list.batches[2].indexCount, 6u);
    EXPECT_TRUE(list.batches[3].plain);
    EXPECT_TRUE(list.batches[3].blend);
    for (const frontend::UiBatch& batch : list.batches) {
        for (std::size_t i = batch.firstIndex; i < batch.firstIndex + batch.indexCount; ++i) {
            const bool solid = list.vertices[list.indices[i]].mode ==
                               static_cast<std::uint8_t>(frontend::UiSampleMode::Solid);
            EXPECT_EQ(solid, batch.plain);
        }
    }
    // Vertices are made in the graphics' order, four a quad.
    auto boxOf = [&](std::uint32_t quad) {
        Rect r = Rect::MinMax(1e9f, 1e9f, -1e9f, -1e9f);
        for (std::uint32_t v = quad * 4; v < quad * 4 + 4; ++v) {
            const float x = list.vertices[v].position[0], y = list.vertices[v].position[1];
            r = Rect::MinMax(std::min(r.xMin(), x), std::min(r.yMin(), y), std::max(r.xMax(), x),
                             std::max(r.yMax(), y));
        }
        return r;
    };
    std::vector<std::size_t> drawnAt(list.vertices.size() / 4);
    for (std::size_t i = 0; i < list.indices.size(); ++i) drawnAt[list.indices[i] / 4] = i;
    for (std::uint32_t a = 0; a < drawnAt.size(); ++a) {
        for (std::uint32_t b = a + 1; b < drawnAt.size(); ++b) {
            const Rect ra = boxOf(a), rb = boxOf(b);
            const bool touch = ra.xMin() <= rb.xMax() && rb.xMin() <= ra.xMax() &&
                               ra.yMin() <= rb.yMax() && rb.yMin() <= ra.yMax();
            if (touch) {
                EXPECT_LT(drawnAt[a], drawnAt[b]) << a << " before " << b;
            }
        }
    }
    // Edge sits on the label's corner, so it waits for the label too.
    EXPECT_GT(drawnAt[6], drawnAt[1]);
}

TEST_F(UiDrawListTest, MasksClipAndTexturesShareSlotsUntilTheyRunOut) {
    RectTransform* viewport = Box("Viewport", {100, 100}, {50, 40});
    viewport->gameObject()->AddComponent<RectMask2D>();
    std::vector<std::shared_ptr<Texture2D>> textures;
    for (int i = 0; i < frontend::kTextureSlots + 4; ++i) {
        textures.push_back(std::make_shared<Texture2D>(2, 2, Color::White()));
        auto* image = Box("Row", {0, 10.0f * i}, {50, 10}, viewport->transform())
                          ->gameObject()
                          ->AddComponent<Image>();
        image->sprite = Sprite::Create(textures.back());
    }
    auto* raw = Box("Tiles", {0, 0}, {10, 10}, viewport->transform())
                    ->gameObject()
                    ->AddComponent<RawImage>();
    raw->texture = textures[0];
    raw->uvRect = {0, 0, 3, 3};
    Box("Outside", {0, 0}, {10, 10})->gameObject()->AddComponent<RawImage>()->texture = textures[0];

    UiDrawList list = Build();
    ASSERT_EQ(list.batches.size(), 3u);
    EXPECT_EQ(list.batches[0].textures.size(), static_cast<std::size_t>(frontend::kTextureSlots));
    EXPECT_EQ(list.batches[0].indexCount, 6u * frontend::kTextureSlots);
    EXPECT_EQ(list.batches[1].firstIndex, list.batches[0].indexCount);
    // The raw image repeats its texture, so it takes a slot of its own even
    // though the same texture is already bound clamped.
    EXPECT_EQ(list.batches[1].textures.size(), 5u);
    EXPECT_TRUE(list.batches[1].textures.back().repeat);
    // Only what is under the mask is drawn with the clip test.
    EXPECT_TRUE(list.batches[0].clipped);
    EXPECT_TRUE(list.batches[1].clipped);
    EXPECT_FALSE(list.batches[2].clipped);
    EXPECT_EQ(list.batches[2].indexCount, 6u);
    // Rows carry the viewport's screen rectangle; the image outside it none.
    const UiVertex& row = list.vertices[0];
    EXPECT_FLOAT_EQ(row.clip[0], 200);
    EXPECT_FLOAT_EQ(row.clip[1], 200);
    EXPECT_FLOAT_EQ(row.clip[2], 300);
    EXPECT_FLOAT_EQ(row.clip[3], 280);
    EXPECT_LT(list.vertices.back().clip[0], -1e6f);
}

TEST_F(UiDrawListTest, TextWrapsAlignsAndIsRasterisedAtTheDrawnSize) {
    if (!fontOpen_) GTEST_SKIP() << "no DejaVu Sans: apt-get install " << frontend::kFontPackage;
    RectTransform* r = Box("Label", {0, 0}, {120, 200});
    auto* text = r->gameObject()->AddComponent<Text>();
    text->text = "one two three four five\nsix";
    text->fontSize = 20;
    text->alignment = TextAnchor::UpperCenter;
    SyncUiLayout();

    std::vector<GlyphQuad> quads;
    frontend::LayoutTextQuads(*text, 2.0f, atlas_, quads);
    const TextLayout layout = text->Layout([&](char32_t cp, int size) {
        return atlas_.GetGlyph(40, cp).advance * static_cast<float>(size) / 40.0f;
    });
    ASSERT_GE(layout.lines.size(), 3u) << "the long line wraps and the break starts a new one";
    EXPECT_EQ(layout.lines.back().text, "six");
    std::size_t inked = 0;
    for (const TextLine& line : layout.lines) {
        for (char c : line.text) inked += c != ' ';
    }
    EXPECT_EQ(quads.size(), inked);  // spaces advance but draw nothing
    const Rect box = r->rect();
    float top = -1e9f;
    for (const GlyphQuad& q : quads) {
        EXPECT_GE(q.rect.xMin(), box.xMin() - 1.0f);
        EXPECT_LE(q.rect.xMax(), box.xMax() + 1.0f);
        EXPECT_LE(q.rect.yMax(), box.yMax() + 0.5f);
        top = std::max(top, q.rect.yMax());
    }
    // Centred: the last line's ink is about as far from the left as from the right.
    const GlyphQuad& s = quads[quads.size() - 3];
    const GlyphQuad& x = quads.back();
    EXPECT_NEAR(s.rect.xMin() - box.xMin(), box.xMax() - x.rect.xMax(), 3.0f);
    EXPECT_GT(top, box.yMax() - 20);

    // Doubling the canvas scale keeps the text's size in units but asks for
    // glyphs twice as large in pixels.
    std::vector<GlyphQuad> larger;
    frontend::LayoutTextQuads(*text, 4.0f, atlas_, larger);
    ASSERT_EQ(larger.size(), quads.size());
    EXPECT_NEAR(larger[0].rect.height, quads[0].rect.height, 0.6f);
    EXPECT_NEAR(atlas_.GetGlyph(80, U'o').height, 2 * atlas_.GetGlyph(40, U'o').height, 2);

    const std::size_t glyphs = atlas_.GlyphCount();
    Build();
    Build();
    EXPECT_EQ(atlas_.GlyphCount(), glyphs) << "glyphs are rasterised once";
}

TEST_F(UiDrawListTest, TextQuadsLandOnWholePixelsWithCoverageSampling) {
    if (!fontOpen_) GTEST_SKIP() << "no DejaVu Sans: apt-get install " << frontend::kFontPackage;
    RectTransform* r = Box("Label", {10.3f, 20.2f}, {300, 40});
    auto* text = r->gameObject()->AddComponent<Text>();
    text->text = "Gear 4";
    text->fontSize = 17;
    text->color = Color(0, 1, 0, 1);
    UiDrawList list = Build();
    ASSERT_EQ(list.vertices.size(), 5u * 4);  // five inked glyphs
    for (const UiVertex& v : list.vertices) {
        EXPECT_FLOAT_EQ(v.position[0], std::round(v.position[0]));
        EXPECT_FLOAT_EQ(v.position[1], std::round(v.position[1]));
        EXPECT_EQ(v.mode, static_cast<std::uint8_t>(frontend::UiSampleMode::Coverage));
        EXPECT_EQ(v.color[1], 255);
    }
    EXPECT_EQ(list.batches.at(0).textures.at(0).glyphPage, 0);
}

}  // namespace

namespace {

TEST_F(UiDrawListTest, ATextScaledSmoothlyAsksForFewSizesAndTheAtlasStaysBounded) {
    if (!fontOpen_) GTEST_SKIP() << "no DejaVu Sans: apt-get install " << frontend::kFontPackage;
    std::set<int> sizes;
    for (int step = 0; step <= 200; ++step) {
        // A punch tween from 1x to 3x on a 30 px label.
        sizes.insert(frontend::GlyphAtlas::RasterSize(static_cast<int>(30 * (1 + step / 100.0f))));
    }
    EXPECT_LE(sizes.size(), 15u);
    for (int px : {1, 12, 24}) EXPECT_EQ(frontend::GlyphAtlas::RasterSize(px), px);
    EXPECT_EQ(frontend::GlyphAtlas::RasterSize(100000), frontend::GlyphAtlas::kMaxPixelSize);

    // Every size of a big alphabet overflows the page budget; trimming starts
    // over and glyphs come back on demand.
    for (int px = 100; px <= 256; px += 16) {
        for (char32_t c = U'A'; c <= U'z'; ++c) atlas_.GetGlyph(px, c);
    }
    EXPECT_GT(atlas_.pages().size(), frontend::GlyphAtlas::kMaxPages);
    EXPECT_TRUE(atlas_.TrimToBudget());
    EXPECT_EQ(atlas_.GlyphCount(), 0u);
    EXPECT_TRUE(atlas_.pages().empty());
    const frontend::Glyph& g = atlas_.GetGlyph(40, U'W');
    EXPECT_EQ(g.page, 0);
    EXPECT_GT(g.width, 20);
    EXPECT_FALSE(atlas_.TrimToBudget());

    // Bold and italic are faces of their own: heavier, and slanted wider.
    const frontend::Glyph& upright = atlas_.GetGlyph(40, U'l');
    const frontend::Glyph& bold = atlas_.GetGlyph(40, U'l', frontend::kStyleBold);
    const frontend::Glyph& italic = atlas_.GetGlyph(40, U'l', frontend::kStyleItalic);
    EXPECT_GT(bold.width, upright.width);
    EXPECT_GT(italic.width, upright.width + 3);
}

}  // namespace

namespace {

using frontend::SpriteOutline;

// Whether bilinear sampling with clamped edges, as the UI pass samples,
// finds any colour at `uv` (0..1 of the whole texture).
bool SamplesColour(const Texture2D& t, Vector2 uv) {
    const float u = uv.x * t.width() - 0.5f, v = uv.y * t.height() - 0.5f;
    const int i0 = static_cast<int>(std::floor(u)), j0 = static_cast<int>(std::floor(v));
    const float fu = u - i0, fv = v - j0;
    for (int dj = 0; dj < 2; ++dj) {
        for (int di = 0; di < 2; ++di) {
            if ((di ? fu : 1 - fu) <= 0 || (dj ? fv : 1 - fv) <= 0) continue;
            const int x = std::clamp(i0 + di, 0, t.width() - 1);
            const int y = std::clamp(j0 + dj, 0, t.height() - 1);
            if (t.GetPixel(x, y).a > 0) return true;
        }
    }
    return false;
}

bool InsideConvex(const std::vector<Vector2>& poly, Vector2 p) {
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const Vector2 a = poly[i], b = poly[(i + 1) % poly.size()];
        if ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x) < -1e-6f) return false;
    }
    return true;
}

float OutlineArea(const std::vector<Vector2>& poly) {
    float area = 0;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const Vector2 a = poly[i], b = poly[(i + 1) % poly.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area * 0.5f;
}

std::shared_ptr<Texture2D> Painted(int w, int h, const std::function<bool(int, int)>& inked) {
    auto t = std::make_shared<Texture2D>(w, h, Color::Clear());
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (inked(x, y)) t->SetPixel(x, y, Color(1, 0.5f, 0, (x + y) % 3 ? 1.0f : 0.02f));
        }
    }
    return t;
}

// The trimmed shape must hold every point where sampling shows colour, the
// sprite's neighbours on a sheet included, and be worth drawing.
TEST(SpriteOutlineTest, CoversEverySampledColourAndTrimsTheClearPart) {
    struct Case {
        const char* name;
        std::shared_ptr<Texture2D> texture;
        Rect rect;
        float maxArea;  // of the sprite's 0..1 square
    } cases[] = {
        {"disc",
         Painted(64, 64,
                 [](int x, int y) {
                     return (x - 31.5f) * (x - 31.5f) + (y - 31.5f) * (y - 31.5f) < 30 * 30;
                 }),
         {0, 0, 64, 64},
         0.83f},
        {"thin needle at a slant",
         Painted(100, 100,
                 [](int x, int y) {
                     return std::abs((x - 50) - (y - 50) * 0.4f) < 2 && y > 10 && y < 90;
                 }),
         {0, 0, 100, 100},
         0.2f},
        {"one texel in a corner",
         Painted(40, 40, [](int x, int y) { return x == 39 && y == 0; }),
         {0, 0, 40, 40},
         0.01f},
        // The left half of a sheet whose right half is inked: the seam's
        // texels bleed half a texel into the sprite.
        {"sheet neighbour",
         Painted(64, 32, [](int x, int y) { return x >= 32 || (x == 5 && y == 20); }),
         {0, 0, 32, 32},
         0.5f},
        {"fractional rectangle",
         Painted(50, 50, [](int x, int y) { return x > 20 && x < 24 && y > 20 && y < 30; }),
         {10.5f, 12.25f, 30, 25.5f},
         0.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SpriteOutline o = frontend::ComputeSpriteOutline(*c.texture, c.rect);
        ASSERT_FALSE(o.whole);
        ASSERT_GE(o.points.size(), 3u);
        EXPECT_LE(o.points.size(), static_cast<std::size_t>(frontend::kMaxOutlinePoints) + 4);
        EXPECT_GT(OutlineArea(o.points), 0.0f) << "counter-clockwise";
        EXPECT_LE(OutlineArea(o.points), c.maxArea);
        for (const Vector2 p : o.points) {
            EXPECT_GE(p.x, -1e-5f);
            EXPECT_LE(p.x, 1 + 1e-5f);
            EXPECT_GE(p.y, -1e-5f);
            EXPECT_LE(p.y, 1 + 1e-5f);
        }
        const float w = static_cast<float>(c.texture->width());
        const float h = static_cast<float>(c.texture->height());
        // Eight samples a texel, over the sprite's rectangle and its edges.
        const int steps = static_cast<int>(std::max(c.rect.width, c.rect.height)) * 8;
        for (int j = 0; j <= steps; ++j) {
            for (int i = 0; i <= steps; ++i) {
                const Vector2 s{static_cast<float>(i) / steps, static_cast<float>(j) / steps};
                const Vector2 uv{(c.rect.x + s.x * c.rect.width) / w,
                                 (c.rect.y + s.y * c.rect.height) / h};
                if (SamplesColour(*c.texture, uv)) {
                    ASSERT_TRUE(InsideConvex(o.points, s)) << s.x << ", " << s.y;
                }
            }
        }
    }
}

TEST(SpriteOutlineTest, ClearSpritesDrawNothingAndFullOnesStayQuads) {
    auto clear = std::make_shared<Texture2D>(16, 16, Color::Clear());
    const SpriteOutline none = frontend::ComputeSpriteOutline(*clear, {0, 0, 16, 16});
    EXPECT_FALSE(none.whole);
    EXPECT_TRUE(none.points.empty());
    // Rounded corners only: the quad is cheaper than the few pixels saved.
    auto card =
        Painted(64, 32, [](int x, int y) { return !((x < 2 || x > 61) && (y < 2 || y > 29)); });
    EXPECT_TRUE(frontend::ComputeSpriteOutline(*card, {0, 0, 64, 32}).whole);
}

// The draw list's trimmed image: fewer pixels than its quad, and every
// corner's texture coordinate is the one the quad would give that pixel, the
// image turned or not.
TEST_F(UiDrawListTest, TrimmedSpritesSampleTheTexelsTheirQuadWould) {
    // A ring in the right half of a sheet; the left half is clear.
    auto sheet = Painted(128, 64, [](int x, int y) {
        const float d = std::hypot(x - 95.5f, y - 31.5f);
        return x >= 64 && d < 28 && d > 20;
    });
    auto sprite = Sprite::Create(sheet, Rect{64, 0, 64, 64});
    for (float angle : {0.0f, 33.0f}) {
        SCOPED_TRACE(angle);
        RectTransform* r = Box("Dial", {100, 50}, {80, 80});
        r->transform()->SetLocalEulerAngles({0, 0, angle});
        auto* image = r->gameObject()->AddComponent<Image>();
        image->sprite = sprite;
        UiDrawList list = Build();
        ASSERT_GE(list.vertices.size(), 3u);
        EXPECT_LT(Area(list), 160.0f * 160.0f * 0.85f);
        EXPECT_GT(Area(list), 160.0f * 160.0f * 0.6f);
        // The quad's own mapping, from its four screen corners.
        const Vector2 o = r->LocalToScreen(r->rect().min());
        const Vector2 ex =
            (r->LocalToScreen({r->rect().xMax(), r->rect().yMin()}) - o) * (1 / 80.0f);
        const Vector2 ey =
            (r->LocalToScreen({r->rect().xMin(), r->rect().yMax()}) - o) * (1 / 80.0f);
        for (const UiVertex& v : list.vertices) {
            const Vector2 d{v.position[0] - o.x, v.position[1] - o.y};
            const float det = ex.x * ey.y - ex.y * ey.x;
            const float lx = (d.x * ey.y - d.y * ey.x) / det / 80.0f;
            const float ly = (ex.x * d.y - ex.y * d.x) / det / 80.0f;
            EXPECT_NEAR(v.uv[0], 0.5f + lx * 0.5f, 1e-4f);
            EXPECT_NEAR(v.uv[1], ly, 1e-4f);
        }
        DestroyImmediate(r->gameObject());
    }

    // Painting the clear texture shows it again, and a clear one draws nothing.
    auto blank = std::make_shared<Texture2D>(32, 32, Color::Clear());
    auto* image = Box("Icon", {0, 0}, {32, 32})->gameObject()->AddComponent<Image>();
    image->sprite = Sprite::Create(blank);
    EXPECT_TRUE(Build().indices.empty());
    UiDrawList list;
    SyncUiLayout();
    frontend::BuildUiDrawList(DrawOrder(), atlas_, list);
    blank->Fill(Color::White());
    frontend::BuildUiDrawList(DrawOrder(), atlas_, list);
    EXPECT_NEAR(Area(list), 64.0f * 64.0f, 1.0f);
}

}  // namespace

namespace {

// Sampling without filtering is chosen only where it reads what bilinear
// would: one texel a pixel, texel edges on pixel edges, nothing turned.
TEST_F(UiDrawListTest, OneTexelAPixelOnWholePixelsSamplesWithoutFiltering) {
    auto texture = std::make_shared<Texture2D>(10, 8, Color::White());
    struct Case {
        const char* name;
        Vector2 corner, size;  // units, two pixels each
        float angle;
        bool nearest;
    } cases[] = {
        {"one to one", {10, 20}, {5, 4}, 0, true},
        {"half a pixel off", {10.25f, 20}, {5, 4}, 0, false},
        {"scaled", {10, 20}, {6, 4}, 0, false},
        {"turned", {10, 20}, {5, 4}, 90, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform* r = Box("Icon", c.corner, c.size);
        r->SetPivot({0, 0});
        r->transform()->SetLocalEulerAngles({0, 0, c.angle});
        r->gameObject()->AddComponent<Image>()->sprite = Sprite::Create(texture);
        UiDrawList list = Build();
        ASSERT_EQ(list.batches.size(), 1u);
        ASSERT_EQ(list.batches[0].textures.size(), 1u);
        EXPECT_EQ(list.batches[0].textures[0].nearest, c.nearest);
        DestroyImmediate(r->gameObject());
    }
    if (!fontOpen_) GTEST_SKIP() << "no DejaVu Sans: apt-get install " << frontend::kFontPackage;
    // Glyphs of up to 24 pixels are rasterised at the size they are drawn
    // and put on whole pixels; larger sizes step, so most are scaled.
    RectTransform* label = Box("Label", {10.3f, 20.2f}, {300, 40});
    auto* text = label->gameObject()->AddComponent<Text>();
    text->text = "Gear 4";
    text->fontSize = 12;
    UiDrawList list = Build();
    ASSERT_EQ(list.batches.size(), 1u);
    EXPECT_TRUE(list.batches[0].textures.at(0).nearest);
    text->fontSize = 17;
    list = Build();
    EXPECT_FALSE(list.batches[0].textures.at(0).nearest);
    text->fontSize = 12;
    label->transform()->SetLocalEulerAngles({0, 0, 10});
    list = Build();
    EXPECT_FALSE(list.batches[0].textures.at(0).nearest);
}

}  // namespace
