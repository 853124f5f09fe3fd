#include "frontend/scene_renderer.h"

#include <algorithm>

#include "engine/render/mesh.h"

namespace frontend {
namespace {

constexpr const char* kVertexShader = R"(#version 330 core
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
uniform bool uUseDrawLights;
uniform uvec4 uDrawLights0;
uniform uvec4 uDrawLights1;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec3 vEmissive;
flat out uvec4 vLights0;
flat out uvec4 vLights1;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormal * aNormal;
    vColor = aColor * uTint;
    vEmissive = aEmissive.rgb + uEmissive;
    vLights0 = uUseDrawLights ? uDrawLights0 : aLights0;
    vLights1 = uUseDrawLights ? uDrawLights1 : aLights1;
    gl_Position = uViewProjection * world;
}
)";

// Lamps fade with the square of (1 - distance / range), reaching nothing at
// the range, so a light never pops when an object leaves its sphere.
constexpr const char* kFragmentShader = R"(#version 330 core
#define MAX_LIGHTS 64
#define NO_LIGHT 255u
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec3 vEmissive;
flat in uvec4 vLights0;
flat in uvec4 vLights1;
uniform vec3 uAmbient;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec4 uLightPosition[MAX_LIGHTS];
uniform vec3 uLightColor[MAX_LIGHTS];
uniform vec4 uLightDirection[MAX_LIGHTS];
uniform vec3 uCameraPosition;
uniform int uFogMode;
uniform vec3 uFogColor;
uniform vec3 uFogParams;
out vec4 fragColor;

vec3 LocalLight(uint index, vec3 n) {
    vec3 toLight = uLightPosition[index].xyz - vWorld;
    float d = length(toLight);
    float range = uLightPosition[index].w;
    if (d >= range) return vec3(0.0);
    vec3 l = toLight / max(d, 1e-4);
    float fade = 1.0 - d / range;
    float strength = fade * fade * max(dot(n, l), 0.0);
    float cosHalf = uLightDirection[index].w;
    if (cosHalf >= -1.0) {
        float c = dot(-l, uLightDirection[index].xyz);
        strength *= smoothstep(cosHalf, mix(cosHalf, 1.0, 0.2), c);
    }
    return uLightColor[index] * strength;
}

void main() {
    vec3 light;
    float normalLength = length(vNormal);
    if (normalLength < 1e-4) {
        light = vec3(1.0);
    } else {
        vec3 n = vNormal / normalLength;
        if (!gl_FrontFacing) n = -n;
        light = uAmbient + uSunColor * max(dot(n, -uSunDirection), 0.0);
        for (int i = 0; i < 4; ++i) {
            if (vLights0[i] == NO_LIGHT) break;
            light += LocalLight(vLights0[i], n);
        }
        if (vLights1.x != NO_LIGHT) {
            for (int i = 0; i < 4; ++i) {
                if (vLights1[i] == NO_LIGHT) break;
                light += LocalLight(vLights1[i], n);
            }
        }
    }
    vec3 rgb = vColor.rgb * light + vEmissive;
    if (uFogMode != 0) {
        float dist = length(vWorld - uCameraPosition);
        float f;
        if (uFogMode == 1) {
            f = uFogParams.y <= uFogParams.x ? step(uFogParams.y, dist)
                                             : (dist - uFogParams.x) / (uFogParams.y - uFogParams.x);
        } else if (uFogMode == 2) {
            f = 1.0 - exp(-uFogParams.z * dist);
        } else {
            float k = uFogParams.z * dist;
            f = 1.0 - exp(-k * k);
        }
        rgb = mix(rgb, uFogColor, clamp(f, 0.0, 1.0));
    }
    fragColor = vec4(rgb, vColor.a);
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
    if (batchVao_) glDeleteVertexArrays(1, &batchVao_);
    if (batchVbo_) glDeleteBuffers(1, &batchVbo_);
    if (batchIbo_) glDeleteBuffers(1, &batchIbo_);
}

bool SceneRenderer::Init(std::string* error) {
    if (!program_.Build(kVertexShader, kFragmentShader, error)) return false;
    GLuint p = program_.id();
    auto at = [p](const char* name) { return glGetUniformLocation(p, name); };
    u_.model = at("uModel");
    u_.normal = at("uNormal");
    u_.viewProjection = at("uViewProjection");
    u_.cameraPosition = at("uCameraPosition");
    u_.tint = at("uTint");
    u_.emissive = at("uEmissive");
    u_.drawLights0 = at("uDrawLights0");
    u_.drawLights1 = at("uDrawLights1");
    u_.useDrawLights = at("uUseDrawLights");
    u_.ambient = at("uAmbient");
    u_.sunDirection = at("uSunDirection");
    u_.sunColor = at("uSunColor");
    u_.lightPosition = at("uLightPosition");
    u_.lightColor = at("uLightColor");
    u_.lightDirection = at("uLightDirection");
    u_.fogMode = at("uFogMode");
    u_.fogColor = at("uFogColor");
    u_.fogParams = at("uFogParams");

    glGenVertexArrays(1, &batchVao_);
    glGenBuffers(1, &batchVbo_);
    glGenBuffers(1, &batchIbo_);
    glBindVertexArray(batchVao_);
    glBindBuffer(GL_ARRAY_BUFFER, batchVbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, batchIbo_);
    SetUpVertexLayout();
    glBindVertexArray(0);
    return true;
}

void SceneRenderer::Release(GpuMesh& gpu) {
    if (gpu.vao) glDeleteVertexArrays(1, &gpu.vao);
    if (gpu.vbo) glDeleteBuffers(1, &gpu.vbo);
    if (gpu.ibo) glDeleteBuffers(1, &gpu.ibo);
    gpu.vao = gpu.vbo = gpu.ibo = 0;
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
    gpu.version = mesh->version();
    gpu.owner = mesh;
    return &gpu;
}

void SceneRenderer::SetObjectUniforms(const engine::Matrix4x4& model, engine::Color tint,
                                      engine::Color emissive, const std::uint8_t* lights) {
    glUniformMatrix4fv(u_.model, 1, GL_FALSE, model.data());
    const std::array<float, 9> normal = NormalMatrix(model);
    glUniformMatrix3fv(u_.normal, 1, GL_FALSE, normal.data());
    glUniform4f(u_.tint, tint.r, tint.g, tint.b, tint.a);
    glUniform3f(u_.emissive, emissive.r, emissive.g, emissive.b);
    glUniform1i(u_.useDrawLights, lights ? 1 : 0);
    if (lights) {
        glUniform4ui(u_.drawLights0, lights[0], lights[1], lights[2], lights[3]);
        glUniform4ui(u_.drawLights1, lights[4], lights[5], lights[6], lights[7]);
    }
}

void SceneRenderer::FlushBatch() {
    if (batch_.empty()) return;
    SetObjectUniforms(engine::Matrix4x4::Identity(), engine::Color::White(), engine::Color::Black(),
                      nullptr);
    glBindVertexArray(batchVao_);
    glBindBuffer(GL_ARRAY_BUFFER, batchVbo_);
    const auto& vertices = batch_.vertices();
    const auto& indices = batch_.indices();
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(SceneVertex)),
                 vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);
    ++drawCalls_;
    batch_.Clear();
}

void SceneRenderer::DrawSingle(const DrawItem& item) {
    const GpuMesh* gpu = Prepare(item.mesh);
    if (gpu->indexCount == 0) return;
    SetObjectUniforms(item.model, item.color, item.emissive, item.lights.data());
    glBindVertexArray(gpu->vao);
    glDrawElements(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr);
    ++drawCalls_;
}

void SceneRenderer::DrawPassItems(const std::vector<DrawItem>& items) {
    // Items keep their order: a big mesh between small ones first draws the
    // batch so far, which blended surfaces need to stay back to front.
    for (const DrawItem& item : items) {
        if (item.mesh->vertexCount() > kBatchVertexLimit) {
            FlushBatch();
            DrawSingle(item);
        } else {
            batch_.Append(item);
        }
    }
    FlushBatch();
}

void SceneRenderer::Draw(const SceneDrawList& list, int width, int height) {
    drawCalls_ = 0;
    glViewport(0, 0, width, height);
    if (list.cameras.empty()) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    glUseProgram(program_.id());
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Front faces are clockwise in the game's meshes.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);

    glUniform3f(u_.ambient, list.ambient.r, list.ambient.g, list.ambient.b);
    glUniform3f(u_.sunDirection, list.sunDirection.x, list.sunDirection.y, list.sunDirection.z);
    glUniform3f(u_.sunColor, list.sunColor.r, list.sunColor.g, list.sunColor.b);
    glUniform1i(u_.fogMode, FogModeCode(list.fog));
    glUniform3f(u_.fogColor, list.fog.color.r, list.fog.color.g, list.fog.color.b);
    glUniform3f(u_.fogParams, list.fog.start, list.fog.end, list.fog.density);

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
        engine::Matrix4x4 viewProjection = pass.projection * pass.view;
        glUniformMatrix4fv(u_.viewProjection, 1, GL_FALSE, viewProjection.data());
        glUniform3f(u_.cameraPosition, pass.position.x, pass.position.y, pass.position.z);

        const auto count = static_cast<GLsizei>(pass.lights.size());
        if (count > 0) {
            float positions[kMaxLightsPerCamera * 4];
            float colors[kMaxLightsPerCamera * 3];
            float directions[kMaxLightsPerCamera * 4];
            for (std::size_t i = 0; i < pass.lights.size(); ++i) {
                const LocalLight& l = pass.lights[i];
                float* p = positions + i * 4;
                p[0] = l.position.x, p[1] = l.position.y, p[2] = l.position.z, p[3] = l.range;
                float* c = colors + i * 3;
                c[0] = l.color.r, c[1] = l.color.g, c[2] = l.color.b;
                float* d = directions + i * 4;
                d[0] = l.direction.x, d[1] = l.direction.y, d[2] = l.direction.z;
                d[3] = l.spotCosHalfAngle;
            }
            glUniform4fv(u_.lightPosition, count, positions);
            glUniform3fv(u_.lightColor, count, colors);
            glUniform4fv(u_.lightDirection, count, directions);
        }

        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        DrawPassItems(pass.opaque);
        if (!pass.transparent.empty()) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            DrawPassItems(pass.transparent);
            glDepthMask(GL_TRUE);
            glDisable(GL_BLEND);
        }
    }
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
        batch_.ForgetUnused();
    }
}

}  // namespace frontend
