#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "engine/physics/physics_world.h"
#include "test_car.h"

using namespace engine;
using physics_test::MakeCar;
using physics_test::TestCar;

namespace {

constexpr double kStep = 0.02;  // one frame of 0.02 s is exactly one physics step

struct Launch {
    float seconds = -1.0f;  // to 50 m, or -1 if never
    float rearSlip = 0.0f;  // at 50 m
};

// A rear-wheel-drive launch with constant torque on the rear wheels.
Launch LaunchTo50m(float mass, float torque) {
    World world;
    PhysicsWorld physics(world);
    TestCar car = MakeCar(mass);
    car.SetRearTorque(torque);
    for (int step = 1; step <= 1000; ++step) {
        world.Frame(kStep);
        if (car.z() >= 50.0f)
            return {static_cast<float>(step * kStep), car.wheels[2]->forwardSlip()};
    }
    return {};
}

TEST(DriveTest, LaunchAtTheGripLimitBeatsWheelspin) {
    // Same car, torque just under what the rear tyres can pass on, against
    // five times as much: the wheels spin, the force falls off the friction
    // peak and the launch is slower.
    for (float mass : {90.0f, 140.0f, 160.0f}) {
        SCOPED_TRACE(mass);
        const Launch grip = LaunchTo50m(mass, 10.0f * mass);
        const Launch spin = LaunchTo50m(mass, 50.0f * mass);
        ASSERT_GT(grip.seconds, 0.0f);
        ASSERT_GT(spin.seconds, 0.0f);
        EXPECT_LT(grip.seconds, spin.seconds * 0.9f);
        const WheelFrictionCurve curve;
        EXPECT_LT(grip.rearSlip, curve.asymptoteSlip);
        EXPECT_GT(spin.rearSlip, curve.asymptoteSlip);
    }
}

TEST(DriveTest, MoreTorqueBelowTheGripLimitIsFaster) {
    const float weak = LaunchTo50m(140.0f, 600.0f).seconds;
    const float strong = LaunchTo50m(140.0f, 1200.0f).seconds;
    ASSERT_GT(weak, 0.0f);
    EXPECT_LT(strong, weak);
}

TEST(DriveTest, BrakeTorqueStopsASpinningWheelAndHoldsIt) {
    World world;
    PhysicsWorld physics(world);
    // Lifted off the road: only the brake and the bearings act on the wheel.
    TestCar car = MakeCar(140.0f, Vector3(0.0f, 2.0f, 0.0f));
    car.body->isKinematic = true;
    WheelCollider* wheel = car.wheels[2];
    wheel->dampingRate = 0.0f;
    wheel->SetAngularVelocity(200.0f);
    wheel->brakeTorque = 1000.0f;
    // I·ω / τ = (½ · 5 kg · 0.35² m²) · 200 rad/s / (1000 · 0.1 N·m) = 0.61 s
    world.RunFor(0.5, kStep);
    EXPECT_FALSE(wheel->isGrounded());
    EXPECT_GT(wheel->rpm(), 0.0f);
    world.RunFor(0.2, kStep);
    EXPECT_EQ(wheel->rpm(), 0.0f);
    world.RunFor(1.0, kStep);
    EXPECT_EQ(wheel->rpm(), 0.0f);
    // The unbraked wheel on the other side kept its spin.
    car.wheels[3]->SetAngularVelocity(200.0f);
    world.RunFor(1.0, kStep);
    EXPECT_GT(car.wheels[3]->angularVelocity(), 150.0f);
}

TEST(DriveTest, LockedWheelsSkidACarToRestWithoutCreepingBack) {
    World world;
    PhysicsWorld physics(world);
    TestCar car = MakeCar(140.0f);
    car.body->velocity = Vector3(0.0f, 0.0f, 15.0f);
    for (WheelCollider* w : car.wheels) w->SetAngularVelocity(15.0f / w->radius);
    car.SetBrake(5000.0f);
    world.RunFor(6.0, kStep);
    for (WheelCollider* w : car.wheels) EXPECT_EQ(w->rpm(), 0.0f);
    // Sliding at the asymptote: v² / (2 · 0.6 · g) ≈ 19 m, a little less with
    // air and rolling drag.
    const float stopped = car.z();
    EXPECT_GT(stopped, 14.0f);
    EXPECT_LT(stopped, 22.0f);
    EXPECT_NEAR(car.body->velocity.z, 0.0f, 0.02f);
    world.RunFor(2.0, kStep);
    EXPECT_NEAR(car.z(), stopped, 0.02f);
    EXPECT_GE(car.body->velocity.z, -1e-3f);
}

TEST(DriveTest, WeightIsSharedByTheLeverRuleAndShiftsRearwardsUnderAcceleration) {
    World world;
    PhysicsWorld physics(world);
    const float mass = 140.0f;
    TestCar car = MakeCar(mass);
    world.Frame(kStep);
    const float weight = mass * physics.gravity;
    // Centre of mass 1.2 m behind the front axle and 1.4 m ahead of the rear.
    const float staticFront = weight * (1.4f / 2.6f) / 2.0f;
    EXPECT_NEAR(car.wheels[0]->normalLoad(), staticFront, 0.5f);
    EXPECT_NEAR(car.wheels[2]->normalLoad(), weight / 2.0f - staticFront, 0.5f);

    car.SetRearTorque(1200.0f);
    world.RunFor(1.0, kStep);
    const float a = car.body->acceleration();
    ASSERT_GT(a, 3.0f);
    float total = 0.0f;
    for (WheelCollider* w : car.wheels) total += w->normalLoad();
    EXPECT_NEAR(total, weight, 0.01f * weight);
    // Per axle m·a·h / L, with h = 0.55 m above the contact points.
    const float transfer = mass * a * 0.55f / 2.6f / 2.0f;
    EXPECT_NEAR(car.wheels[2]->normalLoad(), weight / 2.0f - staticFront + transfer, 1.0f);
    EXPECT_NEAR(car.wheels[0]->normalLoad(), staticFront - transfer, 1.0f);
}

TEST(DriveTest, RollingWheelReportsItsSpinInRpmAndPose) {
    World world;
    PhysicsWorld physics(world);
    TestCar car = MakeCar(140.0f, Vector3(0.0f, 2.0f, 0.0f));
    car.body->isKinematic = true;
    WheelCollider* wheel = car.wheels[1];
    wheel->dampingRate = 0.0f;
    wheel->SetAngularVelocity(kPi);  // half a turn per second
    world.Frame(kStep);
    EXPECT_NEAR(wheel->rpm(), 30.0f, 1e-4f);

    Vector3 position;
    Quaternion rotation;
    wheel->GetWorldPose(position, rotation);
    // Hanging free at the spring's rest point, half of the 0.3 m travel.
    EXPECT_NEAR(position.y, 2.5f - 0.15f, 1e-5f);
    EXPECT_NEAR(position.x, 0.8f, 1e-5f);
    // The top of a wheel rolling forward moves towards +Z.
    const float turned = kPi * 0.02f;
    const Vector3 top = rotation * Vector3::Up();
    EXPECT_NEAR(top.y, std::cos(turned), 1e-5f);
    EXPECT_NEAR(top.z, std::sin(turned), 1e-5f);

    // On the road the wheel centre sits one radius above it.
    car.root->transform()->SetPosition(Vector3(0.0f, 0.0f, 5.0f));
    world.Frame(kStep);
    wheel->GetWorldPose(position, rotation);
    EXPECT_TRUE(wheel->isGrounded());
    EXPECT_NEAR(position.y, wheel->radius, 1e-5f);
    EXPECT_NEAR(position.z, 5.0f + 1.3f, 1e-5f);
}

TEST(DriveTest, IdenticalRunsGiveIdenticalTrajectories) {
    auto run = [] {
        World world;
        PhysicsWorld physics(world);
        TestCar a = MakeCar(140.0f);
        TestCar b = MakeCar(95.0f, Vector3(4.8f, 0.0f, 0.0f), Layers::kGhost);
        std::vector<float> trace;
        for (int step = 0; step < 400; ++step) {
            const float t = static_cast<float>(step) * 0.02f;
            a.SetRearTorque(900.0f + 300.0f * std::sin(t));
            for (WheelCollider* w : b.wheels) w->motorTorque = step < 200 ? 5000.0f : 0.0f;
            if (step == 300) b.SetBrake(800.0f);
            world.Frame(kStep);
            for (const TestCar* car : {&a, &b}) {
                trace.push_back(car->z());
                trace.push_back(car->body->velocity.z);
                for (const WheelCollider* w : car->wheels) trace.push_back(w->rpm());
            }
        }
        return trace;
    };
    const std::vector<float> first = run();
    const std::vector<float> second = run();
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        ASSERT_EQ(first[i], second[i]) << "diverged at value " << i;
    }
}

// Bodies are stepped side by side; none may leak into another. More cars
// than one batch holds, a kinematic one and a body hung under a car all share
// the world with the car under test, whose run must be bit for bit its run
// alone.
TEST(DriveTest, ACarRunsTheSameWhateverElseIsOnTheStrip) {
    auto run = [](bool crowded) {
        World world;
        PhysicsWorld physics(world);
        TestCar car = MakeCar(140.0f, Vector3(-4.0f, 0.0f, 0.0f));
        std::vector<TestCar> others;
        if (crowded) {
            for (int i = 0; i < 6; ++i) {
                others.push_back(MakeCar(90.0f + 10.0f * static_cast<float>(i),
                                         Vector3(4.0f * static_cast<float>(i + 1), 0.0f, 0.0f),
                                         Layers::kGhost));
                others.back().SetRearTorque(400.0f * static_cast<float>(i + 1));
            }
            others[1].body->isKinematic = true;
            GameObject* trailer = GameObject::Create("Trailer", others[2].root->transform());
            trailer->AddComponent<Rigidbody>()->mass = 30.0f;
        }
        std::vector<float> trace;
        for (int step = 0; step < 300; ++step) {
            car.SetRearTorque(step < 150 ? 1200.0f : 0.0f);
            if (step == 200) car.SetBrake(600.0f);
            world.Frame(kStep);
            trace.push_back(car.z());
            trace.push_back(car.body->velocity.z);
            for (const WheelCollider* w : car.wheels) trace.push_back(w->rpm());
        }
        return trace;
    };
    const std::vector<float> alone = run(false);
    const std::vector<float> crowded = run(true);
    ASSERT_EQ(alone.size(), crowded.size());
    for (std::size_t i = 0; i < alone.size(); ++i) {
        ASSERT_EQ(alone[i], crowded[i]) << "diverged at value " << i;
    }
}

// The weight's shares are worked out again only when the car changes; a car
// changed after it stood for a while must share its weight exactly as one
// built that way.
TEST(DriveTest, WeightSharesFollowEveryChangeOfTheCar) {
    using Change = std::function<void(TestCar&)>;
    auto moveWheel = [](WheelCollider* w, Vector3 by) {
        w->transform()->SetLocalPosition(w->transform()->LocalPosition() + by);
    };
    const std::vector<std::pair<const char*, Change>> changes = {
        {"centre of mass forward", [](TestCar& c) { c.body->centerOfMass.z += 0.4f; }},
        {"front left wheel moved back",
         [&](TestCar& c) {
             moveWheel(c.wheels[0], {0.0f, 0.0f, -0.3f});
         }},
        {"rear right wheel off the road",
         [&](TestCar& c) {
             moveWheel(c.wheels[3], {0.0f, 1.0f, 0.0f});
         }},
        {"front right wheel taken off", [](TestCar& c) { c.wheels[1]->SetEnabled(false); }},
    };
    // A standing car does not accelerate, so each load is its share alone.
    auto loads = [](const Change& change, bool afterStanding) {
        World world;
        PhysicsWorld physics(world);
        TestCar car = MakeCar(140.0f);
        if (afterStanding) world.Frames(5, kStep);
        change(car);
        world.Frame(kStep);
        std::vector<float> result;
        // A wheel taken off keeps the load of its last step.
        for (const WheelCollider* w : car.wheels) {
            result.push_back(w->enabled() ? w->normalLoad() : 0.0f);
        }
        return result;
    };
    for (const auto& [name, change] : changes) {
        const std::vector<float> changed = loads(change, true);
        const std::vector<float> built = loads(change, false);
        for (std::size_t i = 0; i < changed.size(); ++i) {
            EXPECT_EQ(changed[i], built[i]) << name << ", wheel " << i;
        }
    }
}

// The step prepares each tyre's curve once; a curve the game changes between
// steps (a wet road, a grip boost) counts from the next step on.
TEST(DriveTest, AChangedFrictionCurveTakesHoldAtTheNextStep) {
    World world;
    PhysicsWorld physics(world);
    TestCar car = MakeCar(140.0f);
    car.SetRearTorque(900.0f);
    world.Frames(20, kStep);
    EXPECT_GT(car.wheels[2]->forwardForce(), 0.0f);
    for (WheelCollider* w : car.wheels) w->forwardFriction.stiffness = 0.0f;
    world.Frame(kStep);
    for (const WheelCollider* w : car.wheels) EXPECT_EQ(w->forwardForce(), 0.0f);
    for (WheelCollider* w : car.wheels) w->forwardFriction.stiffness = 2.0f;
    world.Frame(kStep);
    EXPECT_GT(car.wheels[2]->forwardForce(), 0.0f);
}

TEST(DriveTest, FrictionCurveRisesToItsPeakThenFallsToTheAsymptote) {
    const WheelFrictionCurve c;
    struct Case {
        float slip, expected;
    };
    const Case cases[] = {
        {0.0f, 0.0f},
        {c.extremumSlip, c.extremumValue},
        {-c.extremumSlip, -c.extremumValue},
        {(c.extremumSlip + c.asymptoteSlip) / 2.0f, (c.extremumValue + c.asymptoteValue) / 2.0f},
        {c.asymptoteSlip, c.asymptoteValue},
        {5.0f, c.asymptoteValue},
        {-5.0f, -c.asymptoteValue},
    };
    for (const Case& k : cases) EXPECT_NEAR(c.Evaluate(k.slip), k.expected, 1e-5f) << k.slip;
    EXPECT_LT(c.Evaluate(0.5f * c.extremumSlip), c.extremumValue);
    EXPECT_GT(c.Evaluate(0.5f * c.extremumSlip), 0.5f * c.extremumValue);
}

}  // namespace

// A body's wheels are solved several at a time. Spare wheels hung in the air
// beyond the fourth must neither push the car nor take anything from each
// other: the car runs bit for bit as one without them, and each spare spins
// up exactly as the same wheel alone on a body of its own.
TEST(DriveTest, WheelsBeyondTheFourthRunAsTheyWouldAlone) {
    const float spareTorques[] = {300.0f, -200.0f, 0.0f, 450.0f, 120.0f};
    auto run = [&](bool withSpares) {
        World world;
        PhysicsWorld physics(world);
        TestCar car = MakeCar(140.0f);
        car.SetRearTorque(1200.0f);
        std::vector<WheelCollider*> spares, alone;
        if (withSpares) {
            for (std::size_t i = 0; i < std::size(spareTorques); ++i) {
                const float x = 5.0f + 2.0f * static_cast<float>(i);
                GameObject* mount = GameObject::Create("Spare", car.root->transform());
                mount->transform()->SetLocalPosition(Vector3(0.0f, 3.0f, 0.0f));
                spares.push_back(mount->AddComponent<WheelCollider>());
                GameObject* lone = GameObject::Create("Lone");
                lone->transform()->SetPosition(Vector3(x, 3.0f, 0.0f));
                lone->AddComponent<Rigidbody>()->mass = 100.0f;
                GameObject* hub = GameObject::Create("Hub", lone->transform());
                alone.push_back(hub->AddComponent<WheelCollider>());
                spares.back()->motorTorque = alone.back()->motorTorque = spareTorques[i];
            }
        }
        std::vector<float> trace;
        for (int step = 0; step < 100; ++step) {
            world.Frame(kStep);
            trace.push_back(car.z());
            for (const WheelCollider* w : car.wheels) trace.push_back(w->rpm());
            for (std::size_t i = 0; i < spares.size(); ++i) {
                EXPECT_FALSE(spares[i]->isGrounded());
                EXPECT_EQ(spares[i]->rpm(), alone[i]->rpm()) << "spare " << i << ", step " << step;
            }
        }
        if (withSpares) {
            EXPECT_GT(spares[0]->rpm(), 100.0f);
        }
        return trace;
    };
    const std::vector<float> plain = run(false);
    const std::vector<float> spared = run(true);
    ASSERT_EQ(plain.size(), spared.size());
    for (std::size_t i = 0; i < plain.size(); ++i) {
        ASSERT_EQ(plain[i], spared[i]) << "diverged at value " << i;
    }
}
