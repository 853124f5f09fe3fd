/*
 * Assembles each shape in a temporary Geometry, then turns it into a Mesh through Finish. Shapes
 * add vertices with explicit normals and pass triangles in any corner order, since Triangle fixes
 * the winding from an outward direction. Box and Plane consist of quads; Cylinder makes its side
 * and caps separately because they need different normals at the same positions.
 */
#include "engine/render/mesh_builder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine {
namespace {

struct Geometry {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<std::uint32_t> triangles;

    // Pushes a position and a normal together, so both arrays stay the same length, as Mesh::Set
    // requires. The returned index is what Triangle expects.
    std::uint32_t Add(Vector3 p, Vector3 n) {
        positions.push_back(p);
        normals.push_back(n);
        return static_cast<std::uint32_t>(positions.size() - 1);
    }
    // Orders the corners so the face looks towards `outward`, which keeps
    // every builder's winding right without working it out per face.
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, Vector3 outward) {
        const Vector3 face =
            Vector3::Cross(positions[b] - positions[a], positions[c] - positions[a]);
        // Swapping two corners reverses the face. Box's +X and -X quads use the same u and v, so
        // their cross products both point to +X, and only the -X triangles are swapped.
        if (Vector3::Dot(face, outward) < 0.0f) std::swap(b, c);
        triangles.insert(triangles.end(), {a, b, c});
    }
    // Here u and v are half edges: the corners lie at centre ± u ± v, so the quad is twice as long
    // as each. Both triangles share the diagonal from i0 to i2.
    void Quad(Vector3 centre, Vector3 u, Vector3 v, Vector3 normal) {
        const std::uint32_t i0 = Add(centre - u - v, normal);
        const std::uint32_t i1 = Add(centre + u - v, normal);
        const std::uint32_t i2 = Add(centre + u + v, normal);
        const std::uint32_t i3 = Add(centre - u + v, normal);
        Triangle(i0, i1, i2, normal);
        Triangle(i0, i2, i3, normal);
    }
    std::shared_ptr<Mesh> Finish(std::string name, Color color) {
        auto mesh = std::make_shared<Mesh>(std::move(name));
        // Must be sized before the positions are moved out below. Finish empties the Geometry, so
        // call it once, last.
        std::vector<Color> colors(positions.size(), color);
        mesh->Set(std::move(positions), std::move(normals), std::move(colors),
                  std::move(triangles));
        return mesh;
    }
};

}  // namespace

std::shared_ptr<Mesh> MeshBuilder::Box(std::string name, Vector3 size, Color color) {
    const Vector3 h = size * 0.5f;
    const Vector3 x{h.x, 0, 0}, y{0, h.y, 0}, z{0, 0, h.z};
    Geometry g;
    g.Quad(x, y, z, Vector3::Right());
    g.Quad(-x, y, z, -Vector3::Right());
    g.Quad(y, x, z, Vector3::Up());
    g.Quad(-y, x, z, -Vector3::Up());
    g.Quad(z, x, y, Vector3::Forward());
    g.Quad(-z, x, y, -Vector3::Forward());
    return g.Finish(std::move(name), color);
}

std::shared_ptr<Mesh> MeshBuilder::Cylinder(std::string name, float radius, float width,
                                            int segments, Color color) {
    // Two segments would put the ring directions opposite each other; their midpoint would be
    // about zero and could not orient the side faces.
    segments = std::max(segments, 3);
    const float hx = width * 0.5f;
    Geometry g;
    std::vector<Vector3> ring;
    for (int i = 0; i < segments; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
        ring.push_back({0.0f, std::cos(a), std::sin(a)});
    }
    const auto n = static_cast<std::uint32_t>(segments);
    const std::uint32_t side = static_cast<std::uint32_t>(g.positions.size());
    // Direction i yields vertex 2i at -hx and 2i + 1 at +hx. The unit direction doubles as the
    // normal, which shades the side smoothly.
    for (const Vector3& d : ring) {
        g.Add(Vector3{-hx, 0, 0} + d * radius, d);
        g.Add(Vector3{hx, 0, 0} + d * radius, d);
    }
    for (std::uint32_t i = 0; i < n; ++i) {
        // Wraps round to close the side: with 24 segments, i = 23 pairs with j = 0, and its first
        // triangle uses vertices 46, 0 and 47.
        const std::uint32_t j = (i + 1) % n;
        const Vector3 out = (ring[i] + ring[j]) * 0.5f;
        g.Triangle(side + 2 * i, side + 2 * j, side + 2 * i + 1, out);
        g.Triangle(side + 2 * i + 1, side + 2 * j, side + 2 * j + 1, out);
    }
    for (float sx : {-1.0f, 1.0f}) {
        const Vector3 normal{sx, 0, 0};
        const std::uint32_t centre = g.Add({sx * hx, 0, 0}, normal);
        // The rim follows its centre vertex directly, so rim point i has index centre + 1 + i.
        for (const Vector3& d : ring) g.Add(Vector3{sx * hx, 0, 0} + d * radius, normal);
        for (std::uint32_t i = 0; i < n; ++i) {
            g.Triangle(centre, centre + 1 + i, centre + 1 + (i + 1) % n, normal);
        }
    }
    return g.Finish(std::move(name), color);
}

std::shared_ptr<Mesh> MeshBuilder::Plane(std::string name, float width, float length, Color color) {
    Geometry g;
    g.Quad(Vector3::Zero(), {width * 0.5f, 0, 0}, {0, 0, length * 0.5f}, Vector3::Up());
    return g.Finish(std::move(name), color);
}

}  // namespace engine
