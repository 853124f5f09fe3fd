/*
 * Builds the geometry for a partly filled image and checks it in three ways. The area shows how
 * much is filled, one covered and one uncovered point show where, and the texture coordinates show
 * that the sprite is cropped. Points are written as fractions of the rectangle and mapped to its
 * coordinates just before use.
 */
#include "engine/ui/image_fill.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace engine;

namespace {

// Tries each triangle in turn and accepts either winding, since the three signs only have to
// agree. A point on an edge counts as covered, so the points in the table keep clear of the fill's
// boundary. Empty geometry covers nothing.
bool Covers(const UiGeometry& g, Vector2 p) {
    // Twice the signed area of a, b, c: positive when c lies to the left of the line from a to b,
    // zero when it is on it.
    auto side = [](Vector2 a, Vector2 b, Vector2 c) {
        return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    };
    for (std::size_t i = 0; i + 2 < g.indices.size(); i += 3) {
        const Vector2 a = g.vertices[g.indices[i]].position,
                      b = g.vertices[g.indices[i + 1]].position,
                      c = g.vertices[g.indices[i + 2]].position;
        const float s1 = side(a, b, p), s2 = side(b, c, p), s3 = side(c, a, p);
        if ((s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0)) return true;
    }
    return false;
}

TEST(ImageFillTest, FilledPartFollowsMethodOriginAmountAndDirection) {
    // A 200 x 100 rectangle: fractions of its area, and points named in 0..1
    // of it that must or must not be covered.
    const Rect rect{-100, -50, 200, 100};
    struct Case {
        const char* what;
        FillMethod method;
        int origin;
        float amount;
        bool clockwise;
        float area;  // fraction of the rectangle
        Vector2 inside, outside;
    };
    // Radial sweeps are measured in the rectangle's 0..1 space, not in true degrees. An eighth
    // therefore reaches the corner and covers a triangle of 100 * 50 / 2 = 2500, which is 0.125 of
    // 20000. A true 45 degrees would cover only 1250. Where the whole rectangle is filled, the
    // outside point is (2, 2), beyond it.
    const Case cases[] = {
        {"horizontal from the left",
         FillMethod::Horizontal,
         0,
         0.3f,
         true,
         0.3f,
         {0.2f, 0.5f},
         {0.4f, 0.5f}},
        {"horizontal from the right",
         FillMethod::Horizontal,
         1,
         0.3f,
         true,
         0.3f,
         {0.8f, 0.5f},
         {0.6f, 0.5f}},
        {"vertical from the bottom",
         FillMethod::Vertical,
         0,
         0.75f,
         true,
         0.75f,
         {0.5f, 0.7f},
         {0.5f, 0.8f}},
        {"vertical from the top",
         FillMethod::Vertical,
         1,
         0.25f,
         true,
         0.25f,
         {0.5f, 0.9f},
         {0.5f, 0.7f}},
        // From the centre, starting straight down: clockwise turns to the left.
        {"radial 360 quarter clockwise",
         FillMethod::Radial360,
         0,
         0.25f,
         true,
         0.25f,
         {0.25f, 0.25f},
         {0.75f, 0.25f}},
        {"radial 360 quarter anticlockwise",
         FillMethod::Radial360,
         0,
         0.25f,
         false,
         0.25f,
         {0.75f, 0.25f},
         {0.25f, 0.25f}},
        {"radial 360 eighth to the corner",
         FillMethod::Radial360,
         0,
         0.125f,
         true,
         0.125f,
         {0.4f, 0.1f},
         {0.1f, 0.4f}},
        {"radial 360 from the top, three quarters",
         FillMethod::Radial360,
         2,
         0.75f,
         true,
         0.75f,
         {0.75f, 0.75f},
         {0.25f, 0.75f}},
        {"radial 360 full",
         FillMethod::Radial360,
         1,
         1.0f,
         true,
         1.0f,
         {0.99f, 0.5f},
         {2.0f, 2.0f}},
        // Pivot in the bottom-left corner: clockwise sweeps down from the left edge.
        {"radial 90 half", FillMethod::Radial90, 0, 0.5f, true, 0.5f, {0.2f, 0.8f}, {0.8f, 0.2f}},
        {"radial 180 half from the bottom",
         FillMethod::Radial180,
         0,
         0.5f,
         true,
         0.5f,
         {0.25f, 0.5f},
         {0.75f, 0.5f}},
        {"nothing at zero", FillMethod::Radial360, 0, 0.0f, true, 0.0f, {2.0f, 2.0f}, {0.5f, 0.5f}},
        {"amount above one fills",
         FillMethod::Horizontal,
         0,
         7.0f,
         true,
         1.0f,
         {0.99f, 0.5f},
         {2.0f, 2.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const UiGeometry g = FillGeometry(rect, c.method, c.origin, c.amount, c.clockwise);
        // Compared in square units, so a tolerance of 1 is 1/20000 of the rectangle. Area alone
        // could not tell a fill from the left from one from the right; the two points below do
        // that.
        EXPECT_NEAR(g.Area(), c.area * rect.width * rect.height, 1.0f);
        // Maps a fraction to the rectangle: (0.2, 0.5) becomes (-100 + 40, -50 + 50) = (-60, 0).
        auto at = [&](Vector2 f) {
            return Vector2{rect.x + f.x * rect.width, rect.y + f.y * rect.height};
        };
        // An empty fill has no inside point to look for.
        if (c.area > 0) {
            EXPECT_TRUE(Covers(g, at(c.inside)));
        }
        EXPECT_FALSE(Covers(g, at(c.outside)));
        // For the 0.3 fill from the left, the cut edge is at x = -40 and must carry u = 60 / 200 =
        // 0.3; a squeezed sprite would have 1 there.
        for (const UiVertex& v : g.vertices) {
            // Texture coordinates follow positions, so the sprite is cut, not squeezed.
            EXPECT_NEAR(v.uv.x, (v.position.x - rect.x) / rect.width, 1e-5f);
            EXPECT_NEAR(v.uv.y, (v.position.y - rect.y) / rect.height, 1e-5f);
        }
    }
    // A NaN fails every ordered comparison, so it can slip through a clamp written with them. The
    // result has to be empty, not vertices at NaN positions.
    EXPECT_TRUE(
        FillGeometry(rect, FillMethod::Radial90, 0, std::numeric_limits<float>::quiet_NaN(), true)
            .vertices.empty());
}

}  // namespace
