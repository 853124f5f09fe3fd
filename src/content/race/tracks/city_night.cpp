#include <algorithm>
#include <cmath>

#include "content/cars/mesh_accumulator.h"
#include "content/pictures/raster.h"
#include "content/race/tracks/track_kit.h"
#include "content/race/tracks/tracks.h"
#include "engine/core/game_object.h"
#include "engine/render/render_settings.h"

namespace content::track {

using engine::Color;
using engine::Vector3;

void BuildCityNight(engine::Transform* t) {
    engine::RenderSettings::ambientLight = {0.10f, 0.11f, 0.18f, 1.0f};
    engine::RenderSettings::skyboxColor = Hex(0x0A1020);
    engine::RenderSettings::fogColor = Hex(0x0C1326);
    engine::RenderSettings::fogStartDistance = 30.0f;
    engine::RenderSettings::fogEndDistance = 240.0f;
    // What the cars' paint mirrors: the sky, the road and the sodium lamps running past.
    engine::RenderSettings::reflectionSky = {0.1f, 0.12f, 0.2f, 1.0f};
    engine::RenderSettings::reflectionGround = {0.07f, 0.07f, 0.08f, 1.0f};
    engine::RenderSettings::reflectionLamps = {0.85f, 0.64f, 0.42f, 1.0f};
    SetSun({55, 30, 0}, {0.35f, 0.42f, 0.7f}, 0.22f);

    const Palette p{Hex(0x15171C), Hex(0xD8DCE4), Hex(0x2A2C30), Hex(0x101318), Hex(0x3A3F4A),
                    Hex(0x10151F), Hex(0xFFB347), Hex(0x2A303C), Hex(0xFFB060), 1.5f,
                    24.0f,         30.0f,         true};
    BuildRoad(t, p, false);
    BuildStartLine(t, p);
    BuildDistanceBoards(t, p);
    BuildFinishGantry(t, p);
    BuildLamps(t, p);

    // Pavements, then towers on both sides: tall, narrow, close together.
    // The pavements and towers cover the verge, so it is laid only where it
    // shows: the strip between them and the alleys between towers, each
    // reaching a little under the towers, whose walls stand on the road's
    // level, a little above the verge.
    Dice dice(7);
    Chunks towers, warm, cool;
    const float pavementEdge = kRoadWidth / 2 + 5.5f, frontage = kRoadWidth / 2 + 6.5f;
    const float tuck = 0.5f;
    auto verge = [&](float side, float z0, float z1, float from, float to) {
        z0 = std::max(z0, kRoadBegin), z1 = std::min(z1, kRoadEnd);
        if (z1 <= z0) return;
        const float inner = kRoadCentre + side * from, outer = kRoadCentre + side * to;
        towers.Face({std::min(inner, outer), kVergeHeight, z0}, {std::abs(outer - inner), 0, 0},
                    {0, 0, z1 - z0}, {0, 1, 0}, p.verge);
    };
    for (float side : {-1.0f, 1.0f}) {
        towers.Row(
            {kRoadCentre + side * (kRoadWidth / 2 + 3.0f), 0.1f, kRoadBegin + kTileLength / 2},
            {5.0f, 0.2f, kTileLength},
            static_cast<int>(std::ceil((kRoadEnd - kRoadBegin) / kTileLength)), {Hex(0x23272F)});
    }
    for (float z = kRoadBegin; z < kRoadEnd; z += kTileLength) {
        for (float side : {-1.0f, 1.0f}) {
            verge(side, z, z + kTileLength, pavementEdge, frontage + tuck);
        }
    }
    const Color glassA = Hex(0x1B2436), glassB = Hex(0x232B3D), concrete = Hex(0x2B2E36);
    for (float side : {-1.0f, 1.0f}) {
        float z = kRoadBegin;
        bool first = true;
        Chunks::InFront before;
        while (z < kRoadEnd + 60.0f) {
            const float depth = dice.Range(12.0f, 20.0f), width = dice.Range(12.0f, 22.0f);
            const float height = dice.Range(18.0f, 70.0f);
            const float x = kRoadCentre + side * (kRoadWidth / 2 + 6.5f + depth / 2);
            const Vector3 centre{x, height / 2, z + width / 2};
            const Vector3 size{depth, height, width};
            const float pick = dice.Next();
            const Color wall = pick < 0.4f ? glassA : pick < 0.8f ? glassB : concrete;
            if (first) {
                towers.Box(centre, size, wall);
            } else {
                towers.Box(centre, size, wall, before);
            }
            // A crown on the taller ones.
            if (height > 45.0f) {
                towers.Box({x, height + 2.0f, centre.z}, {depth * 0.6f, 4.0f, width * 0.6f},
                           concrete);
            }
            FacadeWindows(warm, cool, centre, size, -side, 0.45f, dice);
            const float end = z + width;
            z = end + dice.Range(1.0f, 6.0f);
            first = false;
            before = {z - end, depth, height};
            // A camera on the road sees at most a few metres into an alley
            // (its view is never near side-on); the ground goes a good way
            // further, as deep as the towers.
            verge(side, end - tuck, z + tuck, frontage + tuck, frontage + 20.0f);
        }
    }
    towers.Place("Towers", t, Mat("Towers", Color::White()));
    warm.Place("WarmWindows", t, Mat("WarmWindows", Hex(0xE8A24A), Color::Black()));
    cool.Place("CoolWindows", t, Mat("CoolWindows", Hex(0x9CC8F0), Color::Black()));
    // The skyline beyond the finish, fogged to a silhouette with a few
    // lights and the red tips of masts.
    Chunks skyline;
    for (int i = 0; i < 14; ++i) {
        const float h = dice.Range(40.0f, 110.0f);
        skyline.Box({-80.0f + i * 13.0f, h / 2, 640.0f + dice.Range(0.0f, 40.0f)},
                    {dice.Range(8.0f, 14.0f), h, 10.0f}, Hex(0x121A2C));
    }
    skyline.Place("Skyline", t, Mat("Skyline", Color::White()));
}

}  // namespace content::track
