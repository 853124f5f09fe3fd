#pragma once
// A stand-in race scene for the window's tests and measurements: a lit
// night street with two moving cars, buildings and street lamps (a few
// thousand triangles), seen from a chase camera.

namespace engine {
class World;
class Camera;
}  // namespace engine

namespace frontend_test {

struct RaceSceneOptions {
    bool night = true;
    int lampPairs = 20;
    int buildings = 120;
};

// Builds into the current world; returns the chase camera.
engine::Camera* BuildRaceScene(engine::World& world, const RaceSceneOptions& options = {});

// A dashboard over the race: a root canvas scaled from 1280x720, a radial
// rev gauge, a horizontal nitro bar, a raw image, a button with an override
// sprite, and texts in several sizes, alignments and line breaks. Needs an
// engine::UiSystem on the world to be laid out.
void BuildRaceHud();

// Triangles in every mesh renderer of the world.
int CountTriangles(engine::World& world);

}  // namespace frontend_test
