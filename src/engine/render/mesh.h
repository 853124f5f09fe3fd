#pragma once
// Triangle geometry a renderer uploads: per-vertex positions, normals,
// colours and (optionally) shine, and triangle indices into them. Triangles are wound clockwise
// when seen from their front (left-handed world; glFrontFace(GL_CW) in OpenGL).
//
// The mesh keeps itself drawable: every index is below the vertex count, and
// normals, colours and shine are either empty or one per vertex. Input that would
// break this is refused with a log line. Every accepted change bumps
// version(), so a renderer re-uploads when the number it last saw differs.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/resources.h"
#include "engine/render/bounds.h"

namespace engine {

class Mesh final : public Asset {
  public:
    Mesh() = default;
    explicit Mesh(std::string meshName) { name = std::move(meshName); }

    const std::vector<Vector3>& positions() const { return positions_; }
    const std::vector<Vector3>& normals() const { return normals_; }
    const std::vector<Color>& colors() const { return colors_; }
    const std::vector<std::uint32_t>& triangles() const { return triangles_; }
    // How much of the scene's lights and surroundings a vertex mirrors, 0
    // (matte: road, walls, tyres) to 1 (glass, chrome); empty is all matte.
    const std::vector<float>& shine() const { return shine_; }
    std::size_t vertexCount() const { return positions_.size(); }
    const Bounds& bounds() const { return bounds_; }
    std::uint64_t version() const { return version_; }

    // Replaces the vertices. Per-vertex arrays of another length, and
    // triangles that reach past the new vertices, are dropped with a log line.
    // Bounds follow the positions.
    void SetPositions(std::vector<Vector3> positions);
    bool SetNormals(std::vector<Vector3> normals);
    bool SetColors(std::vector<Color> colors);
    bool SetShine(std::vector<float> shine);
    // A count that is not a multiple of three or an index past the vertices
    // is refused and the old triangles stay.
    bool SetTriangles(std::vector<std::uint32_t> triangles);
    // Sets all four at once, checked as a whole; refused entirely on a
    // mismatch. Shine that no longer fits the vertices is dropped.
    bool Set(std::vector<Vector3> positions, std::vector<Vector3> normals,
             std::vector<Color> colors, std::vector<std::uint32_t> triangles);
    void Clear();

    // Smooth normals: each vertex gets the area-weighted face normals of
    // the triangles that use it.
    void RecalculateNormals();
    void RecalculateBounds();
    // Every vertex the same colour.
    void SetUniformColor(Color color);

  private:
    void Changed() { ++version_; }

    std::vector<Vector3> positions_;
    std::vector<Vector3> normals_;
    std::vector<Color> colors_;
    std::vector<float> shine_;
    std::vector<std::uint32_t> triangles_;
    Bounds bounds_;
    std::uint64_t version_ = 0;
};

}  // namespace engine
