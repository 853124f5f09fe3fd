// One physics step of a race: two cars of four wheels each and the finish
// trigger. Budget: 2 µs per step, and "allocs_per_step" must stay 0.

#include <benchmark/benchmark.h>

#include <string>

#include "alloc_counter.h"
#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"

namespace {

using namespace engine;

Rigidbody* MakeCar(const char* name, float x, int layer) {
    GameObject* root = GameObject::Create(name);
    root->SetLayer(layer);
    root->transform()->SetPosition(Vector3(x, 0.0f, 0.0f));
    auto* body = root->AddComponent<Rigidbody>();
    body->mass = 140.0f;
    body->centerOfMass = Vector3(0.0f, 0.55f, 0.1f);
    auto* box = root->AddComponent<BoxCollider>();
    box->center = Vector3(0.0f, 0.7f, 0.0f);
    box->size = Vector3(1.8f, 1.0f, 4.2f);
    const Vector3 mounts[4] = {
        {-0.8f, 0.5f, 1.3f}, {0.8f, 0.5f, 1.3f}, {-0.8f, 0.5f, -1.3f}, {0.8f, 0.5f, -1.3f}};
    for (int i = 0; i < 4; ++i) {
        GameObject* w = GameObject::Create(std::string(name) + "Wheel", root->transform());
        w->transform()->SetLocalPosition(mounts[i]);
        // Rear drive at the grip limit: the tyres work near their peak, where
        // the solve does the most.
        w->AddComponent<WheelCollider>()->motorTorque = i >= 2 ? 1300.0f : 0.0f;
    }
    return body;
}

void BM_PhysicsStepTwoCars(benchmark::State& state) {
    World world;
    PhysicsWorld physics(world);
    Rigidbody* cars[2] = {MakeCar("Player", 0.0f, Layers::kCar),
                          MakeCar("Opponent", 4.8f, Layers::kGhost)};
    GameObject* finish = GameObject::Create("Finish");
    finish->transform()->SetPosition(Vector3(0.0f, 1.0f, 402.0f));
    auto* line = finish->AddComponent<BoxCollider>();
    line->isTrigger = true;
    line->size = Vector3(20.0f, 4.0f, 0.5f);

    int steps = 0;
    auto restartRace = [&] {
        for (Rigidbody* car : cars) {
            Vector3 p = car->transform()->Position();
            car->transform()->SetPosition(Vector3(p.x, 0.0f, 0.0f));
            car->velocity = Vector3();
        }
    };
    for (int i = 0; i < 800; ++i) physics.Step(Time::kFixedDeltaTime);  // through the line once
    restartRace();

    const long long before = bench::Allocations();
    for (auto _ : state) {
        physics.Step(Time::kFixedDeltaTime);
        // A race lasts about 700 steps; start another so every phase is timed.
        if (++steps == 700) {
            steps = 0;
            restartRace();
        }
    }
    const long long allocs = bench::Allocations() - before;
    state.counters["allocs_per_step"] =
        static_cast<double>(allocs) / static_cast<double>(state.iterations());
    benchmark::DoNotOptimize(cars[0]->velocity);
}
BENCHMARK(BM_PhysicsStepTwoCars)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
