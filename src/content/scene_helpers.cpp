/*
 * Supplies the objects scene builders have in common, composing each from engine components.
 * AddMesh dresses an object the caller already owns, while AddMainCamera and AddSun create their
 * own.
 */
#include "content/scene_helpers.h"

#include "engine/audio/audio_listener.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"

namespace content {

void AddMesh(engine::GameObject* o, std::shared_ptr<engine::Mesh> mesh, engine::Color color,
             engine::Color emissive) {
    o->AddComponent<engine::MeshFilter>()->mesh = std::move(mesh);
    // A new material per call, named after the object, so recolouring one object leaves another
    // alone even when both share a mesh.
    o->AddComponent<engine::MeshRenderer>(
        std::make_shared<engine::Material>(o->Name(), color, emissive));
}

engine::Camera* AddMainCamera(engine::Vector3 position, engine::Vector3 lookAt) {
    engine::GameObject* o = engine::GameObject::Create("Main Camera");
    o->tag = engine::Camera::kMainCameraTag;
    // Position before LookAt: the aim is worked out from where the object stands.
    o->transform()->SetPosition(position);
    o->transform()->LookAt(lookAt);
    auto* camera = o->AddComponent<engine::Camera>();
    // Anything farther than 600 units from the camera is not drawn.
    camera->farClipPlane = 600.0f;
    // The ears go with the eyes: without a listener nothing in the scene is heard.
    o->AddComponent<engine::AudioListener>();
    return camera;
}

void AddSun(engine::Vector3 eulerDegrees, engine::Color color, float intensity) {
    engine::GameObject* sun = engine::GameObject::Create("Directional Light");
    // Only the rotation matters to a directional light, so no position is set.
    sun->transform()->SetEulerAngles(eulerDegrees);
    auto* light = sun->AddComponent<engine::Light>();
    light->color = color;
    light->intensity = intensity;
}

}  // namespace content
