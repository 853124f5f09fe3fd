/*
 * Tests the step that turns a world's cameras, meshes and lights into a SceneDrawList, and the two
 * helpers that pick a cheaper shading path for an object. The scene tests share a fixture: they
 * place objects, call BuildSceneDrawList with an aspect ratio, then read back the per-camera
 * passes, whose draw items refer to lamps by index into the pass's own light array. Render
 * settings and screen size are static state, so the fixture resets them around the test body. The
 * fog and lamp shading tests need no world; they run tables of sizes placed just on either side of
 * a limit.
 */
#include "frontend/scene_draw_list.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"

namespace {

using namespace engine;
using frontend::BuildSceneDrawList;
using frontend::CameraPass;
using frontend::DrawItem;
using frontend::SceneDrawList;

// GoogleTest constructs a new fixture object for each test, so each scene is built from a world of
// its own. The static settings don't live in that world and need the explicit resets below.
class SceneDrawListTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RenderSettings::Reset();
        // An 800x600 screen has an aspect of 4:3. The matrix test passes 2.0 instead, so using the
        // screen's aspect by mistake would show up there.
        Screen::SetSize(800, 600);
    }
    // Runs after a failed ASSERT too, so a skybox colour or lamp reflection set by one test can't
    // leak into the next.
    void TearDown() override {
        RenderSettings::Reset();
        Screen::Reset();
    }

    // The position is set before LookAt because the viewing direction runs from the object's
    // current position to the target point. The target is a point in the world, not a direction.
    Camera* MakeCamera(const std::string& name, Vector3 position, Vector3 lookAt) {
        GameObject* o = GameObject::Create(name);
        o->transform()->SetPosition(position);
        o->transform()->LookAt(lookAt);
        return o->AddComponent<Camera>();
    }
    // Makes a unit box whose object, mesh and material share one name, so expected lists can be
    // written as names. The colour's alpha matters: 1 puts the box among the opaque items, 0.5
    // among the transparent ones.
    MeshRenderer* MakeBox(const std::string& name, Vector3 position, Color color = Color::White(),
                          int layer = Layers::kDefault) {
        GameObject* o = GameObject::Create(name);
        o->SetLayer(layer);
        o->transform()->SetPosition(position);
        o->AddComponent<MeshFilter>(MeshBuilder::Box(name, {1, 1, 1}));
        return o->AddComponent<MeshRenderer>(std::make_shared<Material>(name, color));
    }
    // Keeps the order of the items, so comparing the result checks the sorting as well as which
    // objects survived culling.
    static std::vector<std::string> Names(const std::vector<DrawItem>& items) {
        std::vector<std::string> names;
        for (const DrawItem& item : items) names.push_back(item.renderer->Name());
        return names;
    }

    // GameObject::Create is not handed a world, yet the lists are built from this one, so the
    // tests rely on created objects landing in it.
    World world_;
};

// Pins down the camera conventions by projecting known world points: +X is right, +Y is up, and
// depth runs from -1 at the near plane to 1 at the far plane.
TEST_F(SceneDrawListTest, PassMatricesPutPointsWhereTheCameraSeesThem) {
    Camera* camera = MakeCamera("Camera", {3, 2, -10}, {3, 2, 0});
    camera->fieldOfView = 50.0f;
    camera->nearClipPlane = 0.5f;
    camera->farClipPlane = 200.0f;
    SceneDrawList list;
    // The drawable's aspect, not the screen's: a window resized this frame.
    const float aspect = 2.0f;
    BuildSceneDrawList(world_, aspect, list);
    ASSERT_EQ(list.cameras.size(), 1u);
    // The view matrix stands on the right because it applies first: world to camera space, then
    // camera to clip space.
    const Matrix4x4 vp = list.cameras[0].projection * list.cameras[0].view;

    // The field of view is vertical, so half of 50 degrees reaches the top edge. The points at z =
    // 10 are 20 units from the camera, which puts that edge about 20 * 0.466 = 9.33 above the axis
    // and the right edge twice as far out.
    const float halfHeight = std::tan(25.0f * kDeg2Rad);
    // A NAN depth means that depth is not checked for that point. The two depth points follow from
    // the clip planes: -10 + 0.5 = -9.5 and -10 + 200 = 190.
    struct Case {
        Vector3 world;
        Vector3 ndc;
    } cases[] = {
        {{3, 2, 10}, {0, 0, NAN}},                             // straight ahead: centre
        {{3, 2 + 20 * halfHeight, 10}, {0, 1, NAN}},           // top edge of the view
        {{3 + 20 * halfHeight * aspect, 2, 10}, {1, 0, NAN}},  // right edge (+X is right)
        {{3, 2, -9.5f}, {0, 0, -1}},                           // on the near plane
        {{3, 2, 190}, {0, 0, 1}},                              // on the far plane
    };
    for (const Case& c : cases) {
        // The expected values are normalised coordinates, so MultiplyPoint has to include the
        // division by w.
        const Vector3 ndc = vp.MultiplyPoint(c.world);
        EXPECT_NEAR(ndc.x, c.ndc.x, 1e-4f);
        EXPECT_NEAR(ndc.y, c.ndc.y, 1e-4f);
        // NAN compares unequal to everything, itself included, so the marker must be tested with
        // isnan.
        if (!std::isnan(c.ndc.z)) {
            EXPECT_NEAR(ndc.z, c.ndc.z, 1e-4f);
        }
    }
}

TEST_F(SceneDrawListTest, CullsThroughTheRenderModulePerCamera) {
    Camera* camera = MakeCamera("Camera", {0, 0, 0}, {0, 0, 1});
    // The limit belongs to the car layer of this camera: NearCar at 25 is within 30 and stays,
    // FarCar at 40 goes. The rear camera sets no limit and still draws NearCar from 35 away.
    camera->layerCullDistances[Layers::kCar] = 30.0f;
    camera->layerCullSpherical = true;
    MakeBox("Ahead", {0, 0, 10});
    MakeBox("Behind", {0, 0, -10});
    MakeBox("NearCar", {0, 0, 25}, Color::White(), Layers::kCar);
    MakeBox("FarCar", {0, 0, 40}, Color::White(), Layers::kCar);
    // Two separate switches are covered here: a disabled renderer on an active object, and an
    // enabled renderer on an inactive object. Both boxes stand in plain view, so nothing else
    // would cull them.
    MakeBox("Disabled", {0, 0, 12})->SetEnabled(false);
    MakeBox("Inactive", {0, 0, 14})->gameObject()->SetActive(false);
    // A renderer without a MeshFilter has nothing to draw and must be skipped without disturbing
    // the rest of the list.
    GameObject* empty = GameObject::Create("NoMesh");
    empty->AddComponent<MeshRenderer>();

    // A second camera sees only the car layer, from behind.
    Camera* rear = MakeCamera("Rear", {0, 0, 60}, {0, 0, 0});
    // Without this mask the rear camera, looking back towards the origin, would also list Ahead.
    rear->cullingMask = Layers::Mask(Layers::kCar);
    rear->depth = -1.0f;

    SceneDrawList list;
    BuildSceneDrawList(world_, 4.0f / 3.0f, list);
    ASSERT_EQ(list.cameras.size(), 2u);
    EXPECT_EQ(list.cameras[0].camera, rear);  // lower depth draws first
    // Opaque items run from near to far as seen by the pass's own camera. From z = 60 FarCar is 20
    // away and NearCar 35, the reverse of their order from the origin.
    EXPECT_EQ(Names(list.cameras[0].opaque), (std::vector<std::string>{"FarCar", "NearCar"}));
    EXPECT_EQ(Names(list.cameras[1].opaque), (std::vector<std::string>{"Ahead", "NearCar"}));
}

TEST_F(SceneDrawListTest, ClearsWithTheSkyOrTheBackgroundAndSortsBlendedSurfaces) {
    RenderSettings::skyboxColor = Color(0.1f, 0.2f, 0.3f);
    // Its clear flags are left at their default, which is expected to give the skybox colour.
    // Solid sees the same scene, so the clear colours differ through the flags alone.
    Camera* sky = MakeCamera("Sky", {0, 0, 0}, {0, 0, 1});
    Camera* solid = MakeCamera("Solid", {0, 0, 0}, {0, 0, 1});
    solid->clearFlags = CameraClearFlags::SolidColor;
    solid->backgroundColor = Color(1, 0, 0);
    // Places Solid after Sky, which makes the indices used below predictable.
    solid->depth = 1;
    MakeBox("NearGlass", {0, 0, 5}, Color(1, 1, 1, 0.5f));
    MakeBox("FarGlass", {0, 0, 20}, Color(1, 1, 1, 0.5f));
    MakeBox("NearWall", {1, 0, 8});
    MakeBox("FarWall", {1, 0, 30});

    SceneDrawList list;
    BuildSceneDrawList(world_, 4.0f / 3.0f, list);
    ASSERT_EQ(list.cameras.size(), 2u);
    EXPECT_EQ(list.cameras[0].camera, sky);
    EXPECT_EQ(list.cameras[0].clearColor, RenderSettings::skyboxColor);
    EXPECT_EQ(list.cameras[1].clearColor, Color(1, 0, 0));
    EXPECT_EQ(Names(list.cameras[0].opaque), (std::vector<std::string>{"NearWall", "FarWall"}));
    // Blended surfaces run from far to near, opposite to the opaque ones, because blending needs
    // what lies behind to be painted already.
    EXPECT_EQ(Names(list.cameras[0].transparent),
              (std::vector<std::string>{"FarGlass", "NearGlass"}));
}

TEST_F(SceneDrawListTest, TakesTheStrongestSunAndTheLampsThatReachEachObject) {
    MakeCamera("Camera", {0, 1, 0}, {0, 1, 1});
    // The 90 degree turn about X is what makes the sun's direction come out as y = -1. It also
    // aims the spot lamp down at the box 3 units below it.
    auto addLight = [](const std::string& name, LightType type, Vector3 position, float intensity,
                       float range = 10.0f) {
        GameObject* o = GameObject::Create(name);
        o->transform()->SetPosition(position);
        o->transform()->SetEulerAngles({90, 0, 0});  // pointing down
        auto* light = o->AddComponent<Light>();
        light->type = type;
        light->intensity = intensity;
        light->range = range;
        light->color = Color(1, 0.5f, 0.25f);
        return light;
    };
    addLight("Moon", LightType::Directional, {}, 0.3f);
    addLight("Sun", LightType::Directional, {}, 1.2f);
    // The strongest of the three but disabled, so choosing by intensity alone would give a red of
    // 5.0 instead of 1.2.
    addLight("Off", LightType::Directional, {}, 5.0f)->SetEnabled(false);
    MeshRenderer* near = MakeBox("NearBox", {0, 0, 10});
    MeshRenderer* far = MakeBox("FarBox", {0, 0, 100});
    // With a range of 5, each lamp reaches the box 3 units below it but not the other box, 90
    // units away along Z.
    addLight("LampNear", LightType::Point, {0, 3, 10}, 2.0f, 5.0f);
    addLight("LampFar", LightType::Spot, {0, 3, 100}, 2.0f, 5.0f);

    SceneDrawList list;
    BuildSceneDrawList(world_, 1.0f, list);
    ASSERT_TRUE(list.hasSun);
    EXPECT_NEAR(list.sunColor.r, 1.2f, 1e-5f);  // colour times intensity
    EXPECT_NEAR(list.sunDirection.y, -1.0f, 1e-4f);
    const CameraPass& pass = list.cameras.at(0);
    // Two, not four: directional lights feed the sun and don't enter the pass's lamp array.
    ASSERT_EQ(pass.lights.size(), 2u);
    // Resolves an item's lamp indices to positions, so the checks don't depend on where a lamp
    // sits in the array. An object that was not drawn gives the odd position {-1, -1, -1}, which
    // keeps it distinct from one drawn with no lamps, an empty list.
    auto litBy = [&](const MeshRenderer* r) {
        for (const DrawItem& item : pass.opaque) {
            if (item.renderer != r) continue;
            std::vector<Vector3> positions;
            for (int i = 0; i < item.lightCount; ++i)
                positions.push_back(pass.lights[item.lights[i]].position);
            return positions;
        }
        return std::vector<Vector3>{{-1, -1, -1}};
    };
    EXPECT_EQ(litBy(near), (std::vector<Vector3>{{0, 3, 10}}));
    EXPECT_EQ(litBy(far), (std::vector<Vector3>{{0, 3, 100}}));
    // A cosine of -1 would mean a half angle of 180 degrees, which is no cone at all.
    EXPECT_GT(pass.lights[1].spotCosHalfAngle, -1.0f);  // the spot keeps its cone

    // A mesh without normals is drawn unlit (a lamp's glow, a car's shadow,
    // a lit window): no lamp is worked out for it, however near.
    MeshRenderer* glow = MakeBox("Glow", {0, 0, 10});
    glow->GetComponent<MeshFilter>()->mesh->SetNormals({});
    // Nor for a black material, all of whose colour is emitted (a flame):
    // a lamp's light times no lit colour is nothing.
    MeshRenderer* flame = MakeBox("Flame", {0, 0, 10}, Color(0, 0, 0, 1));
    flame->material()->emissiveColor = Color(1, 0.5f, 0.1f, 1);
    RenderSettings::reflectionLamps = {0.9f, 0.6f, 0.3f, 1.0f};
    SceneDrawList again;
    BuildSceneDrawList(world_, 1.0f, again);
    // NearBox, Glow and Flame share the position {0, 0, 10}, so LampNear is equally close to all
    // three. A count of 0 beside NearBox's 1 therefore comes from the missing normals or the black
    // material, not from distance.
    for (const DrawItem& item : again.cameras.at(0).opaque) {
        if (item.renderer == near) {
            EXPECT_EQ(item.lightCount, 1);
        }
        if (item.renderer == glow || item.renderer == flame) {
            EXPECT_EQ(item.lightCount, 0) << item.renderer->Name();
        }
    }
    EXPECT_EQ(again.reflectionLamps, Color(0.9f, 0.6f, 0.3f, 1.0f));
}

// Static lamps on static scenery are baked: the scenery's per-pixel lamps
// are only the moving ones, while a car (not static) keeps every lamp; a
// static lamp that moves changes the key, so the baked light is made again.
TEST_F(SceneDrawListTest, StaticSceneryLeavesStaticLampsToTheBake) {
    MakeCamera("Camera", {0, 1, 0}, {0, 1, 1});
    MeshRenderer* wall = MakeBox("Wall", {0, 0, 10});
    wall->isStatic = true;
    MeshRenderer* car = MakeBox("Car", {0, 0, 11});
    auto addLamp = [](const std::string& name, Vector3 position, bool isStatic) {
        GameObject* o = GameObject::Create(name);
        o->transform()->SetPosition(position);
        auto* light = o->AddComponent<Light>();
        light->type = LightType::Point;
        light->isStatic = isStatic;
        return light;
    };
    Light* street = addLamp("StreetLamp", {0, 3, 10}, true);
    addLamp("Headlight", {1, 1, 10}, false);

    SceneDrawList list;
    BuildSceneDrawList(world_, 1.0f, list);
    // The bake's input holds the street lamp alone, while the pass below still lists both lamps
    // because the car needs them.
    ASSERT_EQ(list.staticLights.size(), 1u);
    EXPECT_EQ(list.staticLights[0].position, Vector3(0, 3, 10));
    const CameraPass& pass = list.cameras.at(0);
    ASSERT_EQ(pass.lights.size(), 2u);
    // Returns a reference into the list, so it must not be kept or used after the list is rebuilt
    // further down. The fallback to the first item reports a failure but still needs a list that
    // isn't empty.
    auto item = [&](const MeshRenderer* r) -> const DrawItem& {
        for (const DrawItem& i : pass.opaque) {
            if (i.renderer == r) return i;
        }
        ADD_FAILURE() << "not drawn";
        return pass.opaque.front();
    };
    EXPECT_TRUE(item(wall).baked);
    ASSERT_EQ(item(wall).lightCount, 1);
    // One lamp on the wall is not enough of a check: it has to be the headlight, since the street
    // lamp would otherwise be counted twice, baked and per pixel.
    EXPECT_FALSE(pass.lights[item(wall).lights[0]].isStatic);
    EXPECT_FALSE(item(car).baked);
    EXPECT_EQ(item(car).lightCount, 2);

    // Copied out because the builds below write into the same list. Rebuilding an unchanged scene
    // must keep the key, or the bake would be repeated for nothing.
    const std::uint64_t key = list.staticLightsKey;
    BuildSceneDrawList(world_, 1.0f, list);
    EXPECT_EQ(list.staticLightsKey, key) << "nothing changed";
    street->transform()->SetPosition({0, 3, 11});
    BuildSceneDrawList(world_, 1.0f, list);
    EXPECT_NE(list.staticLightsKey, key);
    street->intensity = 2.0f;
    // Still the key from the last build: changing the intensity touches the light, not the list.
    // It is compared with the next build's key to show that brightness counts as well as position.
    const std::uint64_t moved = list.staticLightsKey;
    BuildSceneDrawList(world_, 1.0f, list);
    EXPECT_NE(list.staticLightsKey, moved);
}

TEST_F(SceneDrawListTest, KeepsTheLampsNearestTheCameraWithStableIndices) {
    Camera* camera = MakeCamera("Camera", {0, 1, -5}, {0, 1, 0});
    // The road is 400 long and centred at z = 200, so its far end lies 405 from the camera.
    camera->farClipPlane = 500;
    GameObject* road = GameObject::Create("Road");
    road->AddComponent<MeshFilter>(MeshBuilder::Plane("Road", 10, 400));
    road->transform()->SetPosition({0, 0, 200});
    // No material is given, yet the road is expected in the opaque list and lit by lamps.
    road->AddComponent<MeshRenderer>();
    // Twelve lamps along the road, each reaching it: more than one object takes.
    for (int i = 0; i < 12; ++i) {
        GameObject* lamp = GameObject::Create("Lamp");
        lamp->transform()->SetPosition({0, 4, 10.0f * i});
        lamp->AddComponent<Light>()->type = LightType::Point;
    }
    SceneDrawList list;
    BuildSceneDrawList(world_, 1.0f, list);
    const DrawItem& item = list.cameras.at(0).opaque.at(0);
    ASSERT_EQ(item.lightCount, frontend::kMaxLightsPerDraw);
    for (int i = 0; i < item.lightCount; ++i) {
        const float z = list.cameras[0].lights[item.lights[i]].position.z;
        // The lamps stand 10 apart starting at z = 0, so the nearest N have z below 10 * N. With N
        // distinct lamps chosen, this bound leaves room for no others.
        EXPECT_LT(z, 10.0f * frontend::kMaxLightsPerDraw) << "a far lamp displaced a near one";
        if (i > 0) {
            // Strictly rising indices rule out duplicates and give one fixed order for a given set
            // of lamps, whatever their distances.
            EXPECT_LT(item.lights[i - 1], item.lights[i]);
        }
    }
    // Adding 0 promotes a narrow index type to int, so a failure prints a number rather than a
    // character.
    EXPECT_EQ(item.lights[frontend::kMaxLightsPerDraw - 1] + 0, 7);

    // Moving a little does not reorder what the road is lit by, so its
    // batched vertices stay valid.
    const auto before = item.lights;
    camera->transform()->SetPosition({0, 1, -3});
    BuildSceneDrawList(world_, 1.0f, list);
    EXPECT_EQ(list.cameras.at(0).opaque.at(0).lights, before);
}

// Per-vertex fog interpolates the fog between a face's corners, so it is
// only for objects where that is exact (nearer than the start, wholly past
// the end) or too small beside the fog's ramp to show; an object as big as
// the ramp, or a fog that thickens within a few metres, keeps it per pixel.
TEST(FogShadingTest, PerVertexFogOnlyWhereItCannotShow) {
    using frontend::FogParameters;
    using frontend::FogShading;
    auto linear = [](float start, float end) {
        FogParameters fog;
        fog.enabled = true;
        fog.mode = FogMode::Linear;
        fog.start = start, fog.end = end;
        return fog;
    };
    // Start and end keep their defaults, since density is what sets the scale here: 1 / density
    // takes the place of the linear ramp, 100 units for 0.01.
    auto exponential = [](FogMode mode, float density) {
        FogParameters fog;
        fog.enabled = true;
        fog.mode = mode;
        fog.density = density;
        return fog;
    };
    // Keeps the city's distances so that the enabled flag alone decides. With the fog on, an
    // object of size 500 centred at 400 would straddle the end and need per-pixel fog.
    FogParameters off = linear(30, 240);
    off.enabled = false;
    const FogParameters city = linear(30, 240);  // a ramp of 210 m
    struct Case {
        const char* name;
        FogParameters fog;
        Vector3 centre, size;
        FogShading expected;
    };
    // Sizes are full extents, and the longest side is compared with half the ramp: 105 of 210
    // passes, 106 does not. Past the end, size stops mattering: centred at 400 with a depth of
    // 300, the near face is at 250, beyond 240, but centred at 385 it is at 235. Distance is
    // measured to the corners, not along the view axis: the flat 40 x 40 object at 4.95 has
    // corners about 28.7 away, so it crosses the whole 5 to 6 ramp.
    const std::vector<Case> cases = {
        {"fog off", off, {0, 0, 400}, {500, 500, 500}, FogShading::None},
        {"wholly nearer than the start", city, {0, 0, 20}, {10, 10, 10}, FogShading::None},
        {"farthest corner just past the start",
         city,
         {0, 0, 25},
         {10, 10, 10.2f},
         FogShading::PerVertex},
        {"half the ramp across the start", city, {0, 0, 40}, {105, 20, 20}, FogShading::PerVertex},
        {"larger than half the ramp", city, {0, 0, 100}, {106, 20, 20}, FogShading::PerPixel},
        {"large and wholly past the end",
         city,
         {0, 0, 400},
         {300, 300, 300},
         FogShading::PerVertex},
        {"large, its near side inside the end",
         city,
         {0, 0, 385},
         {300, 20, 300},
         FogShading::PerPixel},
        {"fog that thickens over a metre",
         linear(5, 6),
         {0, 0, 4.95f},
         {40, 40, 0},
         FogShading::PerPixel},
        {"a wall of fog, object in front",
         linear(100, 100),
         {0, 0, 50},
         {10, 10, 10},
         FogShading::None},
        {"a wall of fog, object behind",
         linear(100, 100),
         {0, 0, 150},
         {10, 10, 10},
         FogShading::PerVertex},
        {"a wall of fog through the object",
         linear(100, 100),
         {0, 0, 100},
         {10, 10, 10},
         FogShading::PerPixel},
        {"exponential fog has no clear zone",
         exponential(FogMode::Exponential, 0.01f),
         {0, 0, 2},
         {1, 1, 1},
         FogShading::PerVertex},
        {"exponential, half of 1 / density",
         exponential(FogMode::Exponential, 0.01f),
         {0, 0, 100},
         {50, 1, 1},
         FogShading::PerVertex},
        {"exponential, more",
         exponential(FogMode::Exponential, 0.01f),
         {0, 0, 100},
         {51, 1, 1},
         FogShading::PerPixel},
        {"squared, more",
         exponential(FogMode::ExponentialSquared, 0.01f),
         {0, 0, 100},
         {51, 1, 1},
         FogShading::PerPixel},
        {"no density: no fog anywhere",
         exponential(FogMode::Exponential, 0.0f),
         {0, 0, 100},
         {500, 500, 500},
         FogShading::PerVertex},
    };
    for (const Case& c : cases) {
        // The camera sits at the origin, so a case's centre is also its offset from the viewer.
        EXPECT_EQ(frontend::FogShadingFor(c.fog, {0, 0, 0}, Bounds(c.centre, c.size)), c.expected)
            << c.name;
    }
}

TEST(LampShadingTest, LampsAtTheVerticesOnlyWhereTheLightCannotChangeAcrossTheObject) {
    using frontend::LocalLight;
    LocalLight street;  // a street lamp of the city track
    // A quarter of the range is the longest side allowed, so 24 permits 6.0 but not 6.1. The
    // shorter range of 12 permits 3, which the 4.6 long car exceeds.
    street.range = 24.0f;
    LocalLight near = street;
    near.range = 12.0f;
    LocalLight spot = street;
    spot.spotCosHalfAngle = 0.8f;
    // The order is fixed by the cases, which name lamps by index: 0 is street, 1 is near, 2 is
    // spot.
    const std::vector<LocalLight> lights = {street, near, spot};
    struct Case {
        const char* name;
        Vector3 size;
        std::vector<std::uint8_t> lit;  // indices into `lights`
        float alpha;
        // True asks for lamps at the vertices. An object with no lamps expects false, as there is
        // nothing to work out at its vertices.
        bool expected;
    };
    const std::vector<Case> cases = {
        {"a car under a street lamp", {1.9f, 1.3f, 4.6f}, {0}, 1.0f, true},
        {"as long as a quarter of the range", {1, 1, 6.0f}, {0}, 1.0f, true},
        {"longer than that", {1, 1, 6.1f}, {0}, 1.0f, false},
        {"a nearer lamp of shorter range decides", {1.9f, 1.3f, 4.6f}, {0, 1}, 1.0f, false},
        {"a spot light's cone edge", {0.5f, 0.5f, 0.5f}, {2}, 1.0f, false},
        {"blended", {0.5f, 0.5f, 0.5f}, {0}, 0.5f, false},
        {"no lamp at all", {0.5f, 0.5f, 0.5f}, {}, 1.0f, false},
    };
    for (const Case& c : cases) {
        DrawItem item;
        item.worldBounds = Bounds({0, 0, 0}, c.size);
        item.color.a = c.alpha;
        // Marks all slots as unused before the case's lamps are written from the front, so the
        // slots past lightCount hold no stray index.
        item.lights.fill(frontend::kNoLight);
        for (std::size_t i = 0; i < c.lit.size(); ++i) item.lights[i] = c.lit[i];
        item.lightCount = static_cast<int>(c.lit.size());
        EXPECT_EQ(frontend::LampsAtVerticesFor(item, lights), c.expected) << c.name;
    }
}

}  // namespace
