// The menu scene "ZK_Garage".

#include "app/startup_scene_loader.h"
#include "content/scene_helpers.h"
#include "content/scenes.h"
#include "content/showcase_car.h"
#include "content/ui_builder.h"
#include "engine/core/game_object.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/render_settings.h"

namespace content {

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
    stand->transform()->SetEulerAngles({0, 0, 90});
    // The spot the menu car stands on, its front three-quarters to the camera.
    engine::GameObject* place = engine::GameObject::Create("CarPlace", garage->transform());
    place->transform()->SetPosition({0, 0.1f, 0});
    place->transform()->SetEulerAngles({0, 105, 0});
    place->AddComponent<ShowcaseCar>();

    engine::GameObject* canvas = CreateCanvas("MenuCanvas");
    AddText(CreateRect("Title", canvas->transform(), {0.5f, 0.92f}, {800, 60}), "GARAGE", 44);
}

}  // namespace content
