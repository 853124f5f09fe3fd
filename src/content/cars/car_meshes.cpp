/*
 * Builds the meshes of one car and hangs them on its game objects. Body, lamps, wheel and calipers
 * come from the part builders, while the lamp glows and the ground shadow are made here as flat
 * sheets of concentric rings whose alpha falls to zero at the rim. Building and attaching are
 * separate steps joined only by a struct of shared mesh pointers, so one set of meshes can dress
 * several cars. Attaching creates the body, lamp, glow and shadow children itself but expects the
 * wheel and brake objects to exist already.
 */
#include "content/cars/car_meshes.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "content/cars/car_parts.h"
#include "engine/core/game_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"

namespace content {
namespace {

using engine::Color;
using engine::Vector3;

// Unlit rings round a centre: each ring a colour (alpha fading outwards),
// wound to be seen from `facing`. Drawn blended, so a glow or a shadow
// softens into what is behind it.
class Halo {
  public:
    explicit Halo(Vector3 facing) : facing_(facing) {}

    // `rings[0]` is the centre (its size ignored); the others' half sizes
    // along `u` and `v`, with their colours.
    void Add(Vector3 centre, Vector3 u, Vector3 v,
             const std::vector<std::pair<float, Color>>& rings, int segments) {
        // Indices are relative to the vertices already stored, so several halos can share one
        // mesh: with 8 segments and two rings a halo takes 1 + 2 * 8 = 17 vertices, and the second
        // one starts at 17.
        const auto first = static_cast<std::uint32_t>(positions_.size());
        positions_.push_back(centre);
        colors_.push_back(rings[0].second);
        for (std::size_t r = 1; r < rings.size(); ++r) {
            for (int i = 0; i < segments; ++i) {
                const float a =
                    2.0f * engine::kPi * static_cast<float>(i) / static_cast<float>(segments);
                // A squircle: round lamps stay round, a footprint keeps its corners soft.
                const float c = std::cos(a), s = std::sin(a);
                // The power below 1 pushes the diagonals outwards: at 45 degrees 0.707 becomes
                // about 0.81, while the axis points stay at 1. It is taken of the absolute value
                // and the sign put back, because a negative base with a fractional exponent gives
                // NaN.
                const float cx = std::copysign(std::pow(std::fabs(c), 0.6f), c);
                const float sy = std::copysign(std::pow(std::fabs(s), 0.6f), s);
                positions_.push_back(centre + u * (rings[r].first * cx) +
                                     v * (rings[r].first * sy));
                colors_.push_back(rings[r].second);
            }
        }
        // Ring r starts after the centre and r - 1 full rings. The modulo makes the last segment
        // end on the ring's first vertex, which closes the loop without a duplicate.
        auto ringVertex = [&](std::size_t r, int i) {
            return first + 1 + static_cast<std::uint32_t>((r - 1) * segments + (i % segments));
        };
        // A fan joins the centre to ring 1, then two triangles per segment bridge each pair of
        // neighbouring rings. Ring 1 is read unconditionally, so `rings` needs at least two
        // entries.
        for (int i = 0; i < segments; ++i) {
            Triangle(first, ringVertex(1, i), ringVertex(1, i + 1));
            for (std::size_t r = 2; r < rings.size(); ++r) {
                Triangle(ringVertex(r - 1, i), ringVertex(r, i), ringVertex(r, i + 1));
                Triangle(ringVertex(r - 1, i), ringVertex(r, i + 1), ringVertex(r - 1, i + 1));
            }
        }
    }

    // Moves the arrays out, so call it once, after the last Add.
    std::shared_ptr<engine::Mesh> Finish(const std::string& name) {
        auto mesh = std::make_shared<engine::Mesh>(name);
        // No normals: drawn unlit, in its own colours.
        mesh->Set(std::move(positions_), {}, std::move(colors_), std::move(triangles_));
        return mesh;
    }

  private:
    // Flips a triangle whose normal points away from `facing_`, so Add can list corners in either
    // order and pass u and v of any handedness.
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const Vector3 n =
            Vector3::Cross(positions_[b] - positions_[a], positions_[c] - positions_[a]);
        if (Vector3::Dot(n, facing_) < 0.0f) std::swap(b, c);
        triangles_.insert(triangles_.end(), {a, b, c});
    }

    // Only the sign of a dot product with it is used, so it need not be unit length.
    Vector3 facing_;
    std::vector<Vector3> positions_;
    std::vector<Color> colors_;
    std::vector<std::uint32_t> triangles_;
};

Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

std::shared_ptr<engine::Mesh> BuildGlow(const std::string& name, const CarSilhouette& s,
                                        float wheelRadius, bool front) {
    const float half = s.length * 0.5f;
    const float zEnd = front ? half : -half;
    const float hw = CarHalfWidth(s, zEnd);
    const float y = CarBeltHeight(s, wheelRadius, zEnd) - 0.1f;
    const Color c = front ? Color{1.0f, 0.93f, 0.78f} : Color{1.0f, 0.12f, 0.06f};
    const float size = front ? 0.34f : 0.24f;
    Halo halo({0, 0, front ? 1.0f : -1.0f});
    for (float side : {-1.0f, 1.0f}) {
        // Set 4 cm beyond the end of the body, so the bodywork does not cover the glow.
        halo.Add({side * hw * 0.7f, y, zEnd + (front ? 0.04f : -0.04f)}, {1, 0, 0}, {0, 1, 0},
                 {{0.0f, WithAlpha(c, 0.55f)},
                  {size * 0.35f, WithAlpha(c, 0.3f)},
                  {size, WithAlpha(c, 0.0f)}},
                 8);
    }
    return halo.Finish(name + (front ? "HeadGlow" : "TailGlow"));
}

std::shared_ptr<engine::Mesh> BuildShadow(const std::string& name, const CarSilhouette& s) {
    Halo halo({0, 1, 0});
    const Color dark{0.0f, 0.0f, 0.0f};
    const float hx = s.width * 0.5f, hz = s.length * 0.5f;
    // Sizes are given across the car, and v stretches them by hz / hx to fit its length. For a car
    // 1.8 m wide and 4.5 m long the ratio is 2.5, so the 0.22 m soft edge at the sides becomes
    // 0.55 m at the ends. The 2 cm lift keeps the sheet from lying in the same plane as the road.
    halo.Add({0, 0.02f, 0}, {1, 0, 0}, {0, 0, hz / hx},
             {{0.0f, WithAlpha(dark, 0.7f)},
              {hx * 0.85f, WithAlpha(dark, 0.6f)},
              {hx + 0.22f, WithAlpha(dark, 0.0f)}},
             14);
    return halo.Finish(name + "Shadow");
}

void AddMesh(engine::GameObject& object, std::shared_ptr<engine::Mesh> mesh,
             Color color = Color::White(), Color emissive = Color::Black()) {
    object.AddComponent<engine::MeshFilter>()->mesh = std::move(mesh);
    object.AddComponent<engine::MeshRenderer>(
        std::make_shared<engine::Material>(object.Name(), color, emissive));
}

// Just under full: what the draw list takes for a blended surface.
const Color kBlended{1.0f, 1.0f, 1.0f, 0.999f};

}  // namespace

// Call it once per root: the children are created anew each time, with no search for existing
// ones.
void AttachCarMeshes(engine::GameObject& root, const CarMeshes& meshes,
                     const std::array<engine::GameObject*, 4>& wheels,
                     const std::array<engine::GameObject*, 4>& brakeBlocks) {
    engine::Transform* parent = root.transform();
    AddMesh(*engine::GameObject::Create("Body", parent), meshes.body);
    AddMesh(*engine::GameObject::Create("HeadLamps", parent), meshes.headLamps, Color::White(),
            {0.95f, 0.9f, 0.75f});
    AddMesh(*engine::GameObject::Create("TailLamps", parent), meshes.tailLamps, Color::White(),
            {0.8f, 0.05f, 0.03f});
    AddMesh(*engine::GameObject::Create("HeadGlow", parent), meshes.headGlow, kBlended);
    AddMesh(*engine::GameObject::Create("TailGlow", parent), meshes.tailGlow, kBlended);
    AddMesh(*engine::GameObject::Create("Shadow", parent), meshes.shadow, kBlended);
    for (engine::GameObject* wheel : wheels) {
        // A null slot is skipped, so a rig may lack a wheel or a brake block.
        if (wheel) AddMesh(*wheel, meshes.wheel);
    }
    for (std::size_t i = 0; i < brakeBlocks.size(); ++i) {
        if (brakeBlocks[i]) {
            // Even slots are the left wheels, odd ones the right, so the callers' front left,
            // front right, rear left, rear right order must hold.
            AddMesh(*brakeBlocks[i], i % 2 == 0 ? meshes.brakeBlock : meshes.brakeBlockRight);
        }
    }
}

CarMeshes BuildCarMeshes(const std::string& name, const CarSilhouette& body, float wheelRadius,
                         Color paint, const CarStyle& style) {
    CarMeshes meshes;
    meshes.body = BuildCarBody(name, body, style, wheelRadius, paint);
    meshes.headLamps = BuildCarLamps(name, body, style, wheelRadius, true);
    meshes.tailLamps = BuildCarLamps(name, body, style, wheelRadius, false);
    meshes.headGlow = BuildGlow(name, body, wheelRadius, true);
    meshes.tailGlow = BuildGlow(name, body, wheelRadius, false);
    meshes.shadow = BuildShadow(name, body);
    meshes.wheel = BuildCarWheel(name, style, wheelRadius);
    // The rig mounts a block 0.12 m inboard of its wheel's centre; the
    // caliper sits just outboard of the disc instead.
    meshes.brakeBlock = BuildCarCaliper(name, wheelRadius, -0.152f);
    // The sign flips because outboard is +X on the right side and -X on the left.
    meshes.brakeBlockRight = BuildCarCaliper(name + "Right", wheelRadius, 0.152f);
    return meshes;
}

}  // namespace content
