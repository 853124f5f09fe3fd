/*
 * Steps small worlds frame by frame and checks what an attached PhysicsWorld does to bodies,
 * wheels and the layer matrix. A World has to exist before objects are created, and bodies move
 * only while a PhysicsWorld is attached to it. Expected values come from simple products of
 * velocity, mass and the 0.02 s step, except for the wheel-driven cart, which is held to loose
 * lower bounds.
 */
#include "engine/physics/physics_world.h"

#include <gtest/gtest.h>

#include <memory>

#include "test_car.h"

using namespace engine;
using physics_test::MakeCar;
using physics_test::TestCar;

namespace {

constexpr double kStep = 0.02;

// Takes no world, so the caller must already have one alive for the object to land in. Drag is
// zeroed so that a coasting body keeps its speed and its travel is exactly velocity times time: 5
// * 0.02 = 0.1 per step.
Rigidbody* MakeBody(const char* name, float mass) {
    GameObject* o = GameObject::Create(name);
    auto* body = o->AddComponent<Rigidbody>();
    body->mass = mass;
    body->aerodynamicDrag = 0.0f;
    return body;
}

// Repeats the whole life cycle three times so that anything left behind by an earlier world or its
// physics would show up in the next round.
TEST(PhysicsWorldTest, EachWorldSimulatesOnlyWithItsOwnPhysicsWorld) {
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        World world;
        EXPECT_EQ(PhysicsWorld::Of(world), nullptr);
        Rigidbody* early = MakeBody("Early", 10.0f);
        early->velocity = Vector3(0.0f, 0.0f, 5.0f);
        world.Frame(kStep);
        EXPECT_EQ(early->transform()->Position().z, 0.0f);

        // Attached later, it takes over what is already enabled.
        auto physics = std::make_unique<PhysicsWorld>(world);
        EXPECT_EQ(PhysicsWorld::Of(world), physics.get());
        EXPECT_EQ(PhysicsWorld::Current(), physics.get());
        Rigidbody* late = MakeBody("Late", 10.0f);
        late->velocity = Vector3(0.0f, 0.0f, 5.0f);
        world.Frame(kStep);
        // The early body is at 0.1, not 0.2: the frame it spent without physics is not made up for
        // after the attachment.
        EXPECT_FLOAT_EQ(early->transform()->Position().z, 0.1f);
        EXPECT_FLOAT_EQ(late->transform()->Position().z, 0.1f);

        // A disabled body stands still and moves on when enabled again.
        late->SetEnabled(false);
        world.Frame(kStep);
        EXPECT_FLOAT_EQ(late->transform()->Position().z, 0.1f);
        late->SetEnabled(true);
        world.Frame(kStep);
        EXPECT_FLOAT_EQ(late->transform()->Position().z, 0.2f);

        // Physics may go before the objects of its world do.
        physics.reset();
        // The late body still has its velocity, so an unchanged 0.2 shows that nothing steps it
        // any more. The world must also get through a frame with bodies whose physics is already
        // gone.
        world.Frame(kStep);
        EXPECT_FLOAT_EQ(late->transform()->Position().z, 0.2f);
        EXPECT_EQ(PhysicsWorld::Of(world), nullptr);
    }
}

TEST(PhysicsWorldTest, BodiesKeepTheirLaneAndHeightAndTakeForcesAlongTheStrip) {
    World world;
    PhysicsWorld physics(world);
    Rigidbody* body = MakeBody("Body", 4.0f);
    body->transform()->SetPosition(Vector3(2.0f, 1.0f, 0.0f));
    body->velocity = Vector3(3.0f, -2.0f, 10.0f);
    world.Frame(kStep);
    // The sideways 3 and the downward -2 are removed outright, hence the exact comparison, while
    // the 10 along the strip survives and moves the body 10 * 0.02 = 0.2.
    EXPECT_EQ(body->velocity, Vector3(0.0f, 0.0f, 10.0f));
    const Vector3 p = body->transform()->Position();
    EXPECT_EQ(p.x, 2.0f);
    EXPECT_EQ(p.y, 1.0f);
    EXPECT_FLOAT_EQ(p.z, 0.2f);

    struct Case {
        ForceMode mode;
        float amount;
        float velocityChange;  // after one step, for a 4 kg body
    };
    // For 4 kg and one 0.02 s step, Force gives 200 / 4 * 0.02 = 1 and Acceleration 50 * 0.02 = 1.
    // Impulse divides by mass only, 8 / 4 = 2, and VelocityChange uses neither mass nor time.
    const Case cases[] = {
        {ForceMode::Force, 200.0f, 200.0f / 4.0f * 0.02f},
        {ForceMode::Acceleration, 50.0f, 50.0f * 0.02f},
        {ForceMode::Impulse, 8.0f, 2.0f},
        {ForceMode::VelocityChange, 3.0f, 3.0f},
    };
    for (const Case& c : cases) {
        const float before = body->velocity.z;
        body->AddForce(Vector3(7.0f, 0.0f, c.amount), c.mode);
        world.Frame(kStep);
        EXPECT_NEAR(body->velocity.z - before, c.velocityChange, 1e-4f) << static_cast<int>(c.mode);
        // Applied once: the next step adds nothing.
        world.Frame(kStep);
        // Still measured from the speed before the force, so a force that lingered would show as
        // about twice the change.
        EXPECT_NEAR(body->velocity.z - before, c.velocityChange, 1e-4f);
    }

    // The body still carries about 17 along z from the cases above, so it would coast 0.34 in this
    // step even without the added push. Standing still shows that a kinematic body ignores both.
    body->isKinematic = true;
    const float z = body->transform()->Position().z;
    body->AddForce(Vector3(0.0f, 0.0f, 100.0f), ForceMode::VelocityChange);
    world.Frame(kStep);
    EXPECT_EQ(body->transform()->Position().z, z);
}

// The wheel exists before any Rigidbody above it, so the link to a body has to be made when the
// body arrives, not only when the wheel is created.
TEST(PhysicsWorldTest, WheelsDriveTheBodyTheyHangFromEvenWhenAddedFirst) {
    World world;
    PhysicsWorld physics(world);
    GameObject* root = GameObject::Create("Cart");
    GameObject* axle = GameObject::Create("Axle", root->transform());
    axle->transform()->SetLocalPosition(Vector3(0.0f, 0.5f, 0.0f));
    auto* wheel = axle->AddComponent<WheelCollider>();
    wheel->motorTorque = 500.0f;
    world.Frame(kStep);
    EXPECT_EQ(wheel->rpm(), 0.0f);  // nothing to drive yet

    auto* body = root->AddComponent<Rigidbody>();
    body->mass = 50.0f;
    world.RunFor(1.0, kStep);
    EXPECT_GT(body->velocity.z, 1.0f);
    EXPECT_GT(root->transform()->Position().z, 0.5f);

    // Destroying the body leaves the wheel on its own again.
    world.DestroyImmediate(body);
    // Read through the root because the body pointer dangles after DestroyImmediate. The motor
    // torque is still set, so the cart would keep moving if the wheel held on to its old body.
    const float z = root->transform()->Position().z;
    world.Frame(kStep);
    EXPECT_EQ(root->transform()->Position().z, z);
}

TEST(PhysicsWorldTest, LayerMatrixIsSymmetricAndRangeChecked) {
    World world;
    PhysicsWorld physics(world);
    LogCapture log;
    EXPECT_FALSE(physics.GetIgnoreLayerCollision(Layers::kCar, Layers::kGhost));
    // Set through the static Physics call and read through the instance with the layers swapped,
    // which shows that both reach one matrix and that the order of a pair does not matter.
    Physics::IgnoreLayerCollision(Layers::kCar, Layers::kGhost);
    EXPECT_TRUE(physics.GetIgnoreLayerCollision(Layers::kGhost, Layers::kCar));
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(Layers::kCar, Layers::kGhost));
    EXPECT_FALSE(physics.GetIgnoreLayerCollision(Layers::kCar, Layers::kDefault));
    physics.IgnoreLayerCollision(Layers::kGhost, Layers::kCar, false);
    EXPECT_FALSE(physics.GetIgnoreLayerCollision(Layers::kCar, Layers::kGhost));
    // Layer 32 is out of range: the call logs and changes nothing, and the query below answers
    // false for it. The LogCapture has to be alive by now to see the message.
    physics.IgnoreLayerCollision(32, 0);
    EXPECT_TRUE(log.Contains("PHYSICS:"));
    EXPECT_FALSE(physics.GetIgnoreLayerCollision(32, 0));
}

}  // namespace
