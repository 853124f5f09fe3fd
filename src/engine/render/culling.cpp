/*
 * Runs a series of tests that can each hide a box: layer range, culling mask, frustum planes, then
 * the layer's distance limit. MakeCullingView copies what they need out of the camera, so a view
 * goes stale once the camera moves. The renderer overload adds its own early exits, then passes
 * world bounds and layer to the box overload.
 */
#include "engine/render/culling.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"

namespace engine {
namespace {

// Signed distance of the box's farthest point on the plane's inner side;
// negative means the whole box is outside. Plane: a*x + b*y + c*z + d >= 0 inside.
bool BoxOutsidePlane(const Bounds& box, float a, float b, float c, float d) {
    const float centre = a * box.center.x + b * box.center.y + c * box.center.z + d;
    const float reach =
        std::fabs(a) * box.extents.x + std::fabs(b) * box.extents.y + std::fabs(c) * box.extents.z;
    // The planes are not normalised, so this distance is scaled by the normal's length and only
    // its sign matters. Zero, a box just touching the plane, counts as inside.
    return centre + reach < 0.0f;
}

bool InsideFrustum(const Matrix4x4& m, const Bounds& box) {
    // Clip-space planes of OpenGL projections, read off the combined matrix:
    // row 3 plus or minus rows 0, 1 and 2.
    for (int row = 0; row < 3; ++row) {
        for (float sign : {1.0f, -1.0f}) {
            if (BoxOutsidePlane(box, m(3, 0) + sign * m(row, 0), m(3, 1) + sign * m(row, 1),
                                m(3, 2) + sign * m(row, 2), m(3, 3) + sign * m(row, 3))) {
                return false;
            }
        }
    }
    // A box near a frustum corner can pass all six planes and still be off screen, so the test
    // errs towards drawing.
    return true;
}

}  // namespace

CullingView MakeCullingView(const Camera& camera, float aspect) {
    CullingView v;
    v.position = camera.transform()->Position();
    v.forward = camera.transform()->Forward();
    v.viewProjection = camera.ProjectionMatrix(aspect) * camera.worldToCameraMatrix();
    v.layerCullDistances = camera.layerCullDistances;
    v.spherical = camera.layerCullSpherical;
    v.cullingMask = camera.cullingMask;
    return v;
}

CullingView MakeCullingView(const Camera& camera) {
    return MakeCullingView(camera, camera.aspect());
}

bool IsVisible(const CullingView& view, const Bounds& box, int layer) {
    // Comes first because the layer serves below as a shift count and an array index.
    if (layer < 0 || layer >= Layers::kCount) return false;
    if ((view.cullingMask & (1 << layer)) == 0) return false;
    if (!InsideFrustum(view.viewProjection, box)) return false;
    const float limit = view.layerCullDistances[static_cast<std::size_t>(layer)];
    if (limit <= 0.0f) return true;
    if (view.spherical) return Vector3::Distance(view.position, box.center) <= limit;
    const Vector3 f = view.forward;
    const float centreDepth = Vector3::Dot(box.center - view.position, f);
    const float reach = std::fabs(f.x) * box.extents.x + std::fabs(f.y) * box.extents.y +
                        std::fabs(f.z) * box.extents.z;
    // With limit 100, centre depth 105 and reach 10, the nearest depth 95 passes, while the
    // spherical test refuses a centre 105 away.
    return centreDepth - reach <= limit;
}

bool IsVisible(const CullingView& view, const MeshRenderer& renderer) {
    if (!renderer.IsActiveAndEnabled()) return false;
    const Mesh* mesh = renderer.mesh();
    if (!mesh || mesh->triangles().empty()) return false;
    Bounds box;
    // The result can be ignored: WorldBounds fails only without a mesh, which was ruled out above.
    renderer.WorldBounds(box);
    return IsVisible(view, box, renderer.gameObject()->layer());
}

}  // namespace engine
