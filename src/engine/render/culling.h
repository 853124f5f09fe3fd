#pragma once
// Whether a camera draws a renderer. The window asks IsVisible for every
// renderer and skips the ones that answer false; the rules live here so the
// headless tests check what the player would see.
//
// A renderer is drawn when its layer is in the camera's culling mask, its
// world bounds touch the view frustum (near and far plane included), and it
// is within its layer's cull distance:
//   - distance 0 (or less): the far plane is the limit;
//   - spherical: the distance from the camera's position to the bounds centre;
//   - planar: the bounds' nearest depth along the view axis, as a far plane
//     of its own for that layer would clip it.

#include <array>

#include "engine/core/layers.h"
#include "engine/core/math.h"
#include "engine/render/bounds.h"
#include "engine/render/matrix4x4.h"

namespace engine {

class Camera;
class MeshRenderer;

// What a visibility decision needs from a camera, in world space; make it
// once per camera and frame.
struct CullingView {
    Vector3 position;
    Vector3 forward;
    Matrix4x4 viewProjection;
    std::array<float, Layers::kCount> layerCullDistances{};
    bool spherical = false;
    int cullingMask = ~0;
};

CullingView MakeCullingView(const Camera& camera, float aspect);
CullingView MakeCullingView(const Camera& camera);  // the screen's aspect

bool IsVisible(const CullingView& view, const Bounds& worldBounds, int layer);
// The renderer must also be enabled on an active object and have a mesh.
bool IsVisible(const CullingView& view, const MeshRenderer& renderer);

}  // namespace engine
