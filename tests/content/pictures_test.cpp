// The generated pictures: every path the menus and the race ask for is a
// sprite, and the boss portraits are told apart by shape, not only colour.

#include "content/pictures/pictures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/pictures/raster.h"
#include "engine/core/engine.h"
#include "engine/ui/sprite.h"
#include "engine/ui/texture2d.h"

using namespace engine;

namespace {

std::string Boss(int i) { return "Boss" + std::to_string(i); }

// Where the bust stands: pixels much brighter or more coloured than the
// panel behind them, as a mask.
std::vector<bool> Silhouette(const Texture2D& t) {
    const Color ground = t.GetPixel(t.width() / 2, t.height() - 12);
    std::vector<bool> mask;
    for (int y = 0; y < t.height(); ++y) {
        for (int x = 0; x < t.width(); ++x) {
            const Color c = t.GetPixel(x, y);
            const float d =
                std::fabs(c.r - ground.r) + std::fabs(c.g - ground.g) + std::fabs(c.b - ground.b);
            mask.push_back(d > 0.35f);
        }
    }
    return mask;
}

TEST(Pictures, EveryPathTheGameAsksForIsASprite) {
    Resources::Clear();
    content::RegisterPictures();
    std::vector<std::string> paths{content::kEnemiesPortraitPath, content::kSoundOnIconPath,
                                   content::kSoundOffIconPath,    content::kDefaultAvatarPath,
                                   content::kCuePerfectIconPath,  content::kCueEarlyIconPath,
                                   content::kCueLateIconPath};
    for (int i = 1; i <= 9; ++i) paths.push_back(content::kBossPortraitFolder + Boss(i));
    for (const char* part : {"Wheels", "Nitro", "Exhaust", "Engine", "Gearbox", "Turbo", "Body"})
        paths.push_back(std::string(content::kPartIconFolder) + part);
    for (int tier = 1; tier <= 3; ++tier)
        paths.push_back(content::kTierBadgeFolder + std::to_string(tier));
    for (const std::string& path : paths) {
        auto sprite = Resources::Load<Sprite>(path);
        ASSERT_NE(sprite, nullptr) << path;
        EXPECT_GE(sprite->texture()->width(), 96) << path;
    }
    // The avatar's texture is the one its sprite is cut from.
    EXPECT_EQ(Resources::Load<Sprite>(content::kDefaultAvatarPath)->texture(),
              Resources::Load<Texture2D>(content::kDefaultAvatarTexturePath));
    Resources::Clear();
}

TEST(Pictures, BossPortraitsDifferInShapeAndShareTheirChaptersPanel) {
    std::vector<std::shared_ptr<Texture2D>> portraits;
    for (int i = 1; i <= 9; ++i) portraits.push_back(content::DrawBossPortrait(Boss(i)));
    for (int a = 0; a < 9; ++a) {
        const std::vector<bool> ma = Silhouette(*portraits[a]);
        for (int b = a + 1; b < 9; ++b) {
            const std::vector<bool> mb = Silhouette(*portraits[b]);
            int differ = 0;
            for (std::size_t i = 0; i < ma.size(); ++i) differ += ma[i] != mb[i];
            // At least 3 % of the picture: a whole head or shoulder shape, more
            // than an emblem alone.
            EXPECT_GT(differ, static_cast<int>(ma.size() * 3 / 100)) << Boss(a + 1) << Boss(b + 1);
        }
    }
    // The panel's colour near the top corner groups the portraits by chapter.
    auto panel = [&](int i) {
        return portraits[static_cast<std::size_t>(i)]->GetPixel(14, content::kPortraitSize - 20);
    };
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(content::BossChapter(Boss(i + 1)), i / 3);
        EXPECT_TRUE(panel(i) == panel(i / 3 * 3)) << Boss(i + 1);
        if (i >= 3) {
            EXPECT_FALSE(panel(i) == panel(i - 3)) << Boss(i + 1);
        }
    }
    EXPECT_EQ(content::BossChapter("Enemies"), -1);
    EXPECT_EQ(content::BossChapter("Boss0"), -1);
}

// The painter leaps over pixels well inside or outside a shape and skips
// what lies beyond its box; the picture must come out as if every pixel
// had been asked. The same distances as plain functions are the reference.
TEST(Pictures, PaintingLeapsOverNothingAnEveryPixelPassWouldPaint) {
    using content::Raster;
    using content::Shape;
    namespace shape = content::shape;
    const Shape ring = shape::Subtract(shape::Circle({40, 34}, 28), shape::Circle({44, 30}, 12));
    const Shape cases[] = {
        shape::Circle({20.3f, 50.7f}, 17.2f),
        shape::Box({48, 32}, {30, 11}, 9),
        shape::Ellipse({40, 30}, {34, 9}),
        shape::Segment({3, 60}, {77, 4}, 2.6f),
        shape::Polygon({{4, 4}, {76, 12}, {50, 62}, {30, 30}}),
        shape::Arc({40, 8}, 30, 7, 20, 160),
        shape::Arc({40, 32}, 24, 5, 150, 330),
        ring,
        shape::Union(shape::Circle({10, 10}, 8), shape::Box({60, 50}, {14, 8})),
        shape::Intersect(shape::Circle({40, 32}, 30), shape::Box({40, 20}, {40, 12})),
        shape::Grow(shape::Polygon({{20, 10}, {60, 10}, {40, 50}}), 3.5f),
        shape::Grow(ring, -2.0f),
    };
    const engine::Color ink{0.9f, 0.3f, 0.1f, 0.8f};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Shape& fast = cases[i];
        const Shape everyPixel = [&fast](engine::Vector2 p) { return fast(p); };
        ASSERT_EQ(everyPixel.slope(), 0.0f);
        Raster a(80, 64, engine::Color{0.1f, 0.2f, 0.3f, 0.5f}), b = a;
        a.FillVertical(fast, ink, engine::Color::White());
        b.FillVertical(everyPixel, ink, engine::Color::White());
        a.Stroke(fast, 3.0f, ink);
        b.Stroke(everyPixel, 3.0f, ink);
        int differ = 0;
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x) {
                const engine::Color p = a.At(x, y), q = b.At(x, y);
                differ += p.r != q.r || p.g != q.g || p.b != q.b || p.a != q.a;
            }
        }
        EXPECT_EQ(differ, 0) << "shape " << i;
    }
}

}  // namespace
