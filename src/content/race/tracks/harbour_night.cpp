#include "content/cars/mesh_accumulator.h"
#include "content/pictures/raster.h"
#include "content/race/tracks/track_kit.h"
#include "content/race/tracks/tracks.h"
#include "engine/core/game_object.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/render_settings.h"

namespace content::track {

using engine::Color;
using engine::Vector3;

void BuildHarbourNight(engine::Transform* t) {
    engine::RenderSettings::ambientLight = {0.13f, 0.10f, 0.18f, 1.0f};
    engine::RenderSettings::skyboxColor = Hex(0x140A24);
    engine::RenderSettings::fogColor = Hex(0x1A1030);
    engine::RenderSettings::fogStartDistance = 30.0f;
    engine::RenderSettings::fogEndDistance = 260.0f;
    // What the cars' paint mirrors: the sky, the road and the quay's lamps.
    engine::RenderSettings::reflectionSky = {0.14f, 0.09f, 0.2f, 1.0f};
    engine::RenderSettings::reflectionGround = {0.06f, 0.05f, 0.08f, 1.0f};
    engine::RenderSettings::reflectionLamps = {0.8f, 0.6f, 0.62f, 1.0f};
    SetSun({50, 140, 0}, {0.55f, 0.4f, 0.75f}, 0.22f);

    // Teal-white quay lamps, close together along the water's edge.
    const Palette p{Hex(0x17161D), Hex(0xE4DEEE), Hex(0x2A2632), Hex(0x14121A), Hex(0x5A5668),
                    Hex(0x150F22), Hex(0x7FF0E0), Hex(0x3A3448), Hex(0xA8FFF0), 1.5f,
                    24.0f,         32.0f,         true};
    BuildRoad(t, p);
    BuildStartLine(t, p);
    BuildDistanceBoards(t, p);
    BuildFinishGantry(t, p);
    BuildLamps(t, p);

    // Water to the left, beyond a low quay wall with bollards. The road's
    // verge lies over it out to kVergeOuter, so the water starts where the
    // verge ends: beneath it, water would be drawn every frame and never seen.
    const float waterEdge = kRoadLeft - 6.0f;
    const float waterNear = kRoadCentre - kVergeOuter, waterFar = waterEdge - 300.0f;
    Place("Water", t,
          engine::MeshBuilder::Plane("Water", waterNear - waterFar, kRoadEnd - kRoadBegin + 300.0f),
          Mat("Water", Hex(0x0A0E22), Hex(0x04061A)),
          {(waterNear + waterFar) / 2, -0.6f, (kRoadBegin + kRoadEnd) / 2});
    Chunks quay;
    quay.Box({waterEdge + 2.5f, 0.1f, (kRoadBegin + kRoadEnd) / 2},
             {6.0f, 0.2f, kRoadEnd - kRoadBegin}, Hex(0x2A2833));
    quay.Box({waterEdge, 0.35f, (kRoadBegin + kRoadEnd) / 2}, {0.5f, 0.7f, kRoadEnd - kRoadBegin},
             Hex(0x3A3848));
    for (float z = kRoadBegin; z < kRoadEnd; z += 12.0f) {
        quay.Box({waterEdge + 0.8f, 0.45f, z}, {0.5f, 0.7f, 0.5f}, Hex(0x18161E));
    }
    Dice dice(33);
    // Streaks of lamplight on the water would all lie under the verge, where
    // no one sees them; the throws they took are skipped, so the containers
    // stack as they always have.
    dice.Skip(160 * 3);
    quay.Place("Quay", t, Mat("Quay", Color::White()));

    // Containers stacked two to four high on the right, in shipping colours,
    // and cranes over them with red lights on their booms.
    const Color boxes[] = {Hex(0x9A2A22), Hex(0x1E4E8A), Hex(0x2A7A4A),
                           Hex(0xC86A1E), Hex(0x6A6E78), Hex(0x8A1E5A)};
    Chunks stacks, cranes;
    for (float z = kRoadBegin; z < kRoadEnd + 40.0f; z += 6.6f) {
        for (int row = 0; row < 3; ++row) {
            const int height = 1 + static_cast<int>(dice.Range(0.0f, 3.99f));
            const float x = kRoadRight + 6.0f + row * 2.8f;
            for (int level = 0; level < height; ++level) {
                const Color c = boxes[static_cast<int>(dice.Range(0.0f, 5.99f))];
                stacks.Box({x, 1.3f + level * 2.6f, z}, {2.5f, 2.5f, 6.1f}, c);
            }
        }
    }
    auto beacon = Mat("CraneLight", Hex(0x400000), Hex(0xFF3030));
    for (float z = 40.0f; z < kRoadEnd; z += 110.0f) {
        const float x = kRoadRight + 12.0f;
        for (float dz : {-6.0f, 6.0f}) {
            for (float dx : {-5.0f, 5.0f}) {
                cranes.Box({x + dx, 14.0f, z + dz}, {0.8f, 28.0f, 0.8f}, Hex(0xC8A03A));
            }
        }
        cranes.Box({x, 28.5f, z}, {11.0f, 1.6f, 13.0f}, Hex(0xC8A03A));
        // The boom reaches out over the road towards the water.
        cranes.Box({x - 18.0f, 27.0f, z}, {40.0f, 1.2f, 1.6f}, Hex(0xB8902E));
        Block("CraneLight", t, {0.7f, 0.7f, 0.7f}, beacon, {x - 37.5f, 27.9f, z});
        Block("CraneLight", t, {0.7f, 0.7f, 0.7f}, beacon, {x, 29.8f, z});
    }
    stacks.Place("Containers", t, Mat("Containers", Color::White()));
    cranes.Place("Cranes", t, Mat("Cranes", Color::White()));
}

}  // namespace content::track
