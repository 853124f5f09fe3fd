/*
 * Turns a car's silhouette and wheel radius into coloured meshes and hangs them on a car's
 * objects. Building and attaching are separate steps, so one set of meshes can serve several cars.
 * The body and lamp builders both take their lower edge from SillHeight, and everything that
 * stands on the hood or deck asks TopLineAt for its height, so the parts stay joined when a
 * silhouette changes. Paint is baked into the mesh colours; materials add only the lamps' glow.
 */
#include "content/cars/car_meshes.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "content/cars/mesh_accumulator.h"
#include "engine/core/game_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"

namespace content {
namespace {

using engine::Color;
using engine::Vector3;
using Point = MeshAccumulator::ProfilePoint;
using Spoiler = CarSilhouette::Spoiler;

const Color kGlass{0.07f, 0.09f, 0.12f, 1.0f};
const Color kTrim{0.06f, 0.06f, 0.07f, 1.0f};
const Color kTyre{0.05f, 0.05f, 0.05f, 1.0f};
const Color kRimLight{0.78f, 0.79f, 0.82f, 1.0f};
const Color kRimDark{0.25f, 0.26f, 0.28f, 1.0f};
const Color kCaliper{0.75f, 0.1f, 0.08f, 1.0f};
const Color kHeadLamp{1.0f, 0.97f, 0.86f, 1.0f};
const Color kTailLamp{0.9f, 0.06f, 0.04f, 1.0f};

// Keep this even: the rim shades alternate by segment index, so an odd count would put two light
// segments side by side where the circle closes.
constexpr int kWheelSegments = 8;

// Height of the body's top line at `z`, between the points that define it.
float TopLineAt(const std::vector<Point>& topLine, float z) {
    // The points must run from front to back. On the TunerCoupe the wing at z = -1.9 falls between
    // the deck point (-1.548, 0.86) and the tail (-2.15, 0.84), which gives about 0.848. The a.z
    // != b.z test prevents a division by zero on a vertical step.
    for (std::size_t i = 0; i + 1 < topLine.size(); ++i) {
        const Point& a = topLine[i];
        const Point& b = topLine[i + 1];
        if (z <= a.z && z >= b.z && a.z != b.z) {
            return a.y + (b.y - a.y) * (a.z - z) / (a.z - b.z);
        }
    }
    // A z outside the profile gets the tail's height, even one ahead of the nose.
    return topLine.back().y;
}

void AddSpoiler(MeshAccumulator& mesh, const CarSilhouette& s, const std::vector<Point>& top,
                Color paint) {
    const float half = s.length * 0.5f;
    switch (s.spoiler) {
        case Spoiler::None:
            return;
        case Spoiler::Lip: {
            // The lip is 0.22 m deep, so its rear edge ends 1 cm short of the tail; half its
            // thickness is the 0.03 m lift that rests it on the deck.
            const float z = -half + 0.12f;
            mesh.Box({0, TopLineAt(top, z) + 0.03f, z}, {s.width * 0.9f, 0.06f, 0.22f}, paint);
            return;
        }
        case Spoiler::RoofLip: {
            // Centred 0.1 m behind the roof's rear edge, the 0.26 m deep lip overlaps the roof by
            // 3 cm and overhangs the rear window by 23 cm.
            const float z = s.roofRear * half - 0.1f;
            mesh.Box({0, s.roofHeight - 0.01f, z}, {s.width - 2.0f * s.cabinInset, 0.04f, 0.26f},
                     kTrim);
            return;
        }
        case Spoiler::Wing:
        case Spoiler::TallWing: {
            const bool tall = s.spoiler == Spoiler::TallWing;
            const float z = -half + 0.25f;
            const float base = TopLineAt(top, z);
            const float rise = tall ? 0.42f : 0.24f;
            const float span = s.width * (tall ? 0.96f : 0.84f);
            mesh.Box({0, base + rise, z}, {span, 0.05f, 0.32f}, tall ? kTrim : paint);
            // Each strut is as tall as the wing's rise and centred halfway up, so it reaches from
            // the deck to the blade. Only the tall wing gets end plates.
            for (float side : {-1.0f, 1.0f}) {
                mesh.Box({side * s.width * 0.28f, base + rise * 0.5f, z}, {0.05f, rise, 0.12f},
                         kTrim);
                if (tall) {
                    mesh.Box({side * span * 0.5f, base + rise, z}, {0.03f, 0.18f, 0.38f}, paint);
                }
            }
            return;
        }
    }
}

std::shared_ptr<engine::Mesh> BuildBody(const std::string& name, const CarSilhouette& s,
                                        float wheelRadius, Color paint) {
    MeshAccumulator mesh;
    const float half = s.length * 0.5f;
    const float sill = SillHeight(s, wheelRadius);
    const float zWindscreen = s.windscreenBase * half;
    const float zRearWindow = s.rearWindowBase * half;
    // The top line from the front bumper back.
    const std::vector<Point> top{{half, s.noseHeight},
                                 {zWindscreen, s.hoodHeight},
                                 {zRearWindow, s.deckHeight},
                                 {-half, s.tailHeight}};
    const float w = s.width * 0.5f;

    // Main shell above the arches. Edges: floor, nose, hood, under the
    // cabin, deck, tail.
    mesh.Prism({{-half, sill}, {half, sill}, top[0], top[1], top[2], top[3]}, -w, w, paint,
               {paint});
    // The glasshouse sits a hair into the shell so the two never flicker.
    const float cw = w - s.cabinInset;
    // The colours follow the outline's edges: glass windscreen, painted roof, glass rear window,
    // and the closing edge hidden inside the shell.
    mesh.Prism({{zWindscreen, s.hoodHeight - 0.01f},
                {s.roofFront * half, s.roofHeight},
                {s.roofRear * half, s.roofHeight},
                {zRearWindow, s.deckHeight - 0.01f}},
               -cw, cw, kGlass, {kGlass, paint, kGlass, paint});

    // Between the wheels, and the bumpers ahead of and behind them.
    const float axle = s.wheelbase * 0.5f;
    // Staying 2 cm below the sill keeps the lower boxes from getting zero or negative depth on a
    // car with a low sill.
    const float underside = std::min(s.clearance, sill - 0.02f);
    const float sillDepth = sill - underside;
    // Narrower than the gap between the tyres, because this box runs from axle to axle and would
    // otherwise cut through the wheels.
    mesh.Box({0, underside + sillDepth * 0.5f, 0},
             {s.width - 2.0f * (kTyreWidth + 0.04f), sillDepth, s.wheelbase}, kTrim);
    for (float end : {-1.0f, 1.0f}) {
        // The bumper starts 4 cm clear of the tyre and ends flush with the body. With half = 2.15,
        // axle 1.275 and radius 0.33 it is 0.505 m deep; the 0.1 m minimum covers wheels set close
        // to the end.
        const float inner = axle + wheelRadius + 0.04f;
        const float depth = std::max(0.1f, half - inner);
        mesh.Box({0, underside + sillDepth * 0.5f, end * (half - depth * 0.5f)},
                 {s.width, sillDepth, depth}, paint);
    }
    // Side skirts between the arches.
    for (float side : {-1.0f, 1.0f}) {
        mesh.Box({side * (w - 0.03f), underside + sillDepth * 0.5f, 0},
                 {0.06f, sillDepth, s.wheelbase - 2.0f * wheelRadius - 0.1f}, kTrim);
    }
    // Where the hood or deck is lower than the tyres, the fenders bulge over them.
    const float tyreTop = 2.0f * wheelRadius;
    for (float end : {-1.0f, 1.0f}) {
        const float z = end * axle;
        // Each axle is tested by itself. On the TunerCoupe the tyre top is 0.66, so the limit is
        // 0.71: the hood over the front axle is at about 0.695 and gets fenders, the deck over the
        // rear at about 0.85 does not.
        if (TopLineAt(top, z) >= tyreTop + 0.05f) continue;
        const float height = tyreTop + 0.06f - sill;
        const float width = kTyreWidth + 0.08f;
        for (float side : {-1.0f, 1.0f}) {
            mesh.Box({side * (w - width * 0.5f), sill + height * 0.5f, z},
                     {width, height, 2.0f * wheelRadius + 0.16f}, paint);
        }
    }
    // Grille on the nose.
    const float noseMid = (sill + s.noseHeight) * 0.5f;
    // The minimum height matters on a very low nose: the Prototype has only 0.1 m between sill and
    // nose, and 45% of that would be 0.045 m.
    mesh.Box({0, noseMid, half + 0.005f},
             {s.width * 0.45f, std::max(0.06f, (s.noseHeight - sill) * 0.45f), 0.02f}, kTrim);
    if (s.hoodScoop) {
        const float z = (half + zWindscreen) * 0.5f;
        mesh.Box({0, TopLineAt(top, z) + 0.04f, z}, {0.5f, 0.08f, 0.5f}, kTrim);
    }
    AddSpoiler(mesh, s, top, paint);
    return mesh.Finish(name + "Body");
}

std::shared_ptr<engine::Mesh> BuildLamps(const std::string& name, const CarSilhouette& s,
                                         float wheelRadius, bool front) {
    MeshAccumulator mesh;
    const float half = s.length * 0.5f;
    const float sill = SillHeight(s, wheelRadius);
    const float top = front ? s.noseHeight : s.tailHeight;
    // Lamps hang 7 cm below the top edge but never sink under the sill. The Prototype's nose at
    // 0.36 would give 0.29, so its sill of 0.26 lifts them to 0.30.
    const float y = std::max(sill + 0.04f, top - 0.07f);
    const float z = front ? half + 0.01f : -half - 0.01f;
    for (float side : {-1.0f, 1.0f}) {
        mesh.Box({side * (s.width * 0.5f - 0.24f), y, z}, {0.32f, 0.07f, 0.04f},
                 front ? kHeadLamp : kTailLamp);
    }
    return mesh.Finish(name + (front ? "HeadLamps" : "TailLamps"));
}

std::shared_ptr<engine::Mesh> BuildWheel(const std::string& name, float radius) {
    MeshAccumulator mesh;
    const float hx = kTyreWidth * 0.5f;
    const float rim = radius * 0.62f;
    // A point on a circle around the X axle, starting straight up. Index kWheelSegments lands on
    // the start again, so the last segment closes without wrapping the index.
    auto ring = [](float r, int i, float x) {
        const float a = 2.0f * engine::kPi * static_cast<float>(i) / kWheelSegments;
        return Vector3{x, r * std::cos(a), r * std::sin(a)};
    };
    for (int i = 0; i < kWheelSegments; ++i) {
        const int j = i + 1;
        // Outward direction through the middle of the flat tread facet, the average of its two
        // corner directions; its length is about 0.92, not 1.
        const Vector3 out = (ring(1, i, 0) + ring(1, j, 0)) * 0.5f;
        mesh.Quad(ring(radius, i, -hx), ring(radius, i, hx), ring(radius, j, hx),
                  ring(radius, j, -hx), kTyre, out);
        // Both faces get a sidewall and a rim, so the same mesh serves left and right wheels.
        for (float sx : {-1.0f, 1.0f}) {
            const Vector3 face{sx, 0, 0};
            const float x = sx * hx;
            mesh.Quad(ring(rim, i, x), ring(radius, i, x), ring(radius, j, x), ring(rim, j, x),
                      kTyre, face);
            mesh.Triangle({x, 0, 0}, ring(rim, i, x), ring(rim, j, x),
                          i % 2 == 0 ? kRimLight : kRimDark, face);
        }
    }
    return mesh.Finish(name + "Wheel");
}

std::shared_ptr<engine::Mesh> BuildBrakeBlock(const std::string& name, float wheelRadius) {
    MeshAccumulator mesh;
    // Centred on its own origin: the brake-block object's transform alone decides where the
    // caliper sits.
    mesh.Box({}, {0.06f, wheelRadius * 0.45f, wheelRadius * 0.35f}, kCaliper);
    return mesh.Finish(name + "BrakeBlock");
}

void AddMesh(engine::GameObject& object, std::shared_ptr<engine::Mesh> mesh,
             Color emissive = Color::Black()) {
    // Moves only this function's own copy of the pointer, so the caller can give the same mesh to
    // the next wheel.
    object.AddComponent<engine::MeshFilter>()->mesh = std::move(mesh);
    object.AddComponent<engine::MeshRenderer>(
        std::make_shared<engine::Material>(object.Name(), Color::White(), emissive));
}

}  // namespace

void AttachCarMeshes(engine::GameObject& root, const CarMeshes& meshes,
                     const std::array<engine::GameObject*, 4>& wheels,
                     const std::array<engine::GameObject*, 4>& brakeBlocks) {
    engine::Transform* parent = root.transform();
    AddMesh(*engine::GameObject::Create("Body", parent), meshes.body);
    AddMesh(*engine::GameObject::Create("HeadLamps", parent), meshes.headLamps,
            {0.95f, 0.9f, 0.75f});
    AddMesh(*engine::GameObject::Create("TailLamps", parent), meshes.tailLamps,
            {0.8f, 0.05f, 0.03f});
    for (engine::GameObject* wheel : wheels) {
        // Entries may be null: the caller leaves a gap for each wheel position without a visual
        // wheel, and a wheel may have no brake block.
        if (wheel) AddMesh(*wheel, meshes.wheel);
    }
    for (engine::GameObject* block : brakeBlocks) {
        if (block) AddMesh(*block, meshes.brakeBlock);
    }
}

float SillHeight(const CarSilhouette& body, float wheelRadius) {
    // Normally a little above the hub, but at least 0.1 m below the nose so the shell keeps a
    // front face. TunerCoupe: min(0.3795, 0.45) = 0.3795; Prototype: min(0.414, 0.26) = 0.26.
    return std::min(wheelRadius * 1.15f, body.noseHeight - 0.1f);
}

// Pass the radius the car's rig is built with: it sets the sill, bumpers and fenders as well as
// the wheels, so another value would leave the body not fitting its tyres.
CarMeshes BuildCarMeshes(const std::string& name, const CarSilhouette& body, float wheelRadius,
                         Color paint) {
    CarMeshes meshes;
    meshes.body = BuildBody(name, body, wheelRadius, paint);
    meshes.headLamps = BuildLamps(name, body, wheelRadius, true);
    meshes.tailLamps = BuildLamps(name, body, wheelRadius, false);
    meshes.wheel = BuildWheel(name, wheelRadius);
    meshes.brakeBlock = BuildBrakeBlock(name, wheelRadius);
    return meshes;
}

}  // namespace content
