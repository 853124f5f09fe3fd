// The race scenes: "ZK_City_Night", "ZK_MCP_Night", "ZK_MCP_Night_2" and
// "ZK_DesertTrack".

#include "app/startup_scene_loader.h"
#include "content/scene_helpers.h"
#include "content/scenes.h"
#include "engine/core/game_object.h"
#include "engine/render/light.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/render_settings.h"
#include "race/rigs/test_strip.h"

namespace content {

void BuildTrackScene(bool night) {
    engine::GameObject::Create("StartupSceneLoader")->AddComponent<StartupSceneLoader>();
    engine::RenderSettings::Reset();
    engine::RenderSettings::fog = true;
    if (night) {
        engine::RenderSettings::ambientLight = {0.12f, 0.13f, 0.2f, 1.0f};
        engine::RenderSettings::skyboxColor = {0.02f, 0.03f, 0.07f, 1.0f};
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
    AddMainCamera({2.4f, 2.5f, -8.0f}, {2.4f, 1.0f, 20.0f});

    TestStrip strip = BuildTestStrip();
    engine::Transform* track = strip.root->transform();
    const engine::Color asphalt =
        night ? engine::Color{0.1f, 0.1f, 0.12f} : engine::Color{0.42f, 0.4f, 0.38f};
    engine::GameObject* road = engine::GameObject::Create("Road", track);
    road->transform()->SetLocalPosition({2.4f, 0.0f, 200.0f});
    AddMesh(road, engine::MeshBuilder::Plane("Road", 14, 520), asphalt);
    engine::GameObject* line = engine::GameObject::Create("FinishLine", track);
    line->transform()->SetLocalPosition({2.4f, 0.02f, 402.0f});
    AddMesh(line, engine::MeshBuilder::Plane("FinishLine", 14, 1.5f), engine::Color::White(),
            night ? engine::Color{0.6f, 0.6f, 0.6f} : engine::Color::Black());
    if (!night) return;
    // Street lamps every 40 m on both sides.
    for (int i = 0; i <= 11; ++i) {
        for (float side : {-5.0f, 9.8f}) {
            engine::GameObject* lamp = engine::GameObject::Create("StreetLamp", track);
            lamp->transform()->SetLocalPosition({side, 6.0f, i * 40.0f});
            AddMesh(lamp, engine::MeshBuilder::Box("StreetLamp", {0.6f, 0.2f, 0.6f}),
                    {1, 0.9f, 0.7f}, {1, 0.85f, 0.6f});
            auto* light = lamp->AddComponent<engine::Light>();
            light->type = engine::LightType::Point;
            light->color = {1.0f, 0.8f, 0.55f};
            light->range = 22.0f;
            light->intensity = 1.4f;
        }
    }
}

}  // namespace content
