#pragma once
// The four race scenes: "ZK_City_Night", "ZK_MCP_Night", "ZK_MCP_Night_2"
// (the chapters' tracks) and "ZK_DesertTrack" (training).

#include "content/race/race_visuals.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class RaceTimer;

namespace content {

struct TrackScene {
    engine::Transform* track = nullptr;
    engine::GameObject* camera = nullptr;
    RaceTimer* clock = nullptr;
};

// The track under a race: strip, light, camera and surroundings.
TrackScene BuildTrackScene(TrackLook look);

// A whole race scene: the track, the race controller and the race screen
// with its result screen. The training track's race books nothing.
void BuildRaceScene(TrackLook look, bool training);

}  // namespace content
