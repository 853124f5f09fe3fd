/*
 * Turns draw items into world-space vertices and joins them into one vertex and index list. Append
 * and Keep both go through KeptEntry, which compares the item with what its renderer's cache entry
 * was built from and runs TransformItem only on a difference. TransformItem applies the matrix and
 * material and, for baked items, adds the static lamps to the emissive colour. Append then copies
 * the kept vertices to the end of the batch and shifts the mesh's indices to match. ForgetUnused,
 * called between frames, drops entries that nothing asked for.
 */
#include "frontend/scene_batcher.h"

#include <algorithm>
#include <cmath>

#include "engine/render/mesh.h"

namespace frontend {
namespace {

// Clamps first, so sums of light above 1 saturate instead of wrapping round. Adding a half rounds
// to nearest: 0.5 becomes 128.
std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(engine::Clamp01(v) * 255.0f + 0.5f);
}

// The lamp term of the scene shader, for one vertex: the same fall-off,
// facing and cone, so baked scenery shades as the per-pixel lamps would at
// its vertices.
engine::Color LampAt(const LocalLight& light, const float* position, const float* normal) {
    const float tx = light.position.x - position[0], ty = light.position.y - position[1],
                tz = light.position.z - position[2];
    // The floor keeps the divisions below finite when the lamp sits exactly on the vertex.
    const float distance = std::sqrt(std::max(tx * tx + ty * ty + tz * tz, 1e-8f));
    const float fade = std::max(1.0f - distance / std::max(light.range, 1e-6f), 0.0f);
    const float facing =
        std::max((normal[0] * tx + normal[1] * ty + normal[2] * tz) / distance, 0.0f);
    // Fall-off is squared: at half the range a surface facing the lamp gets 0.25 of its colour,
    // and from the range outward nothing.
    float strength = fade * fade * facing;
    // A cosine below -1 marks a lamp without a cone, as no real angle has one.
    if (light.spotCosHalfAngle >= -1.0f) {
        const float cosine =
            -(tx * light.direction.x + ty * light.direction.y + tz * light.direction.z) / distance;
        // The cone's soft edge takes up the outer fifth between its cosine and 1. For a half angle
        // of 60 degrees the light rises from none at cosine 0.5 to full at 0.6, smoothed so that
        // both ends are flat.
        const float scale = 1.0f / std::max(0.2f * (1.0f - light.spotCosHalfAngle), 1e-6f);
        const float edge = engine::Clamp01((cosine - light.spotCosHalfAngle) * scale);
        strength *= edge * edge * (3.0f - 2.0f * edge);
    }
    return {light.color.r * strength, light.color.g * strength, light.color.b * strength, 0.0f};
}

// Each axis adds only how far the point lies outside the box, so a point inside gives 0. Against a
// box from 0 to 2, a point at x = 5 adds 9.
float SquaredDistanceToBox(engine::Vector3 p, const engine::Bounds& box) {
    const engine::Vector3 lo = box.min(), hi = box.max();
    const float dx = std::max(std::max(lo.x - p.x, p.x - hi.x), 0.0f);
    const float dy = std::max(std::max(lo.y - p.y, p.y - hi.y), 0.0f);
    const float dz = std::max(std::max(lo.z - p.z, p.z - hi.z), 0.0f);
    return dx * dx + dy * dy + dz * dz;
}

}  // namespace

void TransformItem(const DrawItem& item, std::vector<SceneVertex>& vertices,
                   const std::vector<LocalLight>* staticLights) {
    const engine::Mesh& mesh = *item.mesh;
    const auto& positions = mesh.positions();
    const auto& normals = mesh.normals();
    const auto& colors = mesh.colors();
    const auto& shine = mesh.shine();
    const engine::Matrix4x4& m = item.model;
    // Normals go through the inverse transpose, so they stay perpendicular
    // to their surface under non-uniform scale.
    const engine::Matrix4x4 n = m.Inverse().Transpose();
    const std::uint8_t emissive[4] = {ToByte(item.emissive.r), ToByte(item.emissive.g),
                                      ToByte(item.emissive.b), 0};
    const std::uint8_t tint[4] = {ToByte(item.color.r), ToByte(item.color.g), ToByte(item.color.b),
                                  ToByte(item.color.a)};
    vertices.resize(positions.size());
    SceneVertex* out = vertices.data();
    for (std::size_t i = 0; i < positions.size(); ++i, ++out) {
        const engine::Vector3 p = positions[i];
        out->position[0] = m(0, 0) * p.x + m(0, 1) * p.y + m(0, 2) * p.z + m(0, 3);
        out->position[1] = m(1, 0) * p.x + m(1, 1) * p.y + m(1, 2) * p.z + m(1, 3);
        out->position[2] = m(2, 0) * p.x + m(2, 1) * p.y + m(2, 2) * p.z + m(2, 3);
        if (normals.empty()) {
            // A mesh without normals is drawn unlit, in its own colours.
            out->normal[0] = out->normal[1] = out->normal[2] = 0.0f;
        } else {
            const engine::Vector3 v = normals[i];
            float x = n(0, 0) * v.x + n(0, 1) * v.y + n(0, 2) * v.z;
            float y = n(1, 0) * v.x + n(1, 1) * v.y + n(1, 2) * v.z;
            float z = n(2, 0) * v.x + n(2, 1) * v.y + n(2, 2) * v.z;
            float length = std::sqrt(x * x + y * y + z * z);
            // A normal that collapses to nothing becomes zero rather than dividing by zero; LampAt
            // then finds no facing and adds no light.
            float s = length > 1e-12f ? 1.0f / length : 0.0f;
            out->normal[0] = x * s;
            out->normal[1] = y * s;
            out->normal[2] = z * s;
        }
        if (colors.empty()) {
            std::copy(tint, tint + 4, out->color);
        } else {
            const engine::Color c = colors[i] * item.color;
            out->color[0] = ToByte(c.r);
            out->color[1] = ToByte(c.g);
            out->color[2] = ToByte(c.b);
            out->color[3] = ToByte(c.a);
        }
        std::copy(emissive, emissive + 4, out->emissive);
        if (!shine.empty()) out->emissive[3] = ToByte(shine[i]);
        std::copy(item.lights.begin(), item.lights.end(), out->lights);
    }
    if (!item.baked || !staticLights || normals.empty()) return;
    std::vector<const LocalLight*> reaching;
    for (const LocalLight& light : *staticLights) {
        // Lamps are sorted out once per item by its box. The strict comparison loses nothing,
        // since a lamp's light has already faded to zero at its range.
        if (SquaredDistanceToBox(light.position, item.worldBounds) < light.range * light.range) {
            reaching.push_back(&light);
        }
    }
    if (reaching.empty()) return;
    // Lamp light is multiplied by the surface's colour and added to what the
    // shader lights it with, so on a baked vertex it joins the emissive term.
    for (SceneVertex& v : vertices) {
        float light[3] = {0.0f, 0.0f, 0.0f};
        for (const LocalLight* lamp : reaching) {
            const engine::Color c = LampAt(*lamp, v.position, v.normal);
            light[0] += c.r, light[1] += c.g, light[2] += c.b;
        }
        // Only the three colour bytes change; the fourth holds the shine. A surface of 0.5 under
        // light 0.4 with a glow of 0.1 ends at 0.3.
        for (int k = 0; k < 3; ++k) {
            const float albedo = v.color[k] / 255.0f, glow = v.emissive[k] / 255.0f;
            v.emissive[k] = ToByte(glow + albedo * light[k]);
        }
    }
}

SceneBatcher::Entry& SceneBatcher::KeptEntry(const DrawItem& item, const SceneDrawList* list) {
    // A renderer seen for the first time gets an empty entry, whose mesh pointer locks to null and
    // so differs from any real mesh, which forces the first build.
    Entry& entry = cache_[item.renderer];
    // Items that are not baked use 0, so a change in the static lamps does not remake their
    // vertices.
    const std::uint64_t bakeKey = item.baked && list ? list->staticLightsKey : 0;
    // Every input that TransformItem reads must be compared here or follow from one that is, as
    // the world bounds follow from mesh and matrix. Otherwise stale vertices would be kept.
    const bool same = entry.mesh.lock() == item.mesh && entry.version == item.mesh->version() &&
                      entry.model == item.model && entry.color == item.color &&
                      entry.emissive == item.emissive && entry.lights == item.lights &&
                      entry.bakeKey == bakeKey;
    if (!same) {
        entry.mesh = item.mesh;
        entry.version = item.mesh->version();
        entry.model = item.model;
        entry.color = item.color;
        entry.emissive = item.emissive;
        entry.lights = item.lights;
        entry.bakeKey = bakeKey;
        TransformItem(item, entry.vertices, list ? &list->staticLights : nullptr);
        // One counter serves all entries and is raised before use, so stamps start at 1 and are
        // not repeated between items.
        entry.stamp = ++lastStamp_;
    }
    entry.used = true;
    return entry;
}

std::uint64_t SceneBatcher::Keep(const DrawItem& item, const SceneDrawList* list) {
    return KeptEntry(item, list).stamp;
}

void SceneBatcher::Append(const DrawItem& item, const SceneDrawList* list) {
    const Entry& entry = KeptEntry(item, list);

    // The mesh's indices count from its own first vertex. With 24 vertices already in the batch,
    // its index 3 becomes 27.
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), entry.vertices.begin(), entry.vertices.end());
    const auto& triangles = item.mesh->triangles();
    const std::size_t first = indices_.size();
    indices_.resize(first + triangles.size());
    std::uint32_t* out = indices_.data() + first;
    for (std::uint32_t index : triangles) *out++ = index + base;
}

void SceneBatcher::ForgetUnused() {
    for (auto it = cache_.begin(); it != cache_.end();) {
        // The flag is cleared on survivors, so an entry must be asked for again before the next
        // call to stay. One whose mesh is gone is dropped even if it was used.
        if (!it->second.used || it->second.mesh.expired()) {
            it = cache_.erase(it);
        } else {
            it->second.used = false;
            ++it;
        }
    }
}

}  // namespace frontend
