#include "frontend/scene_draw_list.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/culling.h"
#include "engine/render/light.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"

namespace frontend {
namespace {

using engine::Bounds;
using engine::Color;
using engine::Vector3;

float SquaredDistanceToBox(Vector3 p, const Bounds& box) {
    const Vector3 lo = box.min(), hi = box.max();
    const float dx = std::max(std::max(lo.x - p.x, p.x - hi.x), 0.0f);
    const float dy = std::max(std::max(lo.y - p.y, p.y - hi.y), 0.0f);
    const float dz = std::max(std::max(lo.z - p.z, p.z - hi.z), 0.0f);
    return dx * dx + dy * dy + dz * dz;
}

Color Scaled(Color c, float intensity) {
    return {c.r * intensity, c.g * intensity, c.b * intensity, 1.0f};
}

// `order` ranks the pass's lights nearest the camera first, so the first
// ones found to reach the object are the ones to keep. The kept indices are
// stored in ascending order: the set, not the ranking, decides the picture,
// and a set that stays the same lets the batcher reuse the object's vertices.
void PickLights(const std::vector<LocalLight>& lights, const std::vector<std::uint8_t>& order,
                DrawItem& item) {
    item.lights.fill(kNoLight);
    std::size_t count = 0;
    for (std::uint8_t index : order) {
        const LocalLight& light = lights[index];
        if (item.baked && light.isStatic) continue;
        if (SquaredDistanceToBox(light.position, item.worldBounds) >= light.range * light.range) {
            continue;
        }
        // Kept sorted as it fills: a handful of slots, and std::sort over a
        // prefix of the fixed array sets off GCC's bounds warnings at -O3.
        std::size_t slot = count++;
        while (slot > 0 && item.lights[slot - 1] > index) {
            item.lights[slot] = item.lights[slot - 1];
            --slot;
        }
        item.lights[slot] = index;
        if (count == item.lights.size()) break;
    }
    item.lightCount = static_cast<int>(count);
}

// FNV-1a over the lights' numbers.
std::uint64_t KeyOf(const std::vector<LocalLight>& lights) {
    std::uint64_t key = 14695981039346656037ull;
    auto mix = [&key](float v) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        for (int i = 0; i < 4; ++i) {
            key = (key ^ ((bits >> (8 * i)) & 0xFFu)) * 1099511628211ull;
        }
    };
    for (const LocalLight& l : lights) {
        for (float v :
             {l.position.x, l.position.y, l.position.z, l.direction.x, l.direction.y, l.direction.z,
              l.color.r, l.color.g, l.color.b, l.range, l.spotCosHalfAngle}) {
            mix(v);
        }
    }
    return key ^ lights.size();
}

// The farthest point of a box from `p`, squared.
float FarthestSquaredDistance(Vector3 p, const Bounds& box) {
    const Vector3 lo = box.min(), hi = box.max();
    const float dx = std::max(p.x - lo.x, hi.x - p.x);
    const float dy = std::max(p.y - lo.y, hi.y - p.y);
    const float dz = std::max(p.z - lo.z, hi.z - p.z);
    return dx * dx + dy * dy + dz * dz;
}

}  // namespace

bool LampsAtVerticesFor(const DrawItem& item, const std::vector<LocalLight>& lights) {
    if (item.lightCount == 0 || item.color.a < 1.0f) return false;
    const Vector3 size = item.worldBounds.size();
    const float largest = std::max(std::max(size.x, size.y), size.z);
    for (int i = 0; i < item.lightCount; ++i) {
        const LocalLight& light = lights[item.lights[static_cast<std::size_t>(i)]];
        if (light.spotCosHalfAngle >= -1.0f || largest > light.range * kVertexLampShare) {
            return false;
        }
    }
    return true;
}

FogShading FogShadingFor(const FogParameters& fog, Vector3 camera, const Bounds& bounds) {
    if (!fog.enabled) return FogShading::None;
    // The distance over which the fog goes from none to nearly full.
    float ramp = 0.0f;
    switch (fog.mode) {
        case engine::FogMode::Linear: {
            // Linear fog that ends where it starts (or before) is a wall at
            // its end, as the shader's fog parameters make it.
            const float start = std::min(fog.start, fog.end);
            // A hair inside the start and beyond the end, so rounding in the
            // shader cannot tell the two ways apart.
            if (start > 0.0f && FarthestSquaredDistance(camera, bounds) <= start * start * 0.999f) {
                return FogShading::None;
            }
            if (SquaredDistanceToBox(camera, bounds) >= fog.end * fog.end * 1.001f + 1e-6f) {
                return FogShading::PerVertex;
            }
            ramp = fog.end - start;
            break;
        }
        case engine::FogMode::Exponential:
        case engine::FogMode::ExponentialSquared:
            if (fog.density <= 0.0f) return FogShading::PerVertex;  // no fog anywhere
            ramp = 1.0f / fog.density;
            break;
    }
    const Vector3 size = bounds.size();
    const float largest = std::max(std::max(size.x, size.y), size.z);
    return largest <= ramp * kVertexFogShare ? FogShading::PerVertex : FogShading::PerPixel;
}

void BuildSceneDrawList(const engine::World& world, float aspect, SceneDrawList& out) {
    out.cameras.clear();
    std::vector<LocalLight> localLights;
    out.staticLights.clear();
    out.hasSun = false;
    out.sunColor = Color::Black();
    out.ambient = engine::RenderSettings::ambientLight;
    out.reflectionSky = engine::RenderSettings::reflectionSky;
    out.reflectionGround = engine::RenderSettings::reflectionGround;
    out.reflectionLamps = engine::RenderSettings::reflectionLamps;
    out.fog.enabled = engine::RenderSettings::fog;
    out.fog.mode = engine::RenderSettings::fogMode;
    out.fog.color = engine::RenderSettings::fogColor;
    out.fog.start = engine::RenderSettings::fogStartDistance;
    out.fog.end = engine::RenderSettings::fogEndDistance;
    out.fog.density = engine::RenderSettings::fogDensity;

    // The scene has one sun: the strongest directional light.
    float sunIntensity = -1.0f;
    for (const engine::Light* light : world.FindObjectsOfType<engine::Light>()) {
        if (!light->enabled() || light->intensity <= 0.0f) continue;
        const engine::Transform* t = light->transform();
        switch (light->type) {
            case engine::LightType::Directional:
                if (light->intensity > sunIntensity) {
                    sunIntensity = light->intensity;
                    out.hasSun = true;
                    out.sunDirection = t->Forward().Normalized();
                    out.sunColor = Scaled(light->color, light->intensity);
                }
                break;
            case engine::LightType::Point:
            case engine::LightType::Spot: {
                if (light->range <= 0.0f) break;
                LocalLight local;
                local.position = t->Position();
                local.direction = t->Forward().Normalized();
                local.color = Scaled(light->color, light->intensity);
                local.range = light->range;
                if (light->type == engine::LightType::Spot) {
                    float half = engine::Clamp(light->spotAngle, 0.0f, 179.0f) * 0.5f;
                    local.spotCosHalfAngle = std::cos(half * engine::kDeg2Rad);
                }
                local.isStatic = light->isStatic;
                localLights.push_back(local);
                if (local.isStatic) out.staticLights.push_back(local);
                break;
            }
        }
    }

    out.staticLightsKey = KeyOf(out.staticLights);

    std::vector<const engine::Camera*> cameras;
    for (const engine::Camera* camera : world.FindObjectsOfType<engine::Camera>()) {
        if (camera->enabled()) cameras.push_back(camera);
    }
    std::stable_sort(
        cameras.begin(), cameras.end(),
        [](const engine::Camera* a, const engine::Camera* b) { return a->depth < b->depth; });
    if (cameras.empty()) return;

    struct Candidate {
        const engine::MeshRenderer* renderer;
        std::shared_ptr<const engine::Mesh> mesh;
        engine::Matrix4x4 model;
        Bounds bounds;
        int layer;
    };
    std::vector<Candidate> candidates;
    for (const engine::MeshRenderer* renderer : world.FindObjectsOfType<engine::MeshRenderer>()) {
        if (!renderer->enabled()) continue;
        const auto* filter = renderer->GetComponent<engine::MeshFilter>();
        if (!filter || !filter->mesh || filter->mesh->triangles().empty()) continue;
        engine::Matrix4x4 model = engine::LocalToWorldMatrix(*renderer->transform());
        candidates.push_back({renderer, filter->mesh, model,
                              TransformBounds(filter->mesh->bounds(), model),
                              renderer->gameObject()->layer()});
    }

    for (const engine::Camera* camera : cameras) {
        CameraPass pass;
        pass.camera = camera;
        pass.view = camera->worldToCameraMatrix();
        pass.projection = camera->ProjectionMatrix(aspect);
        pass.position = camera->transform()->Position();
        pass.clear = camera->clearFlags;
        pass.clearColor = camera->clearFlags == engine::CameraClearFlags::SolidColor
                              ? camera->backgroundColor
                              : engine::RenderSettings::skyboxColor;
        // The nearest lights to the camera, kept in scene order so that a
        // light keeps its index while the camera moves.
        std::vector<std::pair<float, std::size_t>> byDistance;
        for (std::size_t i = 0; i < localLights.size(); ++i) {
            byDistance.push_back({Vector3::Distance(pass.position, localLights[i].position), i});
        }
        std::sort(byDistance.begin(), byDistance.end());
        if (byDistance.size() > static_cast<std::size_t>(kMaxLightsPerCamera)) {
            byDistance.resize(kMaxLightsPerCamera);
        }
        std::vector<std::size_t> kept;
        for (const auto& entry : byDistance) kept.push_back(entry.second);
        std::sort(kept.begin(), kept.end());
        for (std::size_t index : kept) pass.lights.push_back(localLights[index]);
        std::vector<std::uint8_t> order;
        for (const auto& entry : byDistance) {
            auto slot = std::lower_bound(kept.begin(), kept.end(), entry.second) - kept.begin();
            order.push_back(static_cast<std::uint8_t>(slot));
        }

        engine::CullingView view = engine::MakeCullingView(*camera, aspect);
        for (const Candidate& c : candidates) {
            if (!engine::IsVisible(view, c.bounds, c.layer)) continue;
            DrawItem item;
            item.renderer = c.renderer;
            item.mesh = c.mesh;
            item.model = c.model;
            item.worldBounds = c.bounds;
            if (auto material = c.renderer->material()) {
                item.color = material->color;
                item.emissive = material->emissiveColor;
            }
            item.baked = c.renderer->isStatic;
            item.viewDistance = Vector3::Distance(pass.position, c.bounds.center);
            // A mesh without normals is drawn unlit: no lamp changes it. Nor
            // does one reach a black material, whose colour is all emitted
            // (the flames, the air streaks): a lamp adds the lit colour
            // times its light, which is nothing.
            const bool black = item.color.r <= 0.0f && item.color.g <= 0.0f && item.color.b <= 0.0f;
            if (!c.mesh->normals().empty() && !black) {
                PickLights(pass.lights, order, item);
                item.lampsAtVertices = LampsAtVerticesFor(item, pass.lights);
            } else {
                item.lights.fill(kNoLight);
            }
            (item.color.a < 1.0f ? pass.transparent : pass.opaque).push_back(std::move(item));
        }
        // Front to back lets the depth test skip hidden fragments; blended
        // surfaces must be laid over what is behind them.
        std::stable_sort(
            pass.opaque.begin(), pass.opaque.end(),
            [](const DrawItem& a, const DrawItem& b) { return a.viewDistance < b.viewDistance; });
        std::stable_sort(
            pass.transparent.begin(), pass.transparent.end(),
            [](const DrawItem& a, const DrawItem& b) { return a.viewDistance > b.viewDistance; });
        out.cameras.push_back(std::move(pass));
    }
}

}  // namespace frontend
