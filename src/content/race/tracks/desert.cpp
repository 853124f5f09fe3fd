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

void BuildDesert(engine::Transform* t) {
    // Warm afternoon: a low sun from the side throws long light across the
    // road; the haze takes the colour of hot sand.
    engine::RenderSettings::ambientLight = {0.42f, 0.36f, 0.30f, 1.0f};
    engine::RenderSettings::skyboxColor = Hex(0x9CC0DC);
    engine::RenderSettings::fogColor = Hex(0xE2C49A);
    engine::RenderSettings::fogStartDistance = 60.0f;
    engine::RenderSettings::fogEndDistance = 480.0f;
    // What the cars' paint mirrors: the sky, the road and the bright horizon.
    engine::RenderSettings::reflectionSky = {0.5f, 0.64f, 0.82f, 1.0f};
    engine::RenderSettings::reflectionGround = {0.5f, 0.4f, 0.3f, 1.0f};
    engine::RenderSettings::reflectionLamps = {0.45f, 0.42f, 0.36f, 1.0f};
    SetSun({22, -60, 0}, {1.0f, 0.86f, 0.66f}, 1.15f);

    const Palette p{Hex(0x4A4642), Hex(0xF2EEE4), Hex(0x000000), Hex(0xC89A62), Hex(0xB8B0A4),
                    Hex(0xF2EEE4), Hex(0x1A1410), Hex(0x6A625A), Hex(0xFFFFFF), 0.0f,
                    0.0f,          40.0f,         false};
    BuildRoad(t, p);
    BuildStartLine(t, p);
    BuildDistanceBoards(t, p);
    BuildFinishGantry(t, p);

    Dice dice(5);
    Chunks rocks, scrub;
    // Mesas far off on both sides: layered, flat-topped, red to ochre.
    const Color layers[] = {Hex(0xA0482A), Hex(0xB8643A), Hex(0xC88050)};
    for (int i = 0; i < 22; ++i) {
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        const float x = kRoadCentre + side * dice.Range(70.0f, 160.0f);
        const float z = dice.Range(-40.0f, 700.0f);
        float w = dice.Range(30.0f, 70.0f), d = dice.Range(20.0f, 50.0f), y = 0.0f;
        for (int layer = 0; layer < 3; ++layer) {
            const float h = dice.Range(6.0f, 14.0f);
            rocks.Box({x, y + h / 2, z}, {d, h, w}, layers[layer]);
            y += h;
            w *= dice.Range(0.7f, 0.9f);
            d *= dice.Range(0.7f, 0.9f);
        }
    }
    // Boulders and scrub near the road.
    for (int i = 0; i < 90; ++i) {
        const float side = dice.Next() < 0.5f ? -1.0f : 1.0f;
        const float x = kRoadCentre + side * dice.Range(kRoadWidth / 2 + 3.0f, 50.0f);
        const float z = dice.Range(kRoadBegin, kRoadEnd);
        if (dice.Next() < 0.5f) {
            const float s = dice.Range(0.6f, 2.2f);
            rocks.Box({x, s * 0.35f, z}, {s, s * 0.7f, s * 1.2f}, Hex(0x9A6A48));
        } else {
            // A cactus: a trunk and an arm or two.
            const float h = dice.Range(1.8f, 3.6f);
            scrub.Box({x, h / 2, z}, {0.45f, h, 0.45f}, Hex(0x4A7A3A));
            scrub.Box({x + 0.5f, h * 0.55f, z}, {0.6f, 0.3f, 0.3f}, Hex(0x4A7A3A));
            scrub.Box({x + 0.7f, h * 0.7f, z}, {0.3f, h * 0.35f, 0.3f}, Hex(0x4A7A3A));
        }
    }
    // Tyre barriers at the road edge, red and white.
    for (float side : {-1.0f, 1.0f}) {
        const float x = kRoadCentre + side * (kRoadWidth / 2 + 1.2f);
        const int tyres = static_cast<int>(std::ceil((kRoadEnd - kRoadBegin) / 3.0f));
        scrub.Row({x, 0.4f, kRoadBegin + 1.5f}, {0.7f, 0.8f, 3.0f}, tyres,
                  {Hex(0xC8322A), Hex(0xEEEAE0)});
    }
    rocks.Place("Mesas", t, Mat("Mesas", Color::White()));
    scrub.Place("Scrub", t, Mat("Scrub", Color::White()));
}

}  // namespace content::track
