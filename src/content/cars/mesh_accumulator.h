#pragma once
// Collects flat-coloured faces into one mesh, so a car body of a dozen parts
// is a single draw with per-vertex colour. Every face gets its own vertices;
// faces are wound to look away from the outward direction they are given,
// the same rule the engine's own mesh builders follow.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/mesh.h"

namespace content {

class MeshAccumulator {
  public:
    // A point of a side profile: `z` along the car (+ forward), `y` up.
    struct ProfilePoint {
        float z = 0.0f;
        float y = 0.0f;
    };

    void Triangle(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, engine::Color color,
                  engine::Vector3 outward);
    // Corners in order round the face.
    void Quad(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, engine::Vector3 d,
              engine::Color color, engine::Vector3 outward);
    void Box(engine::Vector3 centre, engine::Vector3 size, engine::Color color);
    // A quad of a smooth surface: each corner keeps its own normal, so the
    // light runs on across the edges; wound to face the normals' side.
    // Corners equal in every respect to one of an earlier smooth quad are
    // shared with it, so a lofted panel costs a vertex per grid point.
    void SmoothQuad(const std::array<engine::Vector3, 4>& corners,
                    const std::array<engine::Vector3, 4>& normals, engine::Color color);
    // The shine (engine::Mesh::shine) of the faces added from now on.
    void SetShine(float shine) { shine_ = shine; }
    // A convex side profile pushed out sideways from x = left to x = right.
    // `side` colours the two profile faces; `edges[i]` the face between
    // profile points i and i + 1 (the last colour repeats for the rest).
    // Faces that look down are darkened: the floor is only ever in shadow.
    void Prism(const std::vector<ProfilePoint>& profile, float left, float right,
               engine::Color side, const std::vector<engine::Color>& edges);

    std::size_t TriangleCount() const { return triangles_.size() / 3; }
    std::shared_ptr<engine::Mesh> Finish(std::string name);

  private:
    std::uint32_t Add(engine::Vector3 p, engine::Vector3 n, engine::Color c);

    std::vector<engine::Vector3> positions_;
    std::vector<engine::Vector3> normals_;
    std::vector<engine::Color> colors_;
    std::vector<float> shines_;
    std::map<std::array<float, 11>, std::uint32_t> smoothCorners_;
    std::vector<std::uint32_t> triangles_;
    float shine_ = 0.0f;
};

}  // namespace content
