#pragma once
// A headless drag strip: the player's spawn point, the opponent's lane
// marker, a finish trigger across both lanes and the race clock. Tests and
// the balance tool race on it; the race scenes hold the same pieces.
//
// The world needs an engine::PhysicsWorld for cars to move and the finish
// line to fire; the strip does not create one.

#include "engine/core/math.h"

namespace engine {
class BoxCollider;
class GameObject;
}  // namespace engine

class BotSpawnPoint;
class PlayerSpawnPoint;
class RaceTimer;
class TrackFinishPoint;

struct TestStripSpec {
    // From the spawn point to the near face of the finish trigger, metres.
    float finishDistance = 402.0f;
    // The opponent's lane, to the +X side of the player's.
    float laneOffset = 4.8f;
    engine::Vector3 origin{};
};

struct TestStrip {
    engine::GameObject* root = nullptr;
    PlayerSpawnPoint* playerSpawn = nullptr;
    BotSpawnPoint* botSpawn = nullptr;
    TrackFinishPoint* finish = nullptr;
    engine::BoxCollider* finishTrigger = nullptr;
    RaceTimer* timer = nullptr;

    engine::Vector3 PlayerStart() const;
    engine::Vector3 BotStart() const;
};

// Built and woken at once. The clock takes its instance on the next frame,
// as a scene's clock does.
TestStrip BuildTestStrip(const TestStripSpec& spec = {});
