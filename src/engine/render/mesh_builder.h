#pragma once
// Small meshes built in code: the stand-ins for modelled cars, wheels, road
// and scenery. Every builder centres its mesh on the origin, gives each face
// its own vertices (flat shading on edges, smooth round a cylinder's side),
// winds front faces clockwise and colours every vertex `color`.

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/render/mesh.h"

namespace engine {

class MeshBuilder {
  public:
    static std::shared_ptr<Mesh> Box(std::string name, Vector3 size, Color color = Color::White());
    // A wheel: a cylinder whose axis is X, the axle of a car driving along +Z.
    static std::shared_ptr<Mesh> Cylinder(std::string name, float radius, float width,
                                          int segments = 24, Color color = Color::White());
    // A flat rectangle in the XZ plane facing +Y: `width` along X, `length` along Z.
    static std::shared_ptr<Mesh> Plane(std::string name, float width, float length,
                                       Color color = Color::White());
};

}  // namespace engine
