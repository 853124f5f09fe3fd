/*
 * Holds a mesh's geometry as parallel arrays and keeps them consistent whichever one is replaced.
 * Normals, colours and shine are each either empty or exactly one per vertex, and the triangle
 * list holds whole triples of indices below the vertex count. Positions set that count, so they go
 * in first, or everything goes through Set at once. New positions throw out whatever stops
 * fitting, while the other setters refuse bad input, return false and leave the mesh as it was.
 */
#include "engine/render/mesh.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {
namespace {

// An empty list always fits; with no vertices, any index at all fails.
bool IndicesFit(const std::vector<std::uint32_t>& triangles, std::size_t vertexCount) {
    return std::all_of(triangles.begin(), triangles.end(),
                       [&](std::uint32_t i) { return i < vertexCount; });
}

// Empty counts as fitting because it means the mesh lacks that attribute.
template <class T>
bool PerVertexFits(const std::vector<T>& values, std::size_t vertexCount) {
    return values.empty() || values.size() == vertexCount;
}

}  // namespace

// Never fails: the positions win and misfits go. Growing from 4 to 6 vertices drops 4 normals but
// keeps the triangles, whose indices still fit; shrinking to 3 drops the whole list if any index
// is 3.
void Mesh::SetPositions(std::vector<Vector3> positions) {
    positions_ = std::move(positions);
    const std::size_t n = positions_.size();
    if (!PerVertexFits(normals_, n)) {
        Log::Warning("RENDER: mesh '" + name +
                     "' dropped normals that no longer match its vertices");
        normals_.clear();
    }
    if (!PerVertexFits(colors_, n)) {
        Log::Warning("RENDER: mesh '" + name +
                     "' dropped colours that no longer match its vertices");
        colors_.clear();
    }
    if (!PerVertexFits(shine_, n)) shine_.clear();
    if (!IndicesFit(triangles_, n)) {
        Log::Warning("RENDER: mesh '" + name + "' dropped triangles that reach past its vertices");
        triangles_.clear();
    }
    RecalculateBounds();
    Changed();
}

bool Mesh::SetNormals(std::vector<Vector3> normals) {
    if (!PerVertexFits(normals, positions_.size())) {
        Log::Error("RENDER: mesh '" + name + "' refused " + std::to_string(normals.size()) +
                   " normals for " + std::to_string(positions_.size()) + " vertices");
        return false;
    }
    normals_ = std::move(normals);
    Changed();
    return true;
}

bool Mesh::SetColors(std::vector<Color> colors) {
    if (!PerVertexFits(colors, positions_.size())) {
        Log::Error("RENDER: mesh '" + name + "' refused " + std::to_string(colors.size()) +
                   " colours for " + std::to_string(positions_.size()) + " vertices");
        return false;
    }
    colors_ = std::move(colors);
    Changed();
    return true;
}

// With 4 vertices, {0, 1, 2} passes, {0, 1, 4} fails on its index and {0, 1} on its count. An
// empty list is accepted.
bool Mesh::SetTriangles(std::vector<std::uint32_t> triangles) {
    if (triangles.size() % 3 != 0 || !IndicesFit(triangles, positions_.size())) {
        Log::Error("RENDER: mesh '" + name + "' refused triangle indices that are not whole " +
                   "triangles of its " + std::to_string(positions_.size()) + " vertices");
        return false;
    }
    triangles_ = std::move(triangles);
    Changed();
    return true;
}

bool Mesh::Set(std::vector<Vector3> positions, std::vector<Vector3> normals,
               std::vector<Color> colors, std::vector<std::uint32_t> triangles) {
    // Everything is checked against the incoming count before the first move, so a refusal leaves
    // the old geometry whole.
    const std::size_t n = positions.size();
    if (!PerVertexFits(normals, n) || !PerVertexFits(colors, n) || triangles.size() % 3 != 0 ||
        !IndicesFit(triangles, n)) {
        Log::Error("RENDER: mesh '" + name + "' refused inconsistent geometry");
        return false;
    }
    positions_ = std::move(positions);
    normals_ = std::move(normals);
    colors_ = std::move(colors);
    triangles_ = std::move(triangles);
    // Shine is not an argument, so the old values stay on the new geometry when the counts match.
    if (!PerVertexFits(shine_, n)) shine_.clear();
    RecalculateBounds();
    Changed();
    return true;
}

bool Mesh::SetShine(std::vector<float> shine) {
    if (!PerVertexFits(shine, positions_.size())) {
        Log::Error("RENDER: mesh '" + name + "' refused shine for another vertex count");
        return false;
    }
    shine_ = std::move(shine);
    Changed();
    return true;
}

void Mesh::Clear() {
    positions_.clear();
    shine_.clear();
    normals_.clear();
    colors_.clear();
    triangles_.clear();
    bounds_ = {};
    Changed();
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> normals(positions_.size());
    for (std::size_t t = 0; t + 2 < triangles_.size(); t += 3) {
        const Vector3 a = positions_[triangles_[t]];
        const Vector3 b = positions_[triangles_[t + 1]];
        const Vector3 c = positions_[triangles_[t + 2]];
        // In a left-handed world this cross product points out of the
        // clockwise-wound front face; its length carries the area weight.
        const Vector3 face = Vector3::Cross(b - a, c - a);
        // Vertices shared by several triangles sum their faces, so larger ones pull harder;
        // normalising waits until all are added.
        for (int k = 0; k < 3; ++k) normals[triangles_[t + k]] += face;
    }
    for (Vector3& n : normals) n = n.Normalized();
    normals_ = std::move(normals);
    Changed();
}

void Mesh::RecalculateBounds() {
    if (positions_.empty()) {
        bounds_ = {};
        return;
    }
    // Starts at a real vertex, since any other starting point would stay enclosed: x values 5 and
    // 7 give centre 6, extent 1.
    Bounds b{positions_.front(), Vector3::Zero()};
    for (const Vector3& p : positions_) b.Encapsulate(p);
    bounds_ = b;
}

void Mesh::SetUniformColor(Color color) {
    // Colours only the vertices present now, so positions must be set beforehand.
    colors_.assign(positions_.size(), color);
    Changed();
}

}  // namespace engine
