#pragma once
// The meshes of a car model, built once per model from its family's
// silhouette and the model's own style (car_parts.h builds the pieces):
// the painted body with its glass and trim; the lamp clusters and their
// glow (separate, so they can light up); the wheels, whose spokes show
// their spin; the calipers; and the soft shadow the car stands in.
//
// Local space is the car's: origin at the middle of its footprint on the
// road, +Z forward, +Y up.

#include <array>
#include <memory>
#include <string>

#include "content/cars/car_silhouette.h"
#include "engine/core/math.h"

namespace engine {
class GameObject;
class Mesh;
}  // namespace engine

namespace content {

struct CarMeshes {
    std::shared_ptr<engine::Mesh> body;
    std::shared_ptr<engine::Mesh> headLamps;
    std::shared_ptr<engine::Mesh> tailLamps;
    // Halos in front of the lamps, blended over what is behind them; unlit.
    std::shared_ptr<engine::Mesh> headGlow;
    std::shared_ptr<engine::Mesh> tailGlow;
    std::shared_ptr<engine::Mesh> shadow;
    std::shared_ptr<engine::Mesh> wheel;       // axle along X, centred on the hub
    std::shared_ptr<engine::Mesh> brakeBlock;  // a left wheel's caliper
    std::shared_ptr<engine::Mesh> brakeBlockRight;
};

CarMeshes BuildCarMeshes(const std::string& name, const CarSilhouette& body, float wheelRadius,
                         engine::Color paint, const CarStyle& style = {});

// Gives the root "Body", "HeadLamps", "TailLamps", "HeadGlow", "TailGlow"
// and "Shadow" children and the wheel and brake-block objects (front left,
// front right, rear left, rear right) their meshes. Every object gets a
// material of its own; the lamps glow.
void AttachCarMeshes(engine::GameObject& root, const CarMeshes& meshes,
                     const std::array<engine::GameObject*, 4>& wheels,
                     const std::array<engine::GameObject*, 4>& brakeBlocks);

}  // namespace content
