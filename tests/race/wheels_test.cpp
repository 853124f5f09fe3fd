/*
 * Runs cars in a small physics world, one step of 0.02 seconds per frame, and compares what is
 * drawn or applied with the wheel colliders underneath. One group checks that wheel meshes take
 * the pose of their colliders while the brake blocks travel along without spinning. The other
 * feeds key events straight into the input state, runs a frame, and reads the motor and brake
 * torque that two keyboard rigs set on their wheels. Input is shared by the whole process, so that
 * group resets it around each test.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/ui/input.h"
#include "race/assembly/visual_wheel.h"
#include "race/rigs/car_editor_test_controller.h"
#include "race/rigs/desktop_controller.h"
#include "race_test_support.h"

namespace {

using race_test::RaceWorld;

// Compares by component with a small tolerance, since poses pass through several float
// calculations. Checks that must hold to the bit use EXPECT_EQ instead.
void ExpectNear(engine::Vector3 a, engine::Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class VisualWheelTest : public RaceWorld {
  protected:
    // A car with one gear at the origin.
    static CarRig OneGearCar() {
        CarRigSpec spec;
        spec.gears = {3.0f};
        return SpawnCarRig(spec, engine::Vector3());
    }
};

TEST_F(VisualWheelTest, MeshFollowsItsWheelAndTheBrakeBlockTravelsWithoutSpinning) {
    CarRig rig = OneGearCar();
    ZK_VisualWheel* front = rig.visualWheels[CarRig::kFrontLeft];
    engine::Transform* block = front->BreakBlock->transform();
    const engine::Quaternion blockRotation = block->Rotation();
    EXPECT_EQ(rig.car->VisualWheels().size(), 4u);

    // Rolling at 10 m/s, the wheels spin and the car moves down the strip.
    rig.body->velocity = engine::Vector3(0.0f, 0.0f, 10.0f);
    // One frame runs before the parent and the offset are read, so the visual wheel has had its
    // first update.
    Steps(1);
    // The block hangs beside the mesh and not under it, so the mesh's spin is not passed on to it.
    EXPECT_EQ(block->Parent(), front->transform()->Parent());
    const engine::Vector3 offset = front->BreakBlockPosDif();
    Steps(7);

    engine::Vector3 position;
    engine::Quaternion rotation;
    front->wheel->GetWorldPose(position, rotation);
    ExpectNear(front->transform()->Position(), position);
    EXPECT_NEAR(engine::Quaternion::Angle(front->transform()->Rotation(), rotation), 0.0f, 0.01f);
    // Makes sure that the wheel has really turned. At rest the comparisons of rotation would hold
    // without proving anything.
    EXPECT_GT(engine::Quaternion::Angle(rotation, engine::Quaternion::Identity()), 1.0f);
    // The offset is the wheel's position minus the block's, so the block is found by subtracting
    // it.
    ExpectNear(block->Position(), position - offset);
    EXPECT_EQ(block->Rotation(), blockRotation);
}

// The brake block's offset is fixed in the world; a car turned on the spot
// carries its blocks round with it.
TEST_F(VisualWheelTest, TheBrakeBlockFollowsACarThatTurns) {
    CarRig rig = OneGearCar();
    ZK_VisualWheel* front = rig.visualWheels[CarRig::kFrontLeft];
    engine::Transform* block = front->BreakBlock->transform();
    Steps(2);
    const engine::Vector3 offset = front->BreakBlockPosDif();
    for (float yaw : {90.0f, 180.0f, 30.0f}) {
        // The same world offset must hold at each yaw. If it were (0.1, 0, 0), the block would sit
        // 0.1 to the same world side of the mesh at 90, 180 and 30 degrees alike.
        rig.root->transform()->SetRotation(engine::Quaternion::Euler(0.0f, yaw, 0.0f));
        Steps(1);
        ExpectNear(block->Position(), front->transform()->Position() - offset);
    }
}

// A wheel may come without a brake block. Its pointer is then null, and the mesh has to follow the
// collider regardless.
TEST_F(VisualWheelTest, WheelWithoutBrakeBlockOnlyFollows) {
    CarRigSpec spec;
    spec.brakeBlocks = false;
    CarRig rig = SpawnCarRig(spec, engine::Vector3(0.0f, 0.0f, 50.0f));
    rig.body->velocity = engine::Vector3(0.0f, 0.0f, 5.0f);
    Steps(5);
    for (ZK_VisualWheel* visual : rig.visualWheels) {
        engine::Vector3 position;
        engine::Quaternion rotation;
        visual->wheel->GetWorldPose(position, rotation);
        ExpectNear(visual->transform()->Position(), position);
        EXPECT_EQ(visual->BreakBlock, nullptr);
    }
}

// The mesh is posed when it is read, from the wheel as the frame's update
// found it: a physics step after the update does not show until the next
// frame, and a visual wheel switched off leaves the mesh as it last showed.
TEST_F(VisualWheelTest, TheMeshShowsTheWheelAsTheFrameFoundIt) {
    CarRig rig = OneGearCar();
    ZK_VisualWheel* front = rig.visualWheels[CarRig::kFrontLeft];
    engine::Transform* mesh = front->transform();
    rig.body->velocity = engine::Vector3(0.0f, 0.0f, 10.0f);
    Steps(3);
    // Asks the collider for its pose at the moment of the call, so a result has to be kept to be
    // compared with a later one.
    auto pose = [&] {
        std::pair<engine::Vector3, engine::Quaternion> p;
        front->wheel->GetLocalPose(p.first, p.second);
        return p;
    };
    const auto shown = pose();
    // Steps the physics outside a frame: the wheel turns on, but no update runs to pass that on to
    // the mesh.
    physics.Step(0.02f);
    // Without a real change in the wheel's pose the two checks below could not tell a held mesh
    // from one that follows at once.
    ASSERT_NE(pose().second, shown.second);
    EXPECT_EQ(mesh->LocalPosition(), shown.first);
    EXPECT_EQ(mesh->LocalRotation(), shown.second);
    Steps(1);
    EXPECT_EQ(mesh->LocalRotation(), pose().second);

    const auto last = pose();
    Steps(1);
    // The mesh is not read between this frame and the switch-off, so the pose still due from the
    // frame must not be lost. It has to show this pose, not the earlier one in last.
    const auto beforeOff = pose();
    front->SetEnabled(false);
    Steps(3);
    EXPECT_NE(last.second, beforeOff.second);
    EXPECT_EQ(mesh->LocalRotation(), beforeOff.second);
    EXPECT_EQ(mesh->LocalPosition(), beforeOff.first);
}

class KeyboardRigTest : public RaceWorld {
  protected:
    // Reset on the way in and on the way out, so keys held in one test do not reach another.
    KeyboardRigTest() { engine::Input::Reset(); }
    ~KeyboardRigTest() override { engine::Input::Reset(); }

    // A frame in which these keys went down.
    void Press(std::initializer_list<engine::KeyCode> keys) {
        // A new input frame begins before the events are applied, so the rigs see these keys as
        // having just gone down.
        engine::Input::BeginFrame();
        for (engine::KeyCode key : keys) {
            engine::Input::Apply({engine::InputEvent::Kind::KeyDown, key, 0, {}});
        }
        world.Frame(race_test::kStep);
    }
    // No events are applied, so keys pressed earlier are still held but no longer count as newly
    // pressed.
    void Hold() {
        engine::Input::BeginFrame();
        world.Frame(race_test::kStep);
    }
};

TEST_F(KeyboardRigTest, WDrivesSBrakesAndBothInOneFrameLeaveTheWheelsBraked) {
    CarRig rig = SpawnCarRig(CarRigSpec{}, engine::Vector3());
    auto* desktop = rig.root->AddComponent<ZK_DesktopController>();
    // The rig acts on the wheels in this list alone, here the rear pair. The front left wheel is
    // checked at the end to have stayed free of brake torque.
    desktop->wheels = {rig.wheels[CarRig::kRearLeft], rig.wheels[CarRig::kRearRight]};
    desktop->Torque = 250.0f;
    engine::WheelCollider& wheel = *rig.wheels[CarRig::kRearLeft];

    Press({engine::KeyCode::W});
    EXPECT_EQ(wheel.motorTorque, 250.0f);
    EXPECT_EQ(wheel.brakeTorque, 0.0f);
    // Holding the key does nothing more: a value set meanwhile stays.
    wheel.motorTorque = 7.0f;
    Hold();
    EXPECT_EQ(wheel.motorTorque, 7.0f);

    // With both keys in one frame the brake has the last word: motor torque ends at 0 and brake
    // torque at 250, the same Torque value that W uses for driving.
    Press({engine::KeyCode::W, engine::KeyCode::S});
    EXPECT_EQ(wheel.motorTorque, 0.0f);
    EXPECT_EQ(wheel.brakeTorque, 250.0f);
    EXPECT_EQ(rig.wheels[CarRig::kFrontLeft]->brakeTorque, 0.0f);
}

TEST_F(KeyboardRigTest, EditorRigAppliesTheCentreOfMassWhenCreated) {
    engine::World& w = world;
    // COM and wheels are filled in before EndConstruction, so the rig finds them set when it
    // applies the centre of mass. The check after it runs before any frame.
    w.BeginConstruction();
    engine::GameObject* car = engine::GameObject::Create("EditorCar");
    auto* body = car->AddComponent<engine::Rigidbody>();
    engine::GameObject* com = engine::GameObject::Create("COM", car->transform());
    com->transform()->SetLocalPosition(engine::Vector3(0.0f, 0.4f, 0.3f));
    engine::GameObject* mount = engine::GameObject::Create("Wheel", car->transform());
    mount->transform()->SetLocalPosition(engine::Vector3(0.0f, 0.4f, 0.0f));
    auto* wheel = mount->AddComponent<engine::WheelCollider>();
    auto* rig = car->AddComponent<ZK_CarEditorTestController>();
    rig->COM = com->transform();
    rig->wheels = {wheel};
    w.EndConstruction();
    ExpectNear(body->centerOfMass, engine::Vector3(0.0f, 0.4f, 0.3f));

    // No torque is set on this rig, so the 100 is its own default. W must also let go of the brake
    // that S has put on.
    Press({engine::KeyCode::S});
    EXPECT_EQ(wheel->brakeTorque, 100.0f);
    Press({engine::KeyCode::W});
    EXPECT_EQ(wheel->motorTorque, 100.0f);
    EXPECT_EQ(wheel->brakeTorque, 0.0f);
}

}  // namespace
