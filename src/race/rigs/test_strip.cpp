/*
 * Builds the strip as one object tree under "Track" and returns plain pointers to its parts. The
 * children are placed relative to the root, so the spec's origin shifts the whole strip.
 * PlayerStart and BotStart read the markers' transforms at each call and need a strip that
 * BuildTestStrip has filled.
 */
#include "race/rigs/test_strip.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "race/flow/bot_spawn_point.h"
#include "race/flow/player_spawn_point.h"
#include "race/flow/race_timer.h"
#include "race/flow/track_finish_point.h"

namespace {
constexpr float kTriggerDepth = 1.0f;
constexpr float kTriggerHeight = 6.0f;
}  // namespace

engine::Vector3 TestStrip::PlayerStart() const { return playerSpawn->transform()->Position(); }

engine::Vector3 TestStrip::BotStart() const { return botSpawn->transform()->Position(); }

TestStrip BuildTestStrip(const TestStripSpec& spec) {
    engine::World& world = engine::World::Current();
    // Paired with EndConstruction below; a return added in between would leave the construction
    // open.
    world.BeginConstruction();
    TestStrip strip;
    strip.root = engine::GameObject::Create("Track");
    strip.root->transform()->SetPosition(spec.origin);
    engine::Transform* track = strip.root->transform();

    engine::GameObject* player = engine::GameObject::Create("PlayerSpawnPoint", track);
    strip.playerSpawn = player->AddComponent<PlayerSpawnPoint>();

    engine::GameObject* bot = engine::GameObject::Create("BotSpawnPoint", track);
    bot->transform()->SetLocalPosition(engine::Vector3(spec.laneOffset, 0.0f, 0.0f));
    strip.botSpawn = bot->AddComponent<BotSpawnPoint>();

    engine::GameObject* finish = engine::GameObject::Create("FinishPoint", track);
    // The position is the centre of the box, hence the halves. With the defaults it is (2.4, 3,
    // 402.5): the near face lies at 402, the bottom at height 0.
    finish->transform()->SetLocalPosition(engine::Vector3(
        spec.laneOffset * 0.5f, kTriggerHeight * 0.5f, spec.finishDistance + kTriggerDepth * 0.5f));
    strip.finishTrigger = finish->AddComponent<engine::BoxCollider>();
    // A trigger reports the cars without stopping them. By default the box is 12.8 wide, from x =
    // -4 to 8.8, which leaves 4 units outside each lane's centre.
    strip.finishTrigger->isTrigger = true;
    // Wide enough for both lanes and a margin either side.
    strip.finishTrigger->size =
        engine::Vector3(spec.laneOffset + 8.0f, kTriggerHeight, kTriggerDepth);
    strip.finish = finish->AddComponent<TrackFinishPoint>();

    engine::GameObject* clock = engine::GameObject::Create("RaceTimer", track);
    strip.timer = clock->AddComponent<RaceTimer>();

    world.EndConstruction();
    return strip;
}
