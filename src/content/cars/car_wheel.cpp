#include <cmath>

#include "content/cars/car_parts.h"
#include "content/cars/mesh_accumulator.h"
#include "engine/render/mesh.h"

namespace content {
namespace {

using engine::Color;
using engine::Vector3;

const Color kTyre{0.045f, 0.045f, 0.05f, 1.0f};
const Color kSidewall{0.08f, 0.08f, 0.085f, 1.0f};
const Color kRimBright{0.8f, 0.81f, 0.84f, 1.0f};
const Color kRimDark{0.16f, 0.17f, 0.19f, 1.0f};
const Color kDisc{0.32f, 0.32f, 0.33f, 1.0f};
const Color kHub{0.1f, 0.1f, 0.11f, 1.0f};
const Color kCaliper{0.78f, 0.1f, 0.07f, 1.0f};

constexpr int kSegments = 10;

Vector3 Ring(float r, int i, float x) {
    const float a = 2.0f * engine::kPi * static_cast<float>(i) / kSegments;
    return {x, r * std::cos(a), r * std::sin(a)};
}

Vector3 Radial(int i) { return Ring(1.0f, i, 0.0f); }

// Flat faces whose corners neighbours share: a wheel is re-placed every
// frame it turns, so each corner saved is work saved.
void FlatQuad(MeshAccumulator& mesh, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Color color,
              Vector3 outward) {
    const Vector3 n = outward.Normalized();
    mesh.SmoothQuad({a, b, c, d}, {n, n, n, n}, color);
}
void FlatTriangle(MeshAccumulator& mesh, Vector3 a, Vector3 b, Vector3 c, Color color,
                  Vector3 outward) {
    const Vector3 n = outward.Normalized();
    mesh.SmoothQuad({a, b, c, a}, {n, n, n, n}, color);
}

}  // namespace

std::shared_ptr<engine::Mesh> BuildCarWheel(const std::string& name, const CarStyle& style,
                                            float radius) {
    MeshAccumulator mesh;
    const float hx = kTyreWidth * 0.5f;
    const float rim = radius * 0.68f;
    const float dish = hx * 0.45f;  // how far the spokes sit inside the tyre's face
    const Color spoke = style.darkRims ? kRimDark : kRimBright;
    for (int i = 0; i < kSegments; ++i) {
        const int j = i + 1;
        // Tread, rounded into the sidewalls by its normals.
        mesh.SetShine(0.0f);
        const Vector3 ri = Radial(i), rj = Radial(j);
        const Vector3 l{-0.5f, 0, 0}, r{0.5f, 0, 0};
        mesh.SmoothQuad(
            {Ring(radius, i, -hx), Ring(radius, i, hx), Ring(radius, j, hx), Ring(radius, j, -hx)},
            {(ri + l).Normalized(), (ri + r).Normalized(), (rj + r).Normalized(),
             (rj + l).Normalized()},
            kTyre);
        for (float sx : {-1.0f, 1.0f}) {
            const Vector3 side{sx, 0, 0};
            mesh.SetShine(0.0f);
            FlatQuad(mesh, Ring(radius, i, sx * hx), Ring(rim, i, sx * hx), Ring(rim, j, sx * hx),
                     Ring(radius, j, sx * hx), kSidewall, side);
            // The rim's chrome lip, stepping in to the dish.
            mesh.SetShine(kChromeShine);
            FlatQuad(mesh, Ring(rim, i, sx * hx), Ring(rim * 0.93f, i, sx * hx),
                     Ring(rim * 0.93f, j, sx * hx), Ring(rim, j, sx * hx), kRimBright, side);
            // The brake disc, deep in the wheel, seen between the spokes.
            mesh.SetShine(kTrimShine);
            FlatTriangle(mesh, {sx * dish * 0.2f, 0, 0}, Ring(rim * 0.93f, i, sx * dish * 0.2f),
                         Ring(rim * 0.93f, j, sx * dish * 0.2f), kDisc, side);
        }
    }
    // Spokes from the hub to the lip, each a wedge with a gap beside it, so
    // a turning wheel shows its turning.
    const int spokes = std::max(3, style.spokes);
    const float width = engine::kPi / static_cast<float>(spokes) * 0.55f;
    for (int s = 0; s < spokes; ++s) {
        const float a = 2.0f * engine::kPi * static_cast<float>(s) / static_cast<float>(spokes);
        auto at = [](float r, float angle, float x) {
            return Vector3{x, r * std::cos(angle), r * std::sin(angle)};
        };
        for (float sx : {-1.0f, 1.0f}) {
            const float x = sx * dish;
            mesh.SetShine(kChromeShine);
            FlatQuad(mesh, at(rim * 0.2f, a - width * 0.8f, x), at(rim * 0.93f, a - width, x),
                     at(rim * 0.93f, a + width, x), at(rim * 0.2f, a + width * 0.8f, x), spoke,
                     {sx, 0, 0});
        }
    }
    mesh.SetShine(kTrimShine);
    for (float sx : {-1.0f, 1.0f}) {
        for (int i = 0; i < 6; ++i) {
            const float a0 = 2.0f * engine::kPi * static_cast<float>(i) / 6.0f;
            const float a1 = 2.0f * engine::kPi * static_cast<float>(i + 1) / 6.0f;
            const float r = rim * 0.22f, x = sx * (dish + 0.005f);
            FlatTriangle(mesh, {x, 0, 0}, {x, r * std::cos(a0), r * std::sin(a0)},
                         {x, r * std::cos(a1), r * std::sin(a1)}, kHub, {sx, 0, 0});
        }
    }
    return mesh.Finish(name + "Wheel");
}

std::shared_ptr<engine::Mesh> BuildCarCaliper(const std::string& name, float wheelRadius,
                                              float outboard) {
    MeshAccumulator mesh;
    mesh.SetShine(kTrimShine);
    // On the disc's edge behind and above the hub (the rig mounts the block
    // a little behind the axle), between the disc and the spokes.
    mesh.Box({outboard, wheelRadius * 0.3f, 0.1f - wheelRadius * 0.44f},
             {0.03f, wheelRadius * 0.28f, wheelRadius * 0.3f}, kCaliper);
    return mesh.Finish(name + "Caliper");
}

}  // namespace content
