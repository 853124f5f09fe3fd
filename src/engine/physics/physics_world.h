#pragma once
// The physics of a world: a straight, flat drag strip along +Z.
//
// A World simulates physics only while a PhysicsWorld is attached to it. The
// launcher, scenes under test and benchmarks create one right after the World
// and keep it for as long as the World lives:
//
//     engine::World world;
//     engine::PhysicsWorld physics(world);   // declared after: destroyed first
//
// It registers itself with World::AddSystem, so each physics step runs it after
// every FixedUpdate (Simulate) and then reports trigger entries (AfterSimulate).
// Rigidbody and collider components find the PhysicsWorld of the current world
// when they are enabled; components enabled before it existed are picked up
// when it is created. Nothing is kept between Worlds: each PhysicsWorld knows
// only the components of its own World, and forgets them when it goes.
//
// The strip: every body keeps its height and lane (x and y never change unless
// the game moves the transform) and its rotation; it moves along +Z only. The
// road is the plane y = groundHeight. Units are SI: metres, seconds,
// kilograms, newtons; wheel speeds in revolutions per minute where named so.
//
// Determinism: bodies, wheels and colliders are processed in the order they
// were enabled, with fixed sub-steps and no threads, so the same inputs give
// the same trajectory bit for bit on the same build. A step allocates nothing
// once the set of components stops changing.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/layers.h"
#include "engine/core/object.h"

namespace engine {

class BoxCollider;
class Collider;
class Rigidbody;
class WheelCollider;
class World;
struct WheelLanes;

class PhysicsWorld final : public EngineSystem {
  public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The PhysicsWorld attached to `world`, or null when it has none.
    static PhysicsWorld* Of(const World& world);
    // The PhysicsWorld of World::Current(), or null.
    static PhysicsWorld* Current();

    World& world() const { return world_; }

    // Height of the road surface (metres).
    float groundHeight = 0.0f;
    // Gravitational acceleration (m/s²); it loads the wheels, bodies never fall.
    float gravity = 9.81f;
    // Sub-steps of each physics step for wheels and bodies. The tyre forces
    // are solved implicitly, so even 1 is stable; 4 keeps the slip peak sharp.
    int substeps = 4;

    // A collider on layer `a` entering a trigger on layer `b` (or the other way
    // round) is not reported while the pair is ignored. Layers are 0..31.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;

    // One physics step without the frame loop (benchmarks, tools).
    void Step(float deltaTime) {
        Simulate(deltaTime);
        AfterSimulate();
    }

    void Simulate(float fixedDeltaTime) override;
    void AfterSimulate() override;

  private:
    friend class Rigidbody;
    friend class Collider;
    friend class WheelCollider;

    struct Contact {
        const Collider* trigger;
        const Collider* other;
        bool operator==(const Contact&) const = default;
    };
    struct Entry {
        Ref<Collider> trigger;
        Ref<Collider> other;
    };

    void AddBody(Rigidbody* body);
    void RemoveBody(Rigidbody* body);
    void AddCollider(Collider* collider);
    void RemoveCollider(Collider* collider);
    void AddWheel(WheelCollider* wheel);
    void RemoveWheel(WheelCollider* wheel);
    void Adopt(World& world);
    void RebuildLinks();
    void FindTriggerEntries();
    bool Reports(const Collider& trigger, const Collider& other) const;

    World& world_;
    std::vector<Rigidbody*> bodies_;
    std::vector<Collider*> colliders_;
    std::vector<WheelCollider*> wheels_;
    bool linksDirty_ = true;
    std::vector<WheelLanes> lanes_;  // the step's scratch, kept to allocate nothing

    std::array<std::uint32_t, Layers::kCount> ignoredLayers_{};  // bit b of [a]: a-b ignored
    std::vector<Contact> contacts_;  // pairs overlapping after the last step
    std::vector<Contact> nextContacts_;
    std::vector<Entry> entries_;  // found by Simulate, reported by AfterSimulate
    std::vector<Entry> reporting_;
};

// The usual spelling of the layer matrix, for the current world's physics.
class Physics {
  public:
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
};

}  // namespace engine
