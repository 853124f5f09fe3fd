/*
 * Gathers coloured faces into parallel vertex arrays and one index list, then hands them over as a
 * mesh. Box and Prism break down into Quad, and Quad into Triangle, which gives each face its own
 * vertices; SmoothQuad instead reuses corners it stored earlier. Both routes end in Add, which
 * stamps the current shine, so SetShine has to come before the faces it is meant for. Finish moves
 * the arrays out and leaves the accumulator empty.
 */
#include "content/cars/mesh_accumulator.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace content {

using engine::Color;
using engine::Vector3;

namespace {
const Color kShadow{0.3f, 0.3f, 0.3f, 1.0f};
}  // namespace

std::uint32_t MeshAccumulator::Add(Vector3 p, Vector3 n, Color c) {
    positions_.push_back(p);
    normals_.push_back(n);
    colors_.push_back(c);
    shines_.push_back(shine_);
    return static_cast<std::uint32_t>(positions_.size() - 1);
}

void MeshAccumulator::Triangle(Vector3 a, Vector3 b, Vector3 c, Color color, Vector3 outward) {
    Vector3 normal = Vector3::Cross(b - a, c - a);
    // For a (0,0,0), b (1,0,0), c (0,1,0) the cross product is (0,0,1); with outward (0,0,-1) the
    // dot product is -1, so b and c change places and the normal flips with them.
    if (Vector3::Dot(normal, outward) < 0.0f) {
        std::swap(b, c);
        normal = -normal;
    }
    if (normal.Magnitude() <= 0.0f) return;  // a sliver adds nothing to draw
    normal = normal.Normalized();
    const std::uint32_t i = Add(a, normal, color);
    Add(b, normal, color);
    Add(c, normal, color);
    triangles_.insert(triangles_.end(), {i, i + 1, i + 2});
}

void MeshAccumulator::Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Color color,
                           Vector3 outward) {
    // Each half finds its own normal, so a bent quad creases along a-c, and one with two
    // neighbouring corners in the same place still keeps its other half.
    Triangle(a, b, c, color, outward);
    Triangle(a, c, d, color, outward);
}

void MeshAccumulator::SmoothQuad(const std::array<Vector3, 4>& p, const std::array<Vector3, 4>& n,
                                 Color color) {
    const Vector3 outward = n[0] + n[1] + n[2] + n[3];
    // Two triangles on four shared corners; where corners meet (a section
    // pinched to a point) the sliver is left out.
    std::array<std::uint32_t, 4> index{};
    bool added[4] = {false, false, false, false};
    auto corner = [&](int k) {
        if (!added[k]) {
            const Vector3 at = p[static_cast<std::size_t>(k)], dir = n[static_cast<std::size_t>(k)];
            const std::array<float, 11> key{at.x,    at.y,    at.z,    dir.x,   dir.y, dir.z,
                                            color.r, color.g, color.b, color.a, shine_};
            // The match is exact and includes colour and shine, so changing either starts a new
            // vertex instead of altering an earlier panel.
            auto [it, inserted] = smoothCorners_.try_emplace(key, 0u);
            if (inserted) it->second = Add(at, dir, color);
            index[static_cast<std::size_t>(k)] = it->second;
            added[k] = true;
        }
        return index[static_cast<std::size_t>(k)];
    };
    for (const std::array<int, 3>& t : {std::array<int, 3>{0, 1, 2}, std::array<int, 3>{0, 2, 3}}) {
        int a = t[0], b = t[1], c = t[2];
        const Vector3 face =
            Vector3::Cross(p[static_cast<std::size_t>(b)] - p[static_cast<std::size_t>(a)],
                           p[static_cast<std::size_t>(c)] - p[static_cast<std::size_t>(a)]);
        // Skipped before corner() runs, so a dropped triangle leaves no unused vertex. If corner 3
        // equals corner 0, just the first triangle is drawn.
        if (face.Magnitude() <= 1e-9f) continue;
        if (Vector3::Dot(face, outward) < 0.0f) std::swap(b, c);
        const std::uint32_t ia = corner(a), ib = corner(b), ic = corner(c);
        triangles_.insert(triangles_.end(), {ia, ib, ic});
    }
}

void MeshAccumulator::Box(Vector3 centre, Vector3 size, Color color) {
    const Vector3 h = size * 0.5f;
    auto corner = [&](float sx, float sy, float sz) {
        return centre + Vector3(sx * h.x, sy * h.y, sz * h.z);
    };
    for (float s : {-1.0f, 1.0f}) {
        Quad(corner(s, -1, -1), corner(s, 1, -1), corner(s, 1, 1), corner(s, -1, 1), color,
             {s, 0, 0});
        Quad(corner(-1, s, -1), corner(1, s, -1), corner(1, s, 1), corner(-1, s, 1), color,
             {0, s, 0});
        Quad(corner(-1, -1, s), corner(1, -1, s), corner(1, 1, s), corner(-1, 1, s), color,
             {0, 0, s});
    }
}

void MeshAccumulator::Prism(const std::vector<ProfilePoint>& profile, float left, float right,
                            Color side, const std::vector<Color>& edges) {
    const std::size_t n = profile.size();
    if (n < 3) return;
    float cz = 0.0f, cy = 0.0f;
    for (const ProfilePoint& p : profile) {
        cz += p.z;
        cy += p.y;
    }
    cz /= static_cast<float>(n);
    cy /= static_cast<float>(n);
    // The profile is convex, so a fan from its first point covers it.
    for (float x : {left, right}) {
        const Vector3 outward{x < (left + right) * 0.5f ? -1.0f : 1.0f, 0, 0};
        for (std::size_t i = 1; i + 1 < n; ++i) {
            Triangle({x, profile[0].y, profile[0].z}, {x, profile[i].y, profile[i].z},
                     {x, profile[i + 1].y, profile[i + 1].z}, side, outward);
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        const ProfilePoint& a = profile[i];
        const ProfilePoint& b = profile[(i + 1) % n];
        const float mz = (a.z + b.z) * 0.5f, my = (a.y + b.y) * 0.5f;
        // Runs from the average of the profile points to the middle of the edge, which points out
        // of a convex profile. It need not be unit length: Triangle uses just the sign of its dot
        // product.
        const Vector3 outward{0, my - cy, mz - cz};
        // With two edge colours and five points, faces 2, 3 and 4 take edges[1]. The empty check
        // comes first because size() - 1 would wrap round at zero.
        Color color = edges.empty() ? side : edges[std::min(i, edges.size() - 1)];
        // An edge whose middle is 0.3 below and 0.4 ahead of the centre gives -0.3 < -0.2 and is
        // darkened; at 0.1 below it keeps its colour.
        if (outward.y < -0.5f * std::fabs(outward.z)) color = color * kShadow;
        Quad({left, a.y, a.z}, {right, a.y, a.z}, {right, b.y, b.z}, {left, b.y, b.z}, color,
             outward);
    }
}

std::shared_ptr<engine::Mesh> MeshAccumulator::Finish(std::string name) {
    auto mesh = std::make_shared<engine::Mesh>(std::move(name));
    const bool shiny = std::any_of(shines_.begin(), shines_.end(), [](float v) { return v > 0; });
    mesh->Set(std::move(positions_), std::move(normals_), std::move(colors_),
              std::move(triangles_));
    if (shiny) mesh->SetShine(std::move(shines_));
    shines_.clear();
    // These indices point into the arrays just handed over, so the next mesh must not find them.
    // shine_ is not reset and carries on.
    smoothCorners_.clear();
    positions_.clear();
    normals_.clear();
    colors_.clear();
    triangles_.clear();
    return mesh;
}

}  // namespace content
