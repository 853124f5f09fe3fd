#pragma once
// The 3D pass in OpenGL 3.3 core: per-vertex colour, one directional light,
// up to kMaxLightsPerDraw point or spot lights per object, and fog. The
// light of static lamps on static scenery is worked out once for its
// vertices (scene_batcher.h), so most of a street draws without the lamp
// loop; what moves is lit by every lamp per pixel.
//
// Software OpenGL spends far more on each draw call than on the triangles
// of a small mesh, so small meshes are batched (scene_batcher.h) and drawn
// with one call. Big meshes keep a buffer of their own, uploaded when their
// version changes, and are drawn one call each.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "frontend/gl_api.h"
#include "frontend/gl_program.h"
#include "frontend/scene_batcher.h"
#include "frontend/scene_draw_list.h"

namespace frontend {

class SceneRenderer {
  public:
    // Meshes with more vertices than this get a buffer of their own.
    static constexpr std::size_t kBatchVertexLimit = 1500;

    SceneRenderer() = default;
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    bool Init(std::string* error);
    // Draws into the bound framebuffer of width x height pixels.
    // `afterDepthClear` runs after each clear of the depth buffer, before
    // anything is drawn on it (the UI marks what it covers there).
    void Draw(const SceneDrawList& list, int width, int height,
              const std::function<void()>& afterDepthClear = {});

    std::size_t UploadedMeshCount() const { return meshes_.size(); }
    int DrawCallsLastFrame() const { return drawCalls_; }

  private:
    struct GpuMesh {
        std::weak_ptr<const engine::Mesh> owner;
        std::uint64_t version = 0;
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
        bool used = false;
    };
    const GpuMesh* Prepare(const std::shared_ptr<const engine::Mesh>& mesh);
    // A big static mesh in world space with the static lamps baked in, kept
    // per renderer (two renderers of one mesh stand in different light).
    struct BakedMesh {
        GpuMesh gpu;
        engine::Matrix4x4 model;
        engine::Color color, emissive;
        std::uint64_t bakeKey = 0;
    };
    const GpuMesh* PrepareBaked(const DrawItem& item);
    void Upload(GpuMesh& gpu, const std::vector<SceneVertex>& vertices,
                const std::vector<std::uint32_t>& indices);
    void Release(GpuMesh& gpu);
    struct Uniforms {
        GLint model, normal, viewProjection, cameraPosition;
        GLint tint, emissive, drawLights0, drawLights1, useDrawLights;
        GLint ambient, sunDirection, sunColor;
        GLint reflectSky, reflectGround, reflectLamps;
        GLint lightPosition, lightColor, lightDirection;
        GLint fogColor, fogParams;
    };
    // One program per fog mode, way of working it out and kind of lamps.
    struct Variant {
        GlProgram program;
        Uniforms u{};
        bool built = false, failed = false;
        std::uint64_t passSerial = 0;  // the pass whose uniforms it holds
    };
    // Lamp kinds a program is built for.
    static constexpr int kNoLamps = 0, kPointLamps = 1, kSpotLamps = 2, kVertexLamps = 3,
                         kLampKinds = 4;
    // How an item's lamps are worked out, as DrawRun sorts items by it.
    static constexpr int kUnlit = 0, kAtVertices = 1, kPerPixel = 2;
    static int LampWayOf(const DrawItem& item);
    Variant& VariantFor(int fogMode, bool fogPerPixel, int lamps);
    bool Build(int fogMode, bool fogPerPixel, int lamps, std::string* error);
    // Makes the variant for the frame's fog and the lamps (kUnlit,
    // kAtVertices or kPerPixel), worked out as asked, current with the
    // pass's uniforms; false when it cannot be built (logged).
    bool Use(int lampWay, FogShading fog);
    void DrawPassItems(const std::vector<DrawItem>& items, bool blended);
    // lamps: only the items of that LampWayOf, -1 all; fog: only the items
    // of that FogShading, -1 all.
    void DrawRun(const std::vector<DrawItem>& items, int lamps, int fog);
    void DrawSingle(const DrawItem& item);
    void FlushBatch();
    void SetObjectUniforms(const engine::Matrix4x4& model, engine::Color tint,
                           engine::Color emissive, const std::uint8_t* lights);

    // No fog, then each fog mode per vertex and per pixel.
    std::array<Variant, 7 * kLampKinds> variants_;
    Variant* current_ = nullptr;
    int fogMode_ = 0;
    bool passHasSpots_ = false;
    std::uint64_t passSerial_ = 0;
    const SceneDrawList* list_ = nullptr;
    const CameraPass* pass_ = nullptr;
    std::array<float, kMaxLightsPerCamera * 4> lightPositions_{};
    std::array<float, kMaxLightsPerCamera * 4> lightColors_{};
    std::array<float, kMaxLightsPerCamera * 4> lightDirections_{};
    std::vector<char> fogShading_;  // per item of the run being drawn
    std::unordered_map<const engine::Mesh*, GpuMesh> meshes_;
    std::unordered_map<const engine::MeshRenderer*, BakedMesh> baked_;
    int framesSincePurge_ = 0;
    int drawCalls_ = 0;

    // The buffers of the n-th batch a frame draws. A scene that stands
    // still draws the same batches frame after frame; those keep what they
    // hold on the GPU and are neither gathered nor uploaded again.
    struct BatchSlot {
        GpuMesh gpu;                        // the batch's buffers; no mesh owns them
        std::vector<std::uint64_t> stamps;  // SceneBatcher::Keep's, in order
    };
    std::vector<BatchSlot> slots_;
    std::size_t nextSlot_ = 0;
    std::vector<const DrawItem*> pending_;  // the batch being gathered
    std::vector<std::uint64_t> pendingStamps_;
    SceneBatcher batch_;
};

}  // namespace frontend
