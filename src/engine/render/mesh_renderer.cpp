/*
 * Links an object's mesh, materials and transform for drawing; the mesh is looked up on the
 * MeshFilter at each call, so a swapped one takes effect at once.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/game_object.h"
#include "engine/render/matrix4x4.h"
#include "engine/render/mesh_filter.h"

namespace engine {

void MeshRenderer::SetMaterial(std::shared_ptr<Material> m) {
    if (materials.empty()) {
        materials.push_back(std::move(m));
    } else {
        // Replaces the first material only; further entries stay.
        materials.front() = std::move(m);
    }
}

const Mesh* MeshRenderer::mesh() const {
    const auto* filter = GetComponent<MeshFilter>();
    return filter ? filter->mesh.get() : nullptr;
}

bool MeshRenderer::WorldBounds(Bounds& out) const {
    const Mesh* m = mesh();
    // Leaves `out` untouched, so check the result before using it.
    if (!m) return false;
    out = TransformBounds(m->bounds(), LocalToWorldMatrix(*transform()));
    return true;
}

}  // namespace engine
