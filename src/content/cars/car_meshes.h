#pragma once
// The meshes of a car model, built from its family's silhouette: one body
// mesh in the paint with dark glass, trim and floor; the lamp clusters
// (separate, so they can glow); the wheels, whose rims alternate light and
// dark spokes so their spin shows; and the brake calipers.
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
    std::shared_ptr<engine::Mesh> wheel;  // axle along X, centred on the hub
    std::shared_ptr<engine::Mesh> brakeBlock;
};

CarMeshes BuildCarMeshes(const std::string& name, const CarSilhouette& body, float wheelRadius,
                         engine::Color paint);

// Gives the root a "Body", "HeadLamps" and "TailLamps" child and the wheel
// and brake-block objects their meshes. Every object gets a material of its
// own; the lamps glow.
void AttachCarMeshes(engine::GameObject& root, const CarMeshes& meshes,
                     const std::array<engine::GameObject*, 4>& wheels,
                     const std::array<engine::GameObject*, 4>& brakeBlocks);

// Height of the body's underside between the wheels' arches: the wheels
// show below it.
float SillHeight(const CarSilhouette& body, float wheelRadius);

}  // namespace content
