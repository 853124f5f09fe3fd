#pragma once
// Draws the mesh of the object's MeshFilter with its materials: material i
// shades the whole mesh when there is one, the renderer uses the first one
// otherwise (meshes have a single index list). Disabled renderers and
// inactive objects are not drawn.

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/bounds.h"
#include "engine/render/material.h"

namespace engine {

class Mesh;

class MeshRenderer final : public Component {
  public:
    MeshRenderer() = default;
    explicit MeshRenderer(std::shared_ptr<Material> m) { materials.push_back(std::move(m)); }

    std::vector<std::shared_ptr<Material>> materials;
    // Scenery that never moves: the light of static lamps may be worked out
    // once for its vertices instead of for every pixel of every frame.
    bool isStatic = false;

    // The first material, or empty.
    std::shared_ptr<Material> material() const {
        return materials.empty() ? nullptr : materials.front();
    }
    void SetMaterial(std::shared_ptr<Material> m);

    // The mesh of the object's MeshFilter, or null.
    const Mesh* mesh() const;
    // The mesh's bounds in world space; false without a mesh.
    bool WorldBounds(Bounds& out) const;

    const char* TypeName() const override { return "MeshRenderer"; }
};

}  // namespace engine
