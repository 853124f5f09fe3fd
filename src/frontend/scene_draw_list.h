#pragma once
// What the 3D pass draws this frame, worked out from the scene without any
// OpenGL: the cameras in depth order with their matrices and clearing, the
// renderers each camera keeps after culling, and the lights that reach each
// renderer. The GL side (scene_renderer.h) only uploads and draws this, so
// the tests check the decisions the player would see.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/bounds.h"
#include "engine/render/camera.h"
#include "engine/render/matrix4x4.h"
#include "engine/render/render_settings.h"

namespace engine {
class Mesh;
class MeshRenderer;
class World;
}  // namespace engine

namespace frontend {

// More lamps than this touching one object are rare on a drag strip; the
// ones nearest the camera win, as those are the pools of light one sees.
inline constexpr int kMaxLightsPerDraw = 8;
// Point and spot lights one camera considers: the nearest to it.
inline constexpr int kMaxLightsPerCamera = 64;
inline constexpr std::uint8_t kNoLight = 255;

struct LocalLight {
    engine::Vector3 position;
    engine::Vector3 direction;  // spot lights: where the cone points
    engine::Color color;        // colour times intensity
    float range = 10.0f;
    float spotCosHalfAngle = -2.0f;  // below -1: no cone (a point light)
    bool isStatic = false;           // a lamp that never moves
};

struct DrawItem {
    const engine::MeshRenderer* renderer = nullptr;
    std::shared_ptr<const engine::Mesh> mesh;
    engine::Matrix4x4 model;
    engine::Bounds worldBounds;
    engine::Color color = engine::Color::White();
    engine::Color emissive = engine::Color::Black();
    // Indices into CameraPass::lights in ascending order; kNoLight fills the
    // unused ones.
    std::array<std::uint8_t, kMaxLightsPerDraw> lights{};
    int lightCount = 0;
    // Static scenery: the static lamps' light is baked into its vertices
    // (SceneDrawList::staticLights) and `lights` holds only the others.
    bool baked = false;
    // Its lamps are worked out at its vertices (LampsAtVerticesFor).
    bool lampsAtVertices = false;
    float viewDistance = 0.0f;  // from the camera to the bounds centre
};

struct CameraPass {
    const engine::Camera* camera = nullptr;
    engine::Matrix4x4 view;
    engine::Matrix4x4 projection;
    engine::Vector3 position;
    engine::CameraClearFlags clear = engine::CameraClearFlags::Skybox;
    engine::Color clearColor;
    // The nearest kMaxLightsPerCamera lights to the camera, in scene order.
    std::vector<LocalLight> lights;
    std::vector<DrawItem> opaque;       // front to back
    std::vector<DrawItem> transparent;  // back to front, blended
};

struct FogParameters {
    bool enabled = false;
    engine::FogMode mode = engine::FogMode::Linear;
    engine::Color color;
    float start = 0.0f, end = 300.0f, density = 0.01f;
};

// How an object's fog is worked out. Per vertex, interpolated across each
// face, costs a pixel nothing but differs from the fog at the pixel's own
// distance where a face's far corners lie much deeper in the fog than its
// middle; so it is kept for objects where that cannot show: wholly in full
// fog (exact), or no larger on any side than kVertexFogShare of the distance
// over which the fog thickens.
enum class FogShading : std::uint8_t {
    None,  // wholly nearer than where linear fog starts: none at all
    PerVertex,
    PerPixel,
};
inline constexpr float kVertexFogShare = 0.5f;
FogShading FogShadingFor(const FogParameters& fog, engine::Vector3 camera,
                         const engine::Bounds& bounds);

// Whether an opaque object's lamps may be worked out at its vertices rather
// than per pixel: a lamp's light falls off over its whole range, so across
// an object no larger on any side than kVertexLampShare of the shortest
// range that reaches it (a car under street lamps) the vertices' light
// interpolates to what each pixel would work out, and its pixels cost what
// unlit ones do. A spot light's cone has a sharp edge and keeps the object
// per pixel, as does anything drawn blended.
inline constexpr float kVertexLampShare = 0.25f;
bool LampsAtVerticesFor(const DrawItem& item, const std::vector<LocalLight>& lights);

struct SceneDrawList {
    std::vector<CameraPass> cameras;
    bool hasSun = false;
    engine::Vector3 sunDirection{0, -1, 0};  // the way the light travels
    engine::Color sunColor = engine::Color::Black();
    engine::Color ambient;
    // The surroundings shiny surfaces mirror (engine::RenderSettings).
    engine::Color reflectionSky, reflectionGround, reflectionLamps;
    FogParameters fog;
    // Every static point and spot light, whatever the camera; and a key that
    // changes whenever any of them does, so baked light is made again.
    std::vector<LocalLight> staticLights;
    std::uint64_t staticLightsKey = 0;
};

// Every enabled camera on an active object, lowest depth first (creation
// order among equals); `aspect` is the drawable's width over height.
void BuildSceneDrawList(const engine::World& world, float aspect, SceneDrawList& out);

}  // namespace frontend
