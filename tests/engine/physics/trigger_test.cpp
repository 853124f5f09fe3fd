#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/physics_world.h"
#include "test_car.h"

using namespace engine;
using physics_test::MakeCar;
using physics_test::TestCar;

namespace {

constexpr double kStep = 0.02;

struct Hit {
    std::string object;
    bool overlapping;  // the collider was already moved into the trigger
};

class LineRecorder : public Component {
  public:
    void OnTriggerEnter(Collider& other) override {
        const Bounds zone = GetComponent<BoxCollider>()->bounds();
        hits.push_back({other.gameObject()->Name(), zone.Intersects(other.bounds())});
        if (destroyOther) World::Current().DestroyImmediate(other.gameObject());
    }
    std::vector<Hit> hits;
    bool destroyOther = false;
};

class TriggerTest : public ::testing::Test {
  protected:
    TriggerTest() {
        GameObject* line = GameObject::Create("Finish");
        line->transform()->SetPosition(Vector3(0.0f, 1.0f, 30.0f));
        auto* box = line->AddComponent<BoxCollider>();
        box->isTrigger = true;
        box->size = Vector3(20.0f, 4.0f, 0.5f);
        recorder = line->AddComponent<LineRecorder>();
    }

    TestCar Rolling(const char* name, int layer, float x) {
        TestCar car = MakeCar(140.0f, Vector3(x, 0.0f, 0.0f), layer);
        car.root->SetName(name);
        car.body->velocity = Vector3(0.0f, 0.0f, 20.0f);
        for (WheelCollider* w : car.wheels) w->SetAngularVelocity(20.0f / w->radius);
        return car;
    }

    World world;
    PhysicsWorld physics{world};
    LineRecorder* recorder = nullptr;
};

TEST_F(TriggerTest, AColliderEnteringATriggerIsReportedOncePerEntryAfterItMoved) {
    TestCar car = Rolling("Player", Layers::kCar, 0.0f);
    world.RunFor(4.0, kStep);  // the 4.2 m body spends several steps on the line
    ASSERT_GT(car.z(), 40.0f);
    ASSERT_EQ(recorder->hits.size(), 1u);  // the body box only: wheels ride the road
    EXPECT_EQ(recorder->hits[0].object, "Player");
    EXPECT_TRUE(recorder->hits[0].overlapping);

    // Back behind the line and through it again: a second entry.
    car.root->transform()->SetPosition(Vector3(0.0f, 0.0f, 20.0f));
    world.RunFor(2.0, kStep);
    EXPECT_EQ(recorder->hits.size(), 2u);

    // Switched off and on while on the line, it enters anew.
    car.root->transform()->SetPosition(Vector3(0.0f, 0.0f, 30.0f));
    car.body->velocity = Vector3();
    for (WheelCollider* w : car.wheels) w->SetAngularVelocity(0.0f);
    world.Frame(kStep);
    ASSERT_EQ(recorder->hits.size(), 3u);
    world.Frames(5, kStep);
    EXPECT_EQ(recorder->hits.size(), 3u);
    car.box->SetEnabled(false);
    world.Frame(kStep);
    car.box->SetEnabled(true);
    world.Frame(kStep);
    EXPECT_EQ(recorder->hits.size(), 4u);
}

TEST_F(TriggerTest, AnIgnoredLayerPairIsNotReported) {
    physics.IgnoreLayerCollision(Layers::kGhost, Layers::kDefault);
    Rolling("Player", Layers::kCar, 0.0f);
    TestCar ghost = Rolling("Ghost", Layers::kGhost, 4.8f);
    world.RunFor(3.0, kStep);
    ASSERT_GT(ghost.z(), 40.0f);
    ASSERT_EQ(recorder->hits.size(), 1u);
    EXPECT_EQ(recorder->hits[0].object, "Player");

    // Scenery never triggers: a static box across the line is not an entry.
    GameObject* sign = GameObject::Create("Sign");
    sign->transform()->SetPosition(Vector3(0.0f, 1.0f, 30.0f));
    sign->AddComponent<BoxCollider>();
    world.Frames(3, kStep);
    EXPECT_EQ(recorder->hits.size(), 1u);
}

TEST_F(TriggerTest, ACallbackMayDestroyTheColliderItWasGiven) {
    recorder->destroyOther = true;
    auto* second = recorder->gameObject()->AddComponent<LineRecorder>();
    Rolling("A", Layers::kCar, 0.0f);
    Rolling("B", Layers::kCar, 3.0f);  // both cross in the same step
    world.RunFor(3.0, kStep);
    ASSERT_EQ(recorder->hits.size(), 2u);
    EXPECT_EQ(recorder->hits[0].object, "A");
    EXPECT_EQ(recorder->hits[1].object, "B");
    // The component after the one that destroyed the car is not handed it.
    EXPECT_TRUE(second->hits.empty());
    EXPECT_EQ(world.Find("A"), nullptr);
    EXPECT_EQ(world.Find("B"), nullptr);
}

}  // namespace
