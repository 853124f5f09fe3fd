#include "frontend/scene_batcher.h"

#include <algorithm>
#include <cmath>

#include "engine/render/mesh.h"

namespace frontend {
namespace {

std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(engine::Clamp01(v) * 255.0f + 0.5f);
}

}  // namespace

void TransformItem(const DrawItem& item, std::vector<SceneVertex>& vertices) {
    const engine::Mesh& mesh = *item.mesh;
    const auto& positions = mesh.positions();
    const auto& normals = mesh.normals();
    const auto& colors = mesh.colors();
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
        std::copy(item.lights.begin(), item.lights.end(), out->lights);
    }
}

void SceneBatcher::Append(const DrawItem& item) {
    Entry& entry = cache_[item.renderer];
    const bool same = entry.mesh.lock() == item.mesh && entry.version == item.mesh->version() &&
                      entry.model == item.model && entry.color == item.color &&
                      entry.emissive == item.emissive && entry.lights == item.lights;
    if (!same) {
        entry.mesh = item.mesh;
        entry.version = item.mesh->version();
        entry.model = item.model;
        entry.color = item.color;
        entry.emissive = item.emissive;
        entry.lights = item.lights;
        TransformItem(item, entry.vertices);
    }
    entry.used = true;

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
        if (!it->second.used || it->second.mesh.expired()) {
            it = cache_.erase(it);
        } else {
            it->second.used = false;
            ++it;
        }
    }
}

}  // namespace frontend
