/*
 * Dresses the strip as a factory yard at night. It first sets the sky, fog and sun, then hands one
 * palette to the shared road, line, board, gantry and lamp builders. Barriers, sheds and lit
 * windows are gathered into chunk sets and become scene objects only in the closing Place calls,
 * while stacks and tanks are placed at once.
 */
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

void BuildIndustrialNight(engine::Transform* t) {
    // These replace the general night values BuildTrackScene set just before, such as its fog end
    // of 250.
    engine::RenderSettings::ambientLight = {0.11f, 0.13f, 0.12f, 1.0f};
    engine::RenderSettings::skyboxColor = Hex(0x0B120F);
    engine::RenderSettings::fogColor = Hex(0x121A16);
    engine::RenderSettings::fogStartDistance = 25.0f;
    engine::RenderSettings::fogEndDistance = 220.0f;
    // What the cars' paint mirrors: the sky, the road and the yard's floodlights.
    engine::RenderSettings::reflectionSky = {0.1f, 0.14f, 0.12f, 1.0f};
    engine::RenderSettings::reflectionGround = {0.06f, 0.07f, 0.06f, 1.0f};
    engine::RenderSettings::reflectionLamps = {0.72f, 0.76f, 0.6f, 1.0f};
    SetSun({60, -40, 0}, {0.45f, 0.55f, 0.5f}, 0.2f);

    // Cold floodlights on tall masts, further apart than city lamps.
    const Palette p{Hex(0x1A1B1C), Hex(0xE6E2C8), Hex(0x2C2A20), Hex(0x16170F), Hex(0x4A4636),
                    Hex(0x141812), Hex(0xC8F0D8), Hex(0x3A3C36), Hex(0xD6ECFF), 1.7f,
                    30.0f,         38.0f,         true};
    BuildRoad(t, p);
    BuildStartLine(t, p);
    BuildDistanceBoards(t, p);
    BuildFinishGantry(t, p);
    BuildLamps(t, p);

    // One sequence drives the whole layout, so an added, dropped or reordered throw changes
    // everything after it. FacadeWindows draws from it too: once for a dark window, three times
    // for a lit one.
    Dice dice(21);
    Chunks sheds, warm, cool, hazard;
    const Color shedA = Hex(0x2E3430), shedB = Hex(0x3A3A32), roof = Hex(0x22262A);
    // Hazard-striped barriers along both edges of the road.
    for (float side : {-1.0f, 1.0f}) {
        const float x = kRoadCentre + side * (kRoadWidth / 2 + 1.0f);
        // The first centre lies half a block in, so the row starts exactly at kRoadBegin; the cast
        // drops any remainder shorter than a block.
        hazard.Row({x, 0.45f, kRoadBegin + 1.0f}, {0.4f, 0.9f, 2.0f},
                   static_cast<int>((kRoadEnd - kRoadBegin) / 2.0f),
                   {Hex(0xC88A1E), Hex(0x1A1A1A)});
    }
    // Long, low warehouses with a few lit loading bays; stacks and tanks
    // between them.
    for (float side : {-1.0f, 1.0f}) {
        float z = kRoadBegin;
        while (z < kRoadEnd + 60.0f) {
            const float depth = dice.Range(18.0f, 26.0f), length = dice.Range(30.0f, 60.0f);
            const float height = dice.Range(8.0f, 14.0f);
            // Adding half the depth keeps every front wall 9 m from the road's edge, however deep
            // the shed.
            const float x = kRoadCentre + side * (kRoadWidth / 2 + 9.0f + depth / 2);
            const Vector3 centre{x, height / 2, z + length / 2};
            sheds.Box(centre, {depth, height, length}, dice.Next() < 0.5f ? shedA : shedB);
            // A sawtooth roof line.
            for (float rz = z + 4.0f; rz < z + length - 4.0f; rz += 8.0f) {
                // Ridges stand 8 m apart and clear of both ends: a 30 m shed gets three, at 4, 12
                // and 20 m.
                sheds.Box({x, height + 1.0f, rz}, {depth * 0.9f, 2.0f, 3.0f}, roof);
            }
            FacadeWindows(warm, cool, centre, {depth, height, length}, -side, 0.25f, dice);
            z += length + dice.Range(8.0f, 16.0f);
            // In the gap: a stack with its beacon, or a tank.
            const float gz = z - 6.0f;
            // z is already at the next shed's start, so gz falls 2 to 10 m past the shed just
            // built, for gaps of 8 to 16 m.
            const float gx = kRoadCentre + side * (kRoadWidth / 2 + 16.0f);
            if (dice.Next() < 0.5f) {
                const float h = dice.Range(28.0f, 45.0f);
                Place("Stack", t, engine::MeshBuilder::Cylinder("Stack", 1.4f, h, 10),
                      Mat("Stack", Hex(0x4A4A46)), {gx, h / 2, gz}, {0, 0, 90});
                // Raised by half its own size to rest on the stack's top.
                Block("Beacon", t, {0.8f, 0.8f, 0.8f}, Mat("Beacon", Hex(0x400000), Hex(0xFF2A1A)),
                      {gx, h + 0.4f, gz});
            } else {
                Place("Tank", t, engine::MeshBuilder::Cylinder("Tank", 5.0f, 9.0f, 14),
                      Mat("Tank", Hex(0x5A5E58)), {gx + side * 4.0f, 4.5f, gz}, {0, 0, 90});
            }
        }
    }
    // Anything added to a set after its Place call would not appear.
    hazard.Place("Barriers", t, Mat("Barriers", Color::White()));
    sheds.Place("Warehouses", t, Mat("Warehouses", Color::White()));
    warm.Place("BayLights", t, Mat("BayLights", Hex(0xF0C060), Color::Black()));
    cool.Place("OfficeLights", t, Mat("OfficeLights", Hex(0xA8E8C8), Color::Black()));
}

}  // namespace content::track
