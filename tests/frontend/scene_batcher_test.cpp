#include "frontend/scene_batcher.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/render/mesh.h"

namespace {

using namespace engine;
using frontend::DrawItem;
using frontend::SceneBatcher;
using frontend::SceneVertex;

std::shared_ptr<Mesh> Triangle(bool withNormals, bool withColors) {
    auto mesh = std::make_shared<Mesh>("Triangle");
    std::vector<Vector3> normals;
    std::vector<Color> colors;
    if (withNormals) normals.assign(3, Vector3(1, 1, 0).Normalized());
    if (withColors) colors = {Color(1, 0, 0), Color(0, 1, 0), Color(0.5f, 0.5f, 0.5f, 0.5f)};
    EXPECT_TRUE(mesh->Set({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, normals, colors, {0, 1, 2}));
    return mesh;
}

DrawItem Item(const std::shared_ptr<Mesh>& mesh, Matrix4x4 model, Color color = Color::White()) {
    DrawItem item;
    item.renderer = reinterpret_cast<const MeshRenderer*>(mesh.get());  // identity only
    item.mesh = mesh;
    item.model = model;
    item.color = color;
    item.lights.fill(frontend::kNoLight);
    return item;
}

Vector3 Position(const SceneVertex& v) { return {v.position[0], v.position[1], v.position[2]}; }
Vector3 Normal(const SceneVertex& v) { return {v.normal[0], v.normal[1], v.normal[2]}; }

TEST(SceneBatcherTest, MovesVerticesIntoWorldSpaceAndKeepsNormalsPerpendicular) {
    auto mesh = Triangle(true, false);
    // Squashed along X and turned: a plain model matrix would tilt the normal.
    const Matrix4x4 model = Matrix4x4::TRS({5, 0, 2}, Quaternion::Euler(0, 90, 0), {4, 1, 1});
    DrawItem item = Item(mesh, model);
    std::vector<SceneVertex> out;
    frontend::TransformItem(item, out);
    ASSERT_EQ(out.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const Vector3 expected =
            model.MultiplyPoint3x4(mesh->positions()[static_cast<std::size_t>(i)]);
        EXPECT_NEAR((Position(out[static_cast<std::size_t>(i)]) - expected).Magnitude(), 0.0f,
                    1e-4f);
    }
    // The surface's edge (1,-1,0) in local space must stay perpendicular to the normal.
    const Vector3 edge = model.MultiplyVector({1, -1, 0});
    EXPECT_NEAR(Vector3::Dot(Normal(out[0]), edge), 0.0f, 1e-4f);
    EXPECT_NEAR(Normal(out[0]).Magnitude(), 1.0f, 1e-4f);
}

// The static lamps' light worked out per vertex is the lamp term of the
// scene shader: colour x (1 - d / range)^2 x facing, for lamps that reach the
// item, times the surface's colour, on top of its emissive colour; nothing
// for an item that is not baked.
TEST(SceneBatcherTest, BakesStaticLampsAsTheShaderLightsAVertex) {
    auto floor = std::make_shared<Mesh>("Floor");
    ASSERT_TRUE(floor->Set({{0, 0, 0}, {0, 0, 2}, {2, 0, 0}}, {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}}, {},
                           {0, 1, 2}));
    std::vector<frontend::LocalLight> lamps(3);
    lamps[0].position = {0, 2, 0};  // straight over the first corner
    lamps[0].range = 4.0f;
    lamps[0].color = Color(1, 0.5f, 2.0f);
    lamps[1].position = {0, -2, 0};  // under the floor: faces away
    lamps[1].range = 4.0f;
    lamps[1].color = Color::White();
    lamps[2].position = {0, 50, 0};  // out of reach
    lamps[2].range = 4.0f;
    lamps[2].color = Color::White();

    DrawItem item = Item(floor, Matrix4x4::Identity(), Color(0.8f, 0.8f, 0.4f));
    item.emissive = Color(0.1f, 0, 0);
    item.worldBounds = Bounds({1, 0, 1}, {2, 0, 2});
    item.baked = true;
    std::vector<SceneVertex> out;
    frontend::TransformItem(item, out, &lamps);
    ASSERT_EQ(out.size(), 3u);
    // (1 - 2 / 4)^2 square on: 0.25 of the lamp's colour, times the surface's.
    EXPECT_NEAR(out[0].emissive[0], (0.1f + 0.8f * 0.25f) * 255, 1.0f);
    EXPECT_NEAR(out[0].emissive[1], 0.8f * 0.125f * 255, 1.0f);
    EXPECT_NEAR(out[0].emissive[2], 0.4f * 0.5f * 255, 1.0f);
    // The far corner: distance sqrt(8), slanted by 2 / sqrt(8).
    const float d = std::sqrt(8.0f), far = (1 - d / 4) * (1 - d / 4) * 2 / d;
    EXPECT_NEAR(out[2].emissive[2], 0.4f * 2.0f * far * 255, 1.0f);

    item.baked = false;
    frontend::TransformItem(item, out, &lamps);
    EXPECT_NEAR(out[0].emissive[0], 0.1f * 255, 1.0f) << "moving things are lit per pixel";
    EXPECT_EQ(out[0].emissive[1], 0);
}

TEST(SceneBatcherTest, BakesMaterialColoursAndLeavesMeshesWithoutNormalsUnlit) {
    DrawItem item = Item(Triangle(false, true), Matrix4x4::Identity(), Color(1, 0.5f, 2.0f, 1));
    item.emissive = Color(0.25f, 0, 1.5f);
    item.lights = {3,
                   9,
                   frontend::kNoLight,
                   frontend::kNoLight,
                   frontend::kNoLight,
                   frontend::kNoLight,
                   frontend::kNoLight,
                   frontend::kNoLight};
    std::vector<SceneVertex> out;
    frontend::TransformItem(item, out);
    struct {
        std::uint8_t r, g, b, a;
    } expected[] = {{255, 0, 0, 255}, {0, 128, 0, 255}, {128, 64, 255, 128}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(Normal(out[i]), Vector3(0, 0, 0));
        EXPECT_EQ(out[i].color[0], expected[i].r);
        EXPECT_EQ(out[i].color[1], expected[i].g);
        EXPECT_EQ(out[i].color[2], expected[i].b);  // over-bright colours clamp
        EXPECT_EQ(out[i].color[3], expected[i].a);
        EXPECT_EQ(out[i].emissive[0], 64);
        EXPECT_EQ(out[i].emissive[2], 255);
        EXPECT_EQ(out[i].lights[0], 3);
        EXPECT_EQ(out[i].lights[1], 9);
        EXPECT_EQ(out[i].lights[2], frontend::kNoLight);
    }
}

TEST(SceneBatcherTest, ReusesKeptVerticesOnlyWhileNothingChanged) {
    auto mesh = Triangle(true, false);
    SceneBatcher batcher;
    auto frame = [&](const DrawItem& a, const DrawItem& b) {
        batcher.Clear();
        batcher.Append(a);
        batcher.Append(b);
        return batcher.vertices();
    };
    DrawItem still = Item(mesh, Matrix4x4::Translate({0, 0, 10}));
    auto other = Triangle(true, false);
    DrawItem moving = Item(other, Matrix4x4::Identity());

    frame(still, moving);
    // The second object's indices point past the first one's vertices.
    EXPECT_EQ(batcher.indices(), (std::vector<std::uint32_t>{0, 1, 2, 3, 4, 5}));
    // A batch's stamps tell the renderer whether its uploaded copy still holds.
    const std::uint64_t stillStamp = batcher.Keep(still), movingStamp = batcher.Keep(moving);
    EXPECT_NE(stillStamp, movingStamp);
    EXPECT_EQ(batcher.Keep(still), stillStamp);

    moving.model = Matrix4x4::Translate({7, 0, 0});
    std::vector<SceneVertex> v = frame(still, moving);
    EXPECT_FLOAT_EQ(v[3].position[0], 7.0f);   // the moved object follows
    EXPECT_FLOAT_EQ(v[0].position[2], 10.0f);  // the still one is as before
    EXPECT_EQ(batcher.Keep(still), stillStamp);
    EXPECT_NE(batcher.Keep(moving), movingStamp);

    moving.color = Color(0, 0, 1);
    v = frame(still, moving);
    EXPECT_EQ(v[3].color[0], 0);

    // Editing the mesh in place bumps its version and is picked up.
    other->SetPositions({{0, 0, 0}, {2, 0, 0}, {0, 2, 0}});
    v = frame(still, moving);
    EXPECT_FLOAT_EQ(v[4].position[0], 9.0f);

    batcher.ForgetUnused();
    EXPECT_EQ(batcher.CachedItemCount(), 2u);
    batcher.Clear();
    batcher.Append(still);
    batcher.ForgetUnused();  // the moving object was not drawn since: dropped
    EXPECT_EQ(batcher.CachedItemCount(), 1u);
}

}  // namespace
