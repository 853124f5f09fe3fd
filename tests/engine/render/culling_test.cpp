/*
 * Decides visibility from a CullingView made from the camera and either plain bounds or a
 * MeshRenderer. The cases cover the far plane, per-layer distances in both measures, the culling
 * mask, and the state of the renderer and its object. Camera settings are changed before a view is
 * made, whereas renderer changes are checked against a view made earlier.
 */
#include "engine/render/culling.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"

using namespace engine;

namespace {

constexpr int kScenery = 11;

// One row of the table: a cube with edge length size around centre, the camera settings for its
// layer, and the expected answer.
struct CullCase {
    const char* what;
    Vector3 centre;
    float size;
    int layer;
    float layerDistance;  // for the object's layer; others stay 0
    bool spherical;
    bool visible;
};

class CullingTest : public ::testing::Test {
  protected:
    World world;
    // Must stay below world: members are initialised in declaration order, and creating the
    // camera's object needs a world.
    Camera* camera = GameObject::Create("Cam")->AddComponent<Camera>();

    bool Visible(const CullCase& c) {
        // Clears the distances left by the previous case before setting this one, so that rows do
        // not depend on their order.
        camera->layerCullDistances = {};
        camera->layerCullDistances[static_cast<std::size_t>(c.layer)] = c.layerDistance;
        camera->layerCullSpherical = c.spherical;
        return IsVisible(MakeCullingView(*camera, 16.0f / 9.0f),
                         Bounds{c.centre, Vector3::One() * c.size}, c.layer);
    }
};

// The box at 1003 with size 10 has its near face at 998, inside the far plane, so it is drawn
// although its centre is past it. The one at 1010 with size 1 starts at 1009.5 and is dropped.
TEST_F(CullingTest, LayerDistancesFarPlaneAndFrustum) {
    // Camera at the origin looking along +Z, far plane 1000.
    const CullCase cases[] = {
        {"distance 0 means the far plane", {0, 0, 900}, 1, 0, 0, true, true},
        {"beyond the far plane", {0, 0, 1010}, 1, 0, 0, true, false},
        {"box straddling the far plane is drawn", {0, 0, 1003}, 10, 0, 0, false, true},
        {"behind the camera", {0, 0, -20}, 1, 0, 0, true, false},
        {"inside a spherical layer distance", {0, 0, 45}, 1, kScenery, 50, true, true},
        {"past a spherical layer distance", {0, 0, 55}, 1, kScenery, 50, true, false},
        // Off-axis at (30, 0, 40): 50 from the camera, 40 deep along the view.
        {"spherical measures straight-line distance", {30, 0, 40}, 1, kScenery, 45, true, false},
        {"planar measures depth along the view", {30, 0, 40}, 1, kScenery, 45, false, true},
        // Centre 55 away, near face at 45.
        {"spherical uses the bounds centre", {0, 0, 55}, 20, kScenery, 50, true, false},
        {"planar clips at the nearest face", {0, 0, 55}, 20, kScenery, 50, false, true},
        {"a layer distance past the far plane does not extend it",
         {0, 0, 1100},
         1,
         kScenery,
         2000,
         true,
         false},
    };
    for (const CullCase& c : cases) EXPECT_EQ(Visible(c), c.visible) << c.what;
}

TEST_F(CullingTest, FastestPresetHidesLayerElevenBeyondFiftyAndOthersBeyond250) {
    camera->layerCullSpherical = true;
    camera->layerCullDistances.fill(250.0f);
    // Has to follow the fill, which would otherwise overwrite it with 250. The box at 200 then
    // gives opposite answers for the two layers, lying between 50 and 250.
    camera->layerCullDistances[kScenery] = 50.0f;
    const CullingView view = MakeCullingView(*camera);
    const Bounds near{{0, 0, 49}, Vector3::One()}, mid{{0, 0, 200}, Vector3::One()},
        far{{0, 0, 260}, Vector3::One()};
    EXPECT_TRUE(IsVisible(view, near, kScenery));
    EXPECT_FALSE(IsVisible(view, mid, kScenery));
    EXPECT_TRUE(IsVisible(view, mid, Layers::kCar));
    EXPECT_FALSE(IsVisible(view, far, Layers::kCar));
}

TEST_F(CullingTest, RendererNeedsMaskMeshEnabledAndActiveObject) {
    GameObject* box = GameObject::Create("Box");
    box->transform()->SetPosition({0, 0, 10});
    box->SetLayer(Layers::kCar);
    auto* renderer = box->AddComponent<MeshRenderer>();
    // Made once and reused below, so that a changed answer can come only from the renderer or its
    // object, not from the camera.
    const CullingView before = MakeCullingView(*camera);
    EXPECT_FALSE(IsVisible(before, *renderer)) << "no mesh filter yet";

    box->AddComponent<MeshFilter>(MeshBuilder::Box("Box", Vector3::One()));
    EXPECT_TRUE(IsVisible(before, *renderer));

    // Clears just the car layer's bit and leaves the others set. The mask belongs to the camera,
    // so this check makes a new view.
    camera->cullingMask = ~Layers::Mask(Layers::kCar);
    EXPECT_FALSE(IsVisible(MakeCullingView(*camera), *renderer));
    camera->cullingMask = ~0;

    renderer->SetEnabled(false);
    EXPECT_FALSE(IsVisible(before, *renderer));
    // Enabled again before the object is deactivated, so that the inactive object alone accounts
    // for the last refusal.
    renderer->SetEnabled(true);
    box->SetActive(false);
    EXPECT_FALSE(IsVisible(before, *renderer));
}

TEST_F(CullingTest, RendererBoundsFollowTheObjectsTransform) {
    // A 1 x 1 x 40 box turned 90 degrees about Y lies across the view, so its
    // world bounds are 40 wide and only 1 deep.
    GameObject* rail = GameObject::Create("Rail");
    rail->AddComponent<MeshFilter>(MeshBuilder::Box("Rail", {1, 1, 40}));
    auto* renderer = rail->AddComponent<MeshRenderer>();
    rail->transform()->SetPosition({0, 0, 60});
    rail->transform()->SetEulerAngles({0, 90, 0});
    Bounds b;
    // Fills b and reports whether there were bounds to give; the ASSERT stops the test before b is
    // read without them.
    ASSERT_TRUE(renderer->WorldBounds(b));
    EXPECT_NEAR(b.extents.x, 20.0f, 1e-4f);
    EXPECT_NEAR(b.extents.z, 0.5f, 1e-4f);
    // Turned, the rail's near face is at 60 - 0.5 = 59.5, just past the limit of 59. Without the
    // turn it would start at 40, and a depth test would keep it.
    camera->layerCullDistances[0] = 59.0f;
    EXPECT_FALSE(IsVisible(MakeCullingView(*camera), *renderer));
}

}  // namespace
