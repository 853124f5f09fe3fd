// The ground a race scene stands on: the strip with its spawn point, finish
// trigger and clock, the light of its hour, the main camera, and the
// track's own surroundings.

#include "content/race/race_scenes.h"
#include "content/race/race_visuals.h"
#include "content/scene_helpers.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "race/rigs/test_strip.h"

namespace content {

TrackScene BuildTrackScene(TrackLook look) {
    engine::RenderSettings::Reset();
    engine::RenderSettings::fog = true;
    if (look != TrackLook::Desert) {
        engine::RenderSettings::ambientLight = {0.12f, 0.13f, 0.2f, 1.0f};
        engine::RenderSettings::skyboxColor = {0.02f, 0.03f, 0.07f, 1.0f};
        engine::RenderSettings::fogColor = {0.03f, 0.04f, 0.08f, 1.0f};
        engine::RenderSettings::fogEndDistance = 250.0f;
        AddSun({60, 30, 0}, {0.4f, 0.45f, 0.7f}, 0.25f);
    } else {
        engine::RenderSettings::ambientLight = {0.45f, 0.42f, 0.38f, 1.0f};
        engine::RenderSettings::skyboxColor = {0.55f, 0.7f, 0.9f, 1.0f};
        engine::RenderSettings::fogColor = {0.8f, 0.75f, 0.65f, 1.0f};
        engine::RenderSettings::fogEndDistance = 500.0f;
        AddSun({40, 20, 0}, {1.0f, 0.95f, 0.85f}, 1.1f);
    }
    TrackScene scene;
    // Behind and above the two lanes until the race camera takes over.
    scene.camera = AddMainCamera({2.4f, 2.5f, -8.0f}, {2.4f, 1.0f, 20.0f})->gameObject();
    TestStrip strip = BuildTestStrip();
    scene.track = strip.root->transform();
    scene.clock = strip.timer;
    BuildTrackEnvironment(look, scene.track);
    AddRaceCamera(scene.camera);
    return scene;
}

}  // namespace content
