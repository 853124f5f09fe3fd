// The menu and the tracks as they stand before their own screens exist: what
// the scene flow needs to run end to end, and enough to look at.

#include "app/startup_scene_loader.h"
#include "content/scenes.h"
#include "content/showcase_car.h"
#include "content/ui_builder.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "race/rigs/test_strip.h"

namespace content {
namespace {

// The material takes the object's own name, so objects are created under their final name before
// they come here. Emissive defaults to black, so a mesh gives off no light of its own unless the
// caller asks for it.
void AddMesh(engine::GameObject* o, std::shared_ptr<engine::Mesh> mesh, engine::Color color,
             engine::Color emissive = engine::Color::Black()) {
    o->AddComponent<engine::MeshFilter>()->mesh = std::move(mesh);
    o->AddComponent<engine::MeshRenderer>(
        std::make_shared<engine::Material>(o->Name(), color, emissive));
}

// The position is set before LookAt, since the direction to a point depends on where the camera
// already stands.
engine::Camera* AddMainCamera(engine::Vector3 position, engine::Vector3 lookAt) {
    engine::GameObject* o = engine::GameObject::Create("Main Camera");
    o->tag = engine::Camera::kMainCameraTag;
    o->transform()->SetPosition(position);
    o->transform()->LookAt(lookAt);
    auto* camera = o->AddComponent<engine::Camera>();
    camera->farClipPlane = 600.0f;
    return camera;
}

void AddSun(engine::Vector3 eulerDegrees, engine::Color color, float intensity) {
    engine::GameObject* sun = engine::GameObject::Create("Directional Light");
    sun->transform()->SetEulerAngles(eulerDegrees);
    auto* light = sun->AddComponent<engine::Light>();
    light->color = color;
    light->intensity = intensity;
}

}  // namespace

// Reset comes before the render settings are assigned: they are static and outlive a scene, so
// values left by a track would otherwise show here. Fog is not set, so the menu takes whatever
// Reset leaves.
void BuildMenuScene() {
    engine::GameObject::Create("StartupSceneLoader")->AddComponent<StartupSceneLoader>();
    engine::RenderSettings::Reset();
    engine::RenderSettings::ambientLight = {0.35f, 0.35f, 0.4f, 1.0f};
    engine::RenderSettings::skyboxColor = {0.08f, 0.09f, 0.12f, 1.0f};
    AddMainCamera({4.5f, 2.2f, -5.5f}, {0, 0.6f, 0});
    AddSun({50, -30, 0}, {1, 0.96f, 0.9f}, 1.0f);

    engine::GameObject* garage = engine::GameObject::Create("Garage");
    AddMesh(engine::GameObject::Create("Floor", garage->transform()),
            engine::MeshBuilder::Plane("Floor", 30, 30), {0.22f, 0.22f, 0.25f});
    engine::GameObject* stand = engine::GameObject::Create("CarStand", garage->transform());
    stand->transform()->SetPosition({0, 0.05f, 0});
    AddMesh(stand, engine::MeshBuilder::Cylinder("CarStand", 3.2f, 0.1f, 48), {0.35f, 0.35f, 0.4f});
    // A quarter turn about z swaps the mesh's x and y axes, which lays a disc built along x flat.
    // Centred at y 0.05 and 0.1 thick, its top is then at 0.1, the height of CarPlace below.
    stand->transform()->SetEulerAngles({0, 0, 90});
    // The spot the menu car stands on, its front three-quarters to the camera.
    engine::GameObject* place = engine::GameObject::Create("CarPlace", garage->transform());
    place->transform()->SetPosition({0, 0.1f, 0});
    place->transform()->SetEulerAngles({0, 105, 0});
    place->AddComponent<ShowcaseCar>();

    engine::GameObject* canvas = CreateCanvas("MenuCanvas");
    AddText(CreateRect("Title", canvas->transform(), {0.5f, 0.92f}, {800, 60}), "GARAGE", 44);
}

// Builds the one test strip in two moods. `night` picks the ambient light, sky, fog, sun and
// asphalt, makes the finish line glow and adds the street lamps; the geometry of road and line is
// the same for both.
void BuildTrackScene(bool night) {
    engine::GameObject::Create("StartupSceneLoader")->AddComponent<StartupSceneLoader>();
    engine::RenderSettings::Reset();
    engine::RenderSettings::fog = true;
    if (night) {
        engine::RenderSettings::ambientLight = {0.12f, 0.13f, 0.2f, 1.0f};
        engine::RenderSettings::skyboxColor = {0.02f, 0.03f, 0.07f, 1.0f};
        // Close to the sky colour, so distant parts of the strip fade into the background instead
        // of standing out against it.
        engine::RenderSettings::fogColor = {0.03f, 0.04f, 0.08f, 1.0f};
        engine::RenderSettings::fogEndDistance = 250.0f;
        AddSun({60, 30, 0}, {0.4f, 0.45f, 0.7f}, 0.25f);
    } else {
        engine::RenderSettings::ambientLight = {0.45f, 0.42f, 0.38f, 1.0f};
        engine::RenderSettings::skyboxColor = {0.55f, 0.7f, 0.9f, 1.0f};
        engine::RenderSettings::fogColor = {0.8f, 0.75f, 0.65f, 1.0f};
        engine::RenderSettings::fogEndDistance = 500.0f;
        AddSun({40, 20, 0}, {1.0f, 0.95f, 0.85f}, 1.1f);
    }
    // Both points share x 2.4, the road's centre line, so the view runs straight along +z and
    // tilts down slightly: 1.5 over a distance of 28.
    AddMainCamera({2.4f, 2.5f, -8.0f}, {2.4f, 1.0f, 20.0f});

    // The strip must exist first, as its root is the parent of everything below. Those pieces are
    // placed in its local space and move along with it.
    TestStrip strip = BuildTestStrip();
    engine::Transform* track = strip.root->transform();
    const engine::Color asphalt =
        night ? engine::Color{0.1f, 0.1f, 0.12f} : engine::Color{0.42f, 0.4f, 0.38f};
    engine::GameObject* road = engine::GameObject::Create("Road", track);
    // Centred at z 200 with a length of 520, the road runs from -60 to 460, so there is surface
    // behind the start and past the finish line at 402. Its 14 of width span x -4.6 to 9.4.
    road->transform()->SetLocalPosition({2.4f, 0.0f, 200.0f});
    AddMesh(road, engine::MeshBuilder::Plane("Road", 14, 520), asphalt);
    engine::GameObject* line = engine::GameObject::Create("FinishLine", track);
    // Raised 0.02 above the road, because two planes at the same height would flicker through each
    // other.
    line->transform()->SetLocalPosition({2.4f, 0.02f, 402.0f});
    AddMesh(line, engine::MeshBuilder::Plane("FinishLine", 14, 1.5f), engine::Color::White(),
            night ? engine::Color{0.6f, 0.6f, 0.6f} : engine::Color::Black());
    if (!night) return;
    // Street lamps every 40 m on both sides.
    for (int i = 0; i <= 11; ++i) {
        // Each side is 0.4 beyond the road's edge: -4.6 - 0.4 = -5.0 and 9.4 + 0.4 = 9.8. Moving
        // or widening the road means changing these too.
        for (float side : {-5.0f, 9.8f}) {
            engine::GameObject* lamp = engine::GameObject::Create("StreetLamp", track);
            lamp->transform()->SetLocalPosition({side, 6.0f, i * 40.0f});
            // The emissive colour only makes the box itself look lit; the point light added below
            // is what brightens the road.
            AddMesh(lamp, engine::MeshBuilder::Box("StreetLamp", {0.6f, 0.2f, 0.6f}),
                    {1, 0.9f, 0.7f}, {1, 0.85f, 0.6f});
            auto* light = lamp->AddComponent<engine::Light>();
            light->type = engine::LightType::Point;
            light->color = {1.0f, 0.8f, 0.55f};
            // At a height of 6 a range of 22 reaches about 21 along the ground, just over half the
            // 40 between lamps, so the pools of light on one side meet.
            light->range = 22.0f;
            light->intensity = 1.4f;
        }
    }
}

// Ties scene names to the functions that build them. BuildTrackScene takes an argument, so each
// track gets a lambda that fixes it; the three night names share one scene and only ZK_DesertTrack
// is built by day.
void RegisterScenes() {
    engine::SceneRegistry::Register(kStartupScene, BuildStartupScene);
    engine::SceneRegistry::Register(kMenuScene, BuildMenuScene);
    engine::SceneRegistry::Register("ZK_City_Night", [] { BuildTrackScene(true); });
    engine::SceneRegistry::Register("ZK_MCP_Night", [] { BuildTrackScene(true); });
    engine::SceneRegistry::Register("ZK_MCP_Night_2", [] { BuildTrackScene(true); });
    engine::SceneRegistry::Register("ZK_DesertTrack", [] { BuildTrackScene(false); });
}

}  // namespace content
