#include "content/menu/garage_room.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "content/cars/car_parts.h"
#include "content/cars/mesh_accumulator.h"
#include "content/scene_helpers.h"
#include "engine/core/game_object.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "menu/rotate.h"

namespace content {
namespace {

using engine::Color;
using engine::Vector3;

constexpr float kRoomHalf = 11.0f;  // the walls stand this far from the turntable
constexpr float kRoomHeight = 6.0f;
constexpr float kStripHeight = 3.4f;  // the band of light round the walls
const Color kAccent{1.0f, 0.54f, 0.12f, 1.0f};

// Polished concrete: a fan of rings round the turntable, brighter in the
// pool of light there, with a shine that mirrors the band of lamps. Few
// and large faces: software OpenGL pays for every triangle it sets up, and
// a finer grid of the same floor cost a millisecond a frame.
std::shared_ptr<engine::Mesh> BuildFloor() {
    constexpr int kSegments = 8;
    const std::vector<std::pair<float, float>> rings = {
        {0.0f, 0.2f}, {5.5f, 0.14f}, {kRoomHalf * 1.42f, 0.09f}};
    std::vector<Vector3> positions, normals;
    std::vector<Color> colors;
    for (std::size_t r = 0; r < rings.size(); ++r) {
        const int count = r == 0 ? 1 : kSegments;
        for (int i = 0; i < count; ++i) {
            const float a = 2.0f * engine::kPi * static_cast<float>(i) / kSegments;
            // The outer ring is squared off to meet the walls.
            float radius = rings[r].first;
            if (r + 1 == rings.size()) {
                radius = kRoomHalf / std::max(std::fabs(std::cos(a)), std::fabs(std::sin(a)));
            }
            const float tone = rings[r].second;
            positions.push_back({radius * std::cos(a), 0.0f, radius * std::sin(a)});
            normals.push_back({0, 1, 0});
            colors.push_back({tone, tone * 1.04f, tone * 1.12f, 1.0f});
        }
    }
    std::vector<std::uint32_t> triangles;
    auto at = [](std::size_t r, int i) {
        return r == 0 ? 0u
                      : static_cast<std::uint32_t>(1 + (r - 1) * kSegments +
                                                   static_cast<std::size_t>(i % kSegments));
    };
    // Wound clockwise seen from above, where the angle runs from +X to +Z.
    for (int i = 0; i < kSegments; ++i) {
        triangles.insert(triangles.end(), {at(0, 0), at(1, i + 1), at(1, i)});
        for (std::size_t r = 2; r < rings.size(); ++r) {
            triangles.insert(triangles.end(), {at(r - 1, i), at(r - 1, i + 1), at(r, i + 1),
                                               at(r - 1, i), at(r, i + 1), at(r, i)});
        }
    }
    auto mesh = std::make_shared<engine::Mesh>("Floor");
    const std::size_t n = positions.size();
    mesh->Set(std::move(positions), std::move(normals), std::move(colors), std::move(triangles));
    mesh->SetShine(std::vector<float>(n, 0.45f));
    return mesh;
}

// The walls are the camera's clear colour (kWallTone): drawing them would
// shade a third of the screen for one flat colour. What makes them walls is
// drawn over it: the seams between tall panels and a cornice. Long thin
// faces across the screen cost software OpenGL more than their few pixels
// suggest, so there are few of them.
const Color kWallTone{0.085f, 0.09f, 0.108f, 1.0f};

std::shared_ptr<engine::Mesh> BuildWalls() {
    MeshAccumulator mesh;
    const Color seam{0.035f, 0.037f, 0.045f}, cornice{0.05f, 0.05f, 0.06f};
    constexpr int kPanels = 6;
    const float width = 2.0f * kRoomHalf / kPanels;
    for (int wall = 0; wall < 4; ++wall) {
        // Each wall as seen from the middle of the room: along it `u`, out of it `in`.
        const float a = engine::kPi * 0.5f * static_cast<float>(wall);
        const Vector3 in{-std::sin(a), 0, -std::cos(a)};
        const Vector3 u{std::cos(a), 0, -std::sin(a)};
        const Vector3 base = in * -kRoomHalf;
        auto quad = [&](float from, float to, float y0, float y1, Color c) {
            mesh.Quad(base + u * from + Vector3{0, y0, 0}, base + u * to + Vector3{0, y0, 0},
                      base + u * to + Vector3{0, y1, 0}, base + u * from + Vector3{0, y1, 0}, c,
                      in);
        };
        for (int k = 0; k < kPanels; ++k) {
            const float s0 = -kRoomHalf + width * static_cast<float>(k);
            quad(s0 - 0.05f, s0 + 0.05f, 0.0f, kRoomHeight - 0.3f, seam);
        }
        quad(-kRoomHalf, kRoomHalf, kRoomHeight - 0.3f, kRoomHeight, cornice);
    }
    return mesh.Finish("GarageWalls");
}

// The band of light round the walls.
std::shared_ptr<engine::Mesh> BuildLights() {
    MeshAccumulator mesh;
    const Color white{1.0f, 1.0f, 1.0f};
    for (int wall = 0; wall < 4; ++wall) {
        const float a = engine::kPi * 0.5f * static_cast<float>(wall);
        const Vector3 in{-std::sin(a), 0, -std::cos(a)};
        const Vector3 u{std::cos(a), 0, -std::sin(a)};
        const Vector3 o = in * -(kRoomHalf - 0.03f);
        mesh.Quad(o + u * -kRoomHalf + Vector3{0, kStripHeight - 0.1f, 0},
                  o + u * kRoomHalf + Vector3{0, kStripHeight - 0.1f, 0},
                  o + u * kRoomHalf + Vector3{0, kStripHeight + 0.1f, 0},
                  o + u * -kRoomHalf + Vector3{0, kStripHeight + 0.1f, 0}, white, in);
    }
    return mesh.Finish("GarageLights");
}

// The turntable's disc: a polished top with a ring of the accent colour
// round its rim, and its edge.
std::shared_ptr<engine::Mesh> BuildStand(float radius, float height) {
    MeshAccumulator mesh;
    constexpr int kSegments = 24;
    const Color top{0.24f, 0.25f, 0.29f}, edge{0.3f, 0.31f, 0.35f};
    auto at = [](float r, float a, float y) {
        return Vector3{r * std::cos(a), y, r * std::sin(a)};
    };
    const Vector3 up{0, 1, 0};
    for (int i = 0; i < kSegments; ++i) {
        const float a0 = 2.0f * engine::kPi * static_cast<float>(i) / kSegments;
        const float a1 = 2.0f * engine::kPi * static_cast<float>(i + 1) / kSegments;
        mesh.SetShine(kChromeShine * 0.5f);
        mesh.Triangle(at(0, a0, height), at(radius - 0.1f, a0, height),
                      at(radius - 0.1f, a1, height), top, up);
        mesh.SetShine(0.0f);
        mesh.Quad(at(radius - 0.1f, a0, height), at(radius, a0, height), at(radius, a1, height),
                  at(radius - 0.1f, a1, height), kAccent, up);
        mesh.SetShine(kChromeShine);
        mesh.Quad(at(radius, a0, 0), at(radius, a0, height), at(radius, a1, height),
                  at(radius, a1, 0), edge, at(1, (a0 + a1) * 0.5f, 0));
    }
    return mesh.Finish("CarStand");
}

void Static(engine::GameObject* object) {
    object->GetComponent<engine::MeshRenderer>()->isStatic = true;
}

}  // namespace

void BuildGarageRoom() {
    engine::RenderSettings::Reset();
    engine::RenderSettings::ambientLight = {0.24f, 0.24f, 0.29f, 1.0f};
    engine::RenderSettings::skyboxColor = kWallTone;
    // What the paint mirrors: the dark ceiling, the floor, and the band of
    // light round the walls.
    engine::RenderSettings::reflectionSky = {0.2f, 0.21f, 0.25f, 1.0f};
    engine::RenderSettings::reflectionGround = {0.1f, 0.1f, 0.12f, 1.0f};
    engine::RenderSettings::reflectionLamps = {0.85f, 0.85f, 0.82f, 1.0f};
    AddSun({50, -30, 0}, {1, 0.96f, 0.9f}, 0.8f);

    engine::GameObject* garage = engine::GameObject::Create("Garage");
    engine::GameObject* floor = engine::GameObject::Create("Floor", garage->transform());
    AddMesh(floor, BuildFloor(), Color::White());
    Static(floor);
    engine::GameObject* walls = engine::GameObject::Create("Walls", garage->transform());
    AddMesh(walls, BuildWalls(), Color::White());
    Static(walls);
    engine::GameObject* lights = engine::GameObject::Create("Lights", garage->transform());
    AddMesh(lights, BuildLights(), Color::Black(), {0.95f, 0.95f, 0.92f, 1.0f});
    Static(lights);

    // The turntable spins slowly; the stand disc and the car's spot ride on it.
    engine::GameObject* turntable = engine::GameObject::Create("Turntable", garage->transform());
    turntable->AddComponent<ZK_Rotate>()->v = {0, 8, 0};
    engine::GameObject* stand = engine::GameObject::Create("CarStand", turntable->transform());
    AddMesh(stand, BuildStand(3.2f, 0.1f), Color::White(), kAccent * Color{0.1f, 0.1f, 0.1f, 1});
    // The spot the menu car stands on, its front three-quarters to the camera.
    engine::GameObject* place = engine::GameObject::Create("CarPlace", turntable->transform());
    place->transform()->SetLocalPosition({0, 0.1f, 0});
    place->transform()->SetLocalEulerAngles({0, 105, 0});
}

}  // namespace content
