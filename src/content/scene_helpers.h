#pragma once
// Pieces every scene builder uses: a mesh with its material, the main
// camera, the sun.

#include <memory>

#include "engine/core/math.h"

namespace engine {
class Camera;
class GameObject;
class Mesh;
}  // namespace engine

namespace content {

void AddMesh(engine::GameObject* o, std::shared_ptr<engine::Mesh> mesh, engine::Color color,
             engine::Color emissive = engine::Color::Black());
// The scene's main camera, which also carries its audio listener.
engine::Camera* AddMainCamera(engine::Vector3 position, engine::Vector3 lookAt);
void AddSun(engine::Vector3 eulerDegrees, engine::Color color, float intensity);

}  // namespace content
