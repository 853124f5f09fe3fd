#include "frontend/scene_renderer.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/mesh.h"

namespace frontend {
namespace {

// Both stages are built with FOG_MODE and LAMPS defined ahead of the text.
// Ambient light, the sun, emissive colour and the shine of paint, glass and
// chrome are worked out per vertex: scenery has flat faces, whose vertices
// share one normal, so this is what each pixel would work out itself, and
// the cars' smooth bodies are fine enough that the highlights interpolate
// well, at no cost per pixel. Lamps fall off across a face and stay per
// pixel.
//
// Fog comes two ways (FOG_PER_PIXEL). Per vertex, mixed into the colour
// there as fixed-function pipelines did, a pixel of a fogged face costs what
// a pixel of a clear one does; that is exact where the whole object lies in
// full fog and near enough where the object is small beside the distance
// over which the fog thickens (FogShadingFor in scene_draw_list.h). Fog
// that thickens within an object's own size is worked out per pixel. A
// lamp's light is added per pixel after the fog, so the vertex hands on the
// surface's colour thinned by the fog it stands in.
constexpr const char* kFogFactor = R"(
uniform vec3 uCameraPosition;
uniform vec3 uFogParams;
uniform vec3 uFogColor;
#if FOG_MODE != 0
float FogFactor(vec3 world) {
    float dist = length(world - uCameraPosition);
#if FOG_MODE == 1
    // x: where the fog starts, y: 1 / the distance over which it thickens.
    float f = (dist - uFogParams.x) * uFogParams.y;
#elif FOG_MODE == 2
    float f = 1.0 - exp(-uFogParams.z * dist);
#else
    float k = uFogParams.z * dist;
    float f = 1.0 - exp(-k * k);
#endif
    return clamp(f, 0.0, 1.0);
}
#endif
)";

constexpr const char* kVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aEmissive;
layout(location = 4) in uvec4 aLights0;
layout(location = 5) in uvec4 aLights1;
uniform mat4 uModel;
uniform mat3 uNormal;
uniform mat4 uViewProjection;
uniform vec4 uTint;
uniform vec3 uEmissive;
uniform vec3 uAmbient;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uReflectSky;
uniform vec3 uReflectGround;
uniform vec3 uReflectLamps;
uniform bool uUseDrawLights;
uniform uvec4 uDrawLights0;
uniform uvec4 uDrawLights1;
#if VERTEX_LAMPS
#define MAX_LIGHTS 64
uniform vec4 uLightPosition[MAX_LIGHTS];
uniform vec4 uLightColor[MAX_LIGHTS];
// A point lamp as the pixel shader's LocalLight works it out.
vec3 PointLamp(uint index, vec3 world, vec3 n) {
    vec4 position = uLightPosition[index];
    vec3 toLight = position.xyz - world;
    float distance2 = max(dot(toLight, toLight), 1e-8);
    float inverseDistance = inversesqrt(distance2);
    float fade = max(1.0 - distance2 * inverseDistance * position.w, 0.0);
    return uLightColor[index].rgb * (fade * fade * max(dot(n, toLight * inverseDistance), 0.0));
}
#endif
#if LAMPS || FOG_PER_PIXEL
out vec3 vWorld;
#endif
out vec4 vBase;
#if LAMPS
out vec3 vNormal;
out vec3 vAlbedo;
flat out uvec4 vLights0;
flat out uvec4 vLights1;
flat out int vLightCount;
#endif
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
#if LAMPS || FOG_PER_PIXEL
    vWorld = world.xyz;
#endif
    vec3 normal = uNormal * aNormal;
    vec4 color = aColor * uTint;
    // A mesh without normals is drawn unlit.
    float normalLength2 = dot(normal, normal);
    bool lit = normalLength2 >= 1e-8;
    vec3 n = normal * inversesqrt(max(normalLength2, 1e-12));
    vec3 light = lit ? uAmbient + uSunColor * max(dot(n, -uSunDirection), 0.0) : vec3(1.0);
    // Shiny surfaces (the fourth emissive channel) take light from their
    // surroundings all round, coloured by what faces them, and mirror them
    // in their coat, more so at grazing angles; the sun leaves a highlight.
    // Paint mirrors in its own hue, as a metallic coat does, so an orange
    // car at night stays orange rather than brown.
    float shine = lit ? aEmissive.a : 0.0;
    vec3 view = normalize(world.xyz - uCameraPosition);
    vec3 r = reflect(view, n);
    vec3 around = mix(uReflectGround, uReflectSky, clamp(n.y * 0.5 + 0.5, 0.0, 1.0)) +
                  uReflectLamps * (0.6 - 0.35 * abs(n.y));
    float band = clamp(1.0 - abs(r.y - 0.12) * 5.0, 0.0, 1.0);
    vec3 mirrored = mix(uReflectGround, uReflectSky, smoothstep(-0.1, 0.3, r.y)) +
                    uReflectLamps * (band * band);
    float edge = 1.0 - max(dot(-view, n), 0.0);
    float fresnel = 0.3 + 0.7 * edge * edge * edge;
    vec3 hue = mix(vec3(1.0), color.rgb / max(max(color.r, color.g), max(color.b, 0.02)), 0.6);
    float highlight = 0.6 * pow(max(dot(r, -uSunDirection), 0.0), 48.0);
    vec3 coat = shine * (color.rgb * around + mirrored * fresnel * hue + uSunColor * highlight);
    vec3 shaded = color.rgb * light + coat;
    // A shiny surface's brightest parts roll off instead of clipping, so
    // white paint in the light keeps its shape and a paint its hue.
    float peak = max(max(shaded.r, shaded.g), shaded.b);
    float roll = peak > 0.9 && shine > 0.0 ? (0.9 + (peak - 0.9) * 0.25) / peak : 1.0;
    vBase = vec4(shaded * roll + aEmissive.rgb + uEmissive, color.a);
#if LAMPS
    vNormal = normal;
    vAlbedo = lit ? color.rgb : vec3(0.0);
#endif
#if FOG_MODE != 0 && !FOG_PER_PIXEL
    float fog = FogFactor(world.xyz);
    vBase.rgb = mix(vBase.rgb, uFogColor, fog);
#if LAMPS
    vAlbedo *= 1.0 - fog;
#endif
#endif
#if VERTEX_LAMPS
    // Added after the fog, as the pixel shader adds its lamps.
    uvec4 lights0 = uUseDrawLights ? uDrawLights0 : aLights0;
    uvec4 lights1 = uUseDrawLights ? uDrawLights1 : aLights1;
    vec3 lamps = vec3(0.0);
    for (int i = 0; i < 8; ++i) {
        uint index = i < 4 ? lights0[i] : lights1[i - 4];
        if (index == 255u) break;
        lamps += PointLamp(min(index, uint(MAX_LIGHTS - 1)), world.xyz, n);
    }
    vec3 albedo = lit ? color.rgb : vec3(0.0);
#if FOG_MODE != 0 && !FOG_PER_PIXEL
    albedo *= 1.0 - fog;
#endif
    vBase.rgb += albedo * lamps;
#endif
#if LAMPS
    vLights0 = uUseDrawLights ? uDrawLights0 : aLights0;
    vLights1 = uUseDrawLights ? uDrawLights1 : aLights1;
    // The indices are kept in ascending order with the unused ones (255) last.
    vec4 used0 = vec4(notEqual(vLights0, uvec4(255u)));
    vec4 used1 = vec4(notEqual(vLights1, uvec4(255u)));
    vLightCount = int(dot(used0, vec4(1.0)) + dot(used1, vec4(1.0)));
#endif
    gl_Position = uViewProjection * world;
}
)";

// One program per fog mode, with and without lamps, chosen per draw.
// Software OpenGL runs every branch of a shader for every pixel and only
// masks the results, so a choice made by a uniform still pays for all
// sides: what a draw does not need is left out when the program is built.
// Lamps fade with the square of (1 - distance / range), reaching nothing at
// the range, so a light never pops when an object leaves its sphere.
constexpr const char* kFragmentShader = R"(
#define MAX_LIGHTS 64
in vec4 vBase;
#if LAMPS || FOG_PER_PIXEL
in vec3 vWorld;
#endif
#if LAMPS
in vec3 vNormal;
in vec3 vAlbedo;
flat in uvec4 vLights0;
flat in uvec4 vLights1;
flat in int vLightCount;
#endif
uniform vec4 uLightPosition[MAX_LIGHTS];
uniform vec4 uLightColor[MAX_LIGHTS];
uniform vec4 uLightDirection[MAX_LIGHTS];
out vec4 fragColor;

#if LAMPS
// Each lamp as the pass uploads it: position and 1 / range; colour and the
// cone's 1 / (edge width); the cone's direction and cosine where the edge
// starts (a point light's cone takes every direction in full).
vec3 LocalLight(uint index, vec3 n) {
    vec4 position = uLightPosition[index];
    vec4 color = uLightColor[index];
    vec3 toLight = position.xyz - vWorld;
    float distance2 = max(dot(toLight, toLight), 1e-8);
    float inverseDistance = inversesqrt(distance2);
    vec3 l = toLight * inverseDistance;
    float fade = max(1.0 - distance2 * inverseDistance * position.w, 0.0);
    float strength = fade * fade * max(dot(n, l), 0.0);
#if SPOTS
    vec4 cone = uLightDirection[index];
    float edge = clamp((dot(-l, cone.xyz) - cone.w) * color.w, 0.0, 1.0);
    strength *= edge * edge * (3.0 - 2.0 * edge);
#endif
    return color.rgb * strength;
}
#endif

void main() {
    vec3 rgb = vBase.rgb;
#if LAMPS
    if (vLightCount > 0) {
        vec3 n = vNormal * inversesqrt(max(dot(vNormal, vNormal), 1e-12));
        if (!gl_FrontFacing) n = -n;
        // A loop that tests at its end runs no lamp for nothing: the count
        // is the same for the whole object.
        vec3 lamps = vec3(0.0);
        int i = 0;
        do {
            uint index = i < 4 ? vLights0[i] : vLights1[i - 4];
            lamps += LocalLight(min(index, uint(MAX_LIGHTS - 1)), n);
        } while (++i < vLightCount);
        rgb += vAlbedo * lamps;
    }
#endif
#if FOG_MODE != 0 && FOG_PER_PIXEL
    rgb = mix(rgb, uFogColor, FogFactor(vWorld));
#endif
    fragColor = vec4(rgb, vBase.a);
}
)";

int FogModeCode(const FogParameters& fog) {
    if (!fog.enabled) return 0;
    switch (fog.mode) {
        case engine::FogMode::Linear:
            return 1;
        case engine::FogMode::Exponential:
            return 2;
        case engine::FogMode::ExponentialSquared:
            return 3;
    }
    return 0;
}

// Linear fog that ends where it starts (or before) is a wall.
float LinearFogStart(const FogParameters& fog) { return fog.end > fog.start ? fog.start : fog.end; }
float LinearFogScale(const FogParameters& fog) {
    return fog.end > fog.start ? 1.0f / (fog.end - fog.start) : 1e6f;
}

void SetUpVertexLayout() {
    const auto stride = static_cast<GLsizei>(sizeof(SceneVertex));
    auto at = [](std::size_t offset) { return reinterpret_cast<void*>(offset); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(SceneVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(SceneVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          at(offsetof(SceneVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          at(offsetof(SceneVertex, emissive)));
    glEnableVertexAttribArray(4);
    glVertexAttribIPointer(4, 4, GL_UNSIGNED_BYTE, stride, at(offsetof(SceneVertex, lights)));
    glEnableVertexAttribArray(5);
    glVertexAttribIPointer(5, 4, GL_UNSIGNED_BYTE, stride, at(offsetof(SceneVertex, lights) + 4));
}

// The upper 3x3 of the inverse transpose, column-major.
std::array<float, 9> NormalMatrix(const engine::Matrix4x4& model) {
    engine::Matrix4x4 n = model.Inverse().Transpose();
    return {n(0, 0), n(1, 0), n(2, 0), n(0, 1), n(1, 1), n(2, 1), n(0, 2), n(1, 2), n(2, 2)};
}

}  // namespace

SceneRenderer::~SceneRenderer() {
    for (auto& [mesh, gpu] : meshes_) Release(gpu);
    for (auto& [renderer, baked] : baked_) Release(baked.gpu);
    for (BatchSlot& slot : slots_) Release(slot.gpu);
}

bool SceneRenderer::Init(std::string* error) {
    // The plain programs are built now, so a driver that refuses the shaders
    // says so at start; the fog variants follow when a scene asks for them.
    if (!Build(0, false, kNoLamps, error) || !Build(0, false, kPointLamps, error) ||
        !Build(0, false, kSpotLamps, error)) {
        return false;
    }
    return true;
}

SceneRenderer::Variant& SceneRenderer::VariantFor(int fogMode, bool fogPerPixel, int lamps) {
    const int fogWay = fogMode == 0 ? 0 : fogMode * 2 - (fogPerPixel ? 0 : 1);
    return variants_[static_cast<std::size_t>(fogWay * kLampKinds + lamps)];
}

bool SceneRenderer::Build(int fogMode, bool fogPerPixel, int lamps, std::string* error) {
    Variant& v = VariantFor(fogMode, fogPerPixel, lamps);
    if (v.built) return true;
    if (v.failed) return false;
    const std::string defines =
        "#define FOG_MODE " + std::to_string(fogMode) + "\n#define FOG_PER_PIXEL " +
        (fogMode != 0 && fogPerPixel ? "1" : "0") + "\n#define LAMPS " +
        (lamps == kPointLamps || lamps == kSpotLamps ? "1" : "0") + "\n#define SPOTS " +
        (lamps == kSpotLamps ? "1" : "0") + "\n#define VERTEX_LAMPS " +
        (lamps == kVertexLamps ? "1" : "0") + "\n" + kFogFactor;
    const std::string vertex = defines + kVertexShader;
    const std::string fragment = defines + kFragmentShader;
    if (!v.program.Build(vertex.c_str(), fragment.c_str(), error)) {
        v.failed = true;
        return false;
    }
    GLuint p = v.program.id();
    auto at = [p](const char* name) { return glGetUniformLocation(p, name); };
    Uniforms& u = v.u;
    u.model = at("uModel");
    u.normal = at("uNormal");
    u.viewProjection = at("uViewProjection");
    u.cameraPosition = at("uCameraPosition");
    u.tint = at("uTint");
    u.emissive = at("uEmissive");
    u.drawLights0 = at("uDrawLights0");
    u.drawLights1 = at("uDrawLights1");
    u.useDrawLights = at("uUseDrawLights");
    u.ambient = at("uAmbient");
    u.sunDirection = at("uSunDirection");
    u.sunColor = at("uSunColor");
    u.reflectSky = at("uReflectSky");
    u.reflectGround = at("uReflectGround");
    u.reflectLamps = at("uReflectLamps");
    u.lightPosition = at("uLightPosition");
    u.lightColor = at("uLightColor");
    u.lightDirection = at("uLightDirection");
    u.fogColor = at("uFogColor");
    u.fogParams = at("uFogParams");
    v.built = true;
    return true;
}

bool SceneRenderer::Use(int lampWay, FogShading fog) {
    // Street lamps are point lights: the cone's work only where a spot shines.
    const int lamps = lampWay == kUnlit        ? kNoLamps
                      : lampWay == kAtVertices ? kVertexLamps
                      : passHasSpots_          ? kSpotLamps
                                               : kPointLamps;
    const int fogMode = fog == FogShading::None ? 0 : fogMode_;
    const bool perPixel = fog == FogShading::PerPixel;
    std::string error;
    if (!Build(fogMode, perPixel, lamps, &error)) {
        if (!error.empty()) engine::Log::Error("WINDOW: a scene shader does not build: " + error);
        return false;
    }
    Variant& v = VariantFor(fogMode, perPixel, lamps);
    if (current_ != &v) {
        glUseProgram(v.program.id());
        current_ = &v;
    }
    if (v.passSerial != passSerial_) {
        v.passSerial = passSerial_;
        const Uniforms& u = v.u;
        const SceneDrawList& list = *list_;
        const CameraPass& pass = *pass_;
        glUniform3f(u.ambient, list.ambient.r, list.ambient.g, list.ambient.b);
        glUniform3f(u.sunDirection, list.sunDirection.x, list.sunDirection.y, list.sunDirection.z);
        glUniform3f(u.sunColor, list.sunColor.r, list.sunColor.g, list.sunColor.b);
        glUniform3f(u.reflectSky, list.reflectionSky.r, list.reflectionSky.g, list.reflectionSky.b);
        glUniform3f(u.reflectGround, list.reflectionGround.r, list.reflectionGround.g,
                    list.reflectionGround.b);
        glUniform3f(u.reflectLamps, list.reflectionLamps.r, list.reflectionLamps.g,
                    list.reflectionLamps.b);
        glUniform3f(u.fogColor, list.fog.color.r, list.fog.color.g, list.fog.color.b);
        glUniform3f(u.fogParams, LinearFogStart(list.fog), LinearFogScale(list.fog),
                    list.fog.density);
        const engine::Matrix4x4 viewProjection = pass.projection * pass.view;
        glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, viewProjection.data());
        glUniform3f(u.cameraPosition, pass.position.x, pass.position.y, pass.position.z);
        const auto count = static_cast<GLsizei>(pass.lights.size());
        if (lamps != kNoLamps && count > 0) {
            glUniform4fv(u.lightPosition, count, lightPositions_.data());
            glUniform4fv(u.lightColor, count, lightColors_.data());
            if (lamps != kVertexLamps) {
                glUniform4fv(u.lightDirection, count, lightDirections_.data());
            }
        }
    }
    return true;
}

void SceneRenderer::Release(GpuMesh& gpu) {
    if (gpu.vao) glDeleteVertexArrays(1, &gpu.vao);
    if (gpu.vbo) glDeleteBuffers(1, &gpu.vbo);
    if (gpu.ibo) glDeleteBuffers(1, &gpu.ibo);
    gpu.vao = gpu.vbo = gpu.ibo = 0;
}

// Fills a mesh's or a batch's own buffers, making them the first time.
void SceneRenderer::Upload(GpuMesh& gpu, const std::vector<SceneVertex>& vertices,
                           const std::vector<std::uint32_t>& indices) {
    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vbo);
        glGenBuffers(1, &gpu.ibo);
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
        SetUpVertexLayout();
    } else {
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(SceneVertex)),
                 vertices.data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    gpu.indexCount = static_cast<GLsizei>(indices.size());
}

const SceneRenderer::GpuMesh* SceneRenderer::Prepare(
    const std::shared_ptr<const engine::Mesh>& mesh) {
    auto [it, inserted] = meshes_.try_emplace(mesh.get());
    GpuMesh& gpu = it->second;
    gpu.used = true;
    // The address alone is not the mesh: a freed mesh's memory can hold a
    // new one, so the cached owner must still be this very object.
    if (!inserted && gpu.owner.lock() == mesh && gpu.version == mesh->version()) return &gpu;

    // The mesh's own vertices, in its own space, with white material and no
    // lights: those come as uniforms when it is drawn.
    DrawItem local;
    local.mesh = mesh;
    local.model = engine::Matrix4x4::Identity();
    local.lights.fill(kNoLight);
    std::vector<SceneVertex> vertices;
    TransformItem(local, vertices);
    const std::vector<std::uint32_t>& indices = mesh->triangles();

    Upload(gpu, vertices, indices);
    gpu.version = mesh->version();
    gpu.owner = mesh;
    return &gpu;
}

void SceneRenderer::SetObjectUniforms(const engine::Matrix4x4& model, engine::Color tint,
                                      engine::Color emissive, const std::uint8_t* lights) {
    const Uniforms& u = current_->u;
    glUniformMatrix4fv(u.model, 1, GL_FALSE, model.data());
    const std::array<float, 9> normal = NormalMatrix(model);
    glUniformMatrix3fv(u.normal, 1, GL_FALSE, normal.data());
    glUniform4f(u.tint, tint.r, tint.g, tint.b, tint.a);
    glUniform3f(u.emissive, emissive.r, emissive.g, emissive.b);
    glUniform1i(u.useDrawLights, lights ? 1 : 0);
    if (lights) {
        glUniform4ui(u.drawLights0, lights[0], lights[1], lights[2], lights[3]);
        glUniform4ui(u.drawLights1, lights[4], lights[5], lights[6], lights[7]);
    }
}

void SceneRenderer::FlushBatch() {
    if (pending_.empty()) return;
    pendingStamps_.clear();
    for (const DrawItem* item : pending_) pendingStamps_.push_back(batch_.Keep(*item, list_));
    if (nextSlot_ == slots_.size()) slots_.emplace_back();
    BatchSlot& slot = slots_[nextSlot_++];
    if (slot.stamps != pendingStamps_) {
        batch_.Clear();
        for (const DrawItem* item : pending_) batch_.Append(*item, list_);
        Upload(slot.gpu, batch_.vertices(), batch_.indices());
        slot.stamps = pendingStamps_;
        batch_.Clear();
    } else {
        glBindVertexArray(slot.gpu.vao);
    }
    pending_.clear();
    if (slot.gpu.indexCount == 0) return;
    SetObjectUniforms(engine::Matrix4x4::Identity(), engine::Color::White(), engine::Color::Black(),
                      nullptr);
    glDrawElements(GL_TRIANGLES, slot.gpu.indexCount, GL_UNSIGNED_INT, nullptr);
    ++drawCalls_;
}

const SceneRenderer::GpuMesh* SceneRenderer::PrepareBaked(const DrawItem& item) {
    BakedMesh& baked = baked_[item.renderer];
    GpuMesh& gpu = baked.gpu;
    gpu.used = true;
    if (gpu.owner.lock() == item.mesh && gpu.version == item.mesh->version() &&
        baked.model == item.model && baked.color == item.color && baked.emissive == item.emissive &&
        baked.bakeKey == list_->staticLightsKey) {
        return &gpu;
    }
    // In world space with the material and the static lamps worked in; the
    // other lights come as uniforms, as for any big mesh.
    DrawItem world = item;
    world.lights.fill(kNoLight);
    std::vector<SceneVertex> vertices;
    TransformItem(world, vertices, &list_->staticLights);
    const std::vector<std::uint32_t>& indices = item.mesh->triangles();
    Upload(gpu, vertices, indices);
    gpu.version = item.mesh->version();
    gpu.owner = item.mesh;
    baked.model = item.model;
    baked.color = item.color;
    baked.emissive = item.emissive;
    baked.bakeKey = list_->staticLightsKey;
    return &gpu;
}

void SceneRenderer::DrawSingle(const DrawItem& item) {
    if (item.baked) {
        const GpuMesh* gpu = PrepareBaked(item);
        if (gpu->indexCount == 0) return;
        SetObjectUniforms(engine::Matrix4x4::Identity(), engine::Color::White(),
                          engine::Color::Black(), item.lights.data());
        glBindVertexArray(gpu->vao);
        glDrawElements(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr);
        ++drawCalls_;
        return;
    }
    const GpuMesh* gpu = Prepare(item.mesh);
    if (gpu->indexCount == 0) return;
    SetObjectUniforms(item.model, item.color, item.emissive, item.lights.data());
    glBindVertexArray(gpu->vao);
    glDrawElements(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr);
    ++drawCalls_;
}

int SceneRenderer::LampWayOf(const DrawItem& item) {
    if (item.lightCount == 0) return kUnlit;
    return item.lampsAtVertices ? kAtVertices : kPerPixel;
}

void SceneRenderer::DrawRun(const std::vector<DrawItem>& items, int lamps, int fog) {
    // Items keep their order: a big mesh between small ones first draws the
    // batch so far, which blended surfaces need to stay back to front.
    for (std::size_t i = 0; i < items.size(); ++i) {
        const DrawItem& item = items[i];
        if (lamps >= 0 && LampWayOf(item) != lamps) continue;
        if (fog >= 0 && fogShading_[i] != fog) continue;
        if (item.mesh->vertexCount() > kBatchVertexLimit) {
            FlushBatch();
            DrawSingle(item);
        } else {
            pending_.push_back(&item);
        }
    }
    FlushBatch();
}

void SceneRenderer::DrawPassItems(const std::vector<DrawItem>& items, bool blended) {
    auto lit = [](const DrawItem& item) { return item.lightCount > 0; };
    if (blended) {
        // Back to front matters more than the cheaper programs: one program
        // for the lot, with lamps if any needs them, and fog worked out the
        // dearest way any of them needs: none where every one lies nearer
        // than where the fog starts (the shadows and glows round the cars),
        // at the vertices where none needs more (the air streaks reaching
        // past it), which gives the nearer ones none at all.
        FogShading fog = FogShading::None;
        for (const DrawItem& item : items) {
            fog = std::max(fog, FogShadingFor(list_->fog, pass_->position, item.worldBounds));
        }
        if (Use(std::any_of(items.begin(), items.end(), lit) ? kPerPixel : kUnlit, fog)) {
            DrawRun(items, -1, -1);
        }
        return;
    }
    // Nearest first: what lies wholly nearer than linear fog's start has
    // none and spares its vertices the distance (the road and the walls
    // beside the car); most of what is farther takes its fog per vertex.
    fogShading_.resize(items.size());
    std::array<bool, 3> anyOf{};
    for (std::size_t i = 0; i < items.size(); ++i) {
        const FogShading fog = FogShadingFor(list_->fog, pass_->position, items[i].worldBounds);
        fogShading_[i] = static_cast<char>(fog);
        anyOf[static_cast<std::size_t>(fog)] = true;
    }
    // Opaque surfaces may come in any order; those no lamp reaches go
    // through the program without the lamp loop, and those whose lamps are
    // worked out at their vertices through the one with it there.
    std::array<bool, 3> anyLamps{};
    for (const DrawItem& item : items) anyLamps[static_cast<std::size_t>(LampWayOf(item))] = true;
    for (FogShading fog : {FogShading::None, FogShading::PerVertex, FogShading::PerPixel}) {
        if (!anyOf[static_cast<std::size_t>(fog)]) continue;
        const int way = static_cast<int>(fog);
        for (int lamps : {kUnlit, kAtVertices, kPerPixel}) {
            if (anyLamps[static_cast<std::size_t>(lamps)] && Use(lamps, fog)) {
                DrawRun(items, lamps, way);
            }
        }
    }
}

void SceneRenderer::Draw(const SceneDrawList& list, int width, int height,
                         const std::function<void()>& afterDepthClear) {
    drawCalls_ = 0;
    nextSlot_ = 0;
    glViewport(0, 0, width, height);
    if (list.cameras.empty()) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Front faces are clockwise in the game's meshes.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    fogMode_ = FogModeCode(list.fog);
    list_ = &list;
    current_ = nullptr;

    for (const CameraPass& pass : list.cameras) {
        switch (pass.clear) {
            case engine::CameraClearFlags::Skybox:
            case engine::CameraClearFlags::SolidColor:
                glClearColor(pass.clearColor.r, pass.clearColor.g, pass.clearColor.b, 1.0f);
                glDepthMask(GL_TRUE);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                break;
            case engine::CameraClearFlags::Depth:
                glDepthMask(GL_TRUE);
                glClear(GL_DEPTH_BUFFER_BIT);
                break;
            case engine::CameraClearFlags::Nothing:
                break;
        }
        if (pass.clear != engine::CameraClearFlags::Nothing && afterDepthClear) {
            afterDepthClear();
            current_ = nullptr;
            glDepthFunc(GL_LEQUAL);
            glEnable(GL_CULL_FACE);
        }
        // Each program takes the pass's uniforms when it is first used in it.
        ++passSerial_;
        pass_ = &pass;
        passHasSpots_ =
            std::any_of(pass.lights.begin(), pass.lights.end(),
                        [](const LocalLight& l) { return l.spotCosHalfAngle >= -1.0f; });
        for (std::size_t i = 0; i < pass.lights.size(); ++i) {
            const LocalLight& l = pass.lights[i];
            // What the shader would work out per pixel is worked out here once.
            float coneStart = -3.0f, coneScale = 1.0f;  // a point light: every direction
            if (l.spotCosHalfAngle >= -1.0f) {
                coneStart = l.spotCosHalfAngle;
                coneScale = 1.0f / std::max(0.2f * (1.0f - l.spotCosHalfAngle), 1e-6f);
            }
            float* p = lightPositions_.data() + i * 4;
            p[0] = l.position.x, p[1] = l.position.y, p[2] = l.position.z;
            p[3] = 1.0f / std::max(l.range, 1e-6f);
            float* c = lightColors_.data() + i * 4;
            c[0] = l.color.r, c[1] = l.color.g, c[2] = l.color.b, c[3] = coneScale;
            float* d = lightDirections_.data() + i * 4;
            d[0] = l.direction.x, d[1] = l.direction.y, d[2] = l.direction.z, d[3] = coneStart;
        }

        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        DrawPassItems(pass.opaque, false);
        if (!pass.transparent.empty()) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            DrawPassItems(pass.transparent, true);
            glDepthMask(GL_TRUE);
            glDisable(GL_BLEND);
        }
    }
    pass_ = nullptr;
    list_ = nullptr;
    glBindVertexArray(0);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);

    // Meshes no scene has drawn for a while give their buffers back.
    if (++framesSincePurge_ >= 120) {
        framesSincePurge_ = 0;
        for (auto it = meshes_.begin(); it != meshes_.end();) {
            if (!it->second.used || it->second.owner.expired()) {
                Release(it->second);
                it = meshes_.erase(it);
            } else {
                it->second.used = false;
                ++it;
            }
        }
        for (auto it = baked_.begin(); it != baked_.end();) {
            if (!it->second.gpu.used || it->second.gpu.owner.expired()) {
                Release(it->second.gpu);
                it = baked_.erase(it);
            } else {
                it->second.gpu.used = false;
                ++it;
            }
        }
        batch_.ForgetUnused();
    }
}

}  // namespace frontend
