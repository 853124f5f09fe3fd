/*
 * Builds the hierarchy under one root: body and collider on the root, then the centre-of-mass
 * marker, wheel mounts and optional meshes as children. The controller is added after them because
 * its Awake looks for the body, marker, driven wheels and gears and disables itself without them.
 * SpawnCarRig holds back waking until the whole car is filled in.
 */
#include "race/assembly/car_rig.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "race/assembly/visual_wheel.h"
#include "race/flow/bot.h"

namespace {

// Even indices are left and odd right, the first two front; the position arithmetic and IsDriven
// depend on this order.
constexpr const char* kWheelNames[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};

bool IsDriven(CarRigSpec::Drive drive, int index) {
    const bool front = index < 2;
    switch (drive) {
        case CarRigSpec::Drive::Front:
            return front;
        case CarRigSpec::Drive::Rear:
            return !front;
        case CarRigSpec::Drive::All:
            return true;
    }
    return false;
}

}  // namespace

CarRig BuildCarRig(engine::GameObject& root, const CarRigSpec& spec) {
    CarRig rig;
    rig.root = &root;
    root.SetLayer(spec.layer);

    rig.body = root.AddComponent<engine::Rigidbody>();
    rig.body->mass = spec.mass;
    rig.body->drag = spec.drag;
    rig.body->aerodynamicDrag = spec.aerodynamicDrag;

    // With the default sizes the centre lies at 0.17 + 0.65 = 0.82, putting the underside 0.17
    // above the road.
    rig.collider = root.AddComponent<engine::BoxCollider>();
    rig.collider->size = spec.bodySize;
    // Raised off the road so the body box starts above the wheels' contact.
    rig.collider->center =
        engine::Vector3(0.0f, spec.wheelRadius * 0.5f + spec.bodySize.y * 0.5f, 0.0f);

    engine::GameObject* com = engine::GameObject::Create("COM", root.transform());
    // Kept relative to the root, because Awake copies this local position into the body's
    // centerOfMass.
    com->transform()->SetLocalPosition(spec.centerOfMass);
    rig.com = com->transform();

    // Mounted at the top of the travel; resting half-way, the tyre touches the road.
    const float mountHeight = spec.wheelRadius + spec.suspensionDistance * 0.5f;
    std::vector<engine::WheelCollider*> driven;
    for (int i = 0; i < 4; ++i) {
        // With the defaults the front left wheel gets x = -0.775 and z = 1.3, and the rear right
        // the opposite signs.
        const float x = (i % 2 == 0 ? -0.5f : 0.5f) * spec.trackWidth;
        const float z = (i < 2 ? 0.5f : -0.5f) * spec.wheelbase;
        engine::GameObject* mount = engine::GameObject::Create(kWheelNames[i], root.transform());
        mount->transform()->SetLocalPosition(engine::Vector3(x, mountHeight, z));
        auto* wheel = mount->AddComponent<engine::WheelCollider>();
        wheel->radius = spec.wheelRadius;
        wheel->mass = spec.wheelMass;
        wheel->suspensionDistance = spec.suspensionDistance;
        wheel->forwardFriction = spec.friction;
        rig.wheels[static_cast<std::size_t>(i)] = wheel;
        // Only wheels in this list receive motor torque, and its first one supplies the engine's
        // revs.
        if (IsDriven(spec.drive, i)) driven.push_back(wheel);

        if (!spec.visualWheels) continue;
        engine::GameObject* mesh =
            engine::GameObject::Create(std::string(kWheelNames[i]) + "Mesh", root.transform());
        // A sibling of the mount, not its child, so ZK_VisualWheel can use the wheel's local pose
        // directly.
        mesh->transform()->SetLocalPosition(engine::Vector3(x, spec.wheelRadius, z));
        auto* visual = mesh->AddComponent<ZK_VisualWheel>();
        visual->wheel = wheel;
        if (spec.brakeBlocks) {
            // Inboard of the rim and a little behind the axle, as a caliper sits.
            engine::GameObject* block = engine::GameObject::Create("BrakeBlock", mesh->transform());
            // Local to the mesh only until ZK_VisualWheel::Start moves the block to the mesh's
            // parent.
            block->transform()->SetLocalPosition(
                engine::Vector3(x < 0 ? 0.12f : -0.12f, 0.0f, -0.1f));
            visual->BreakBlock = block;
        }
        rig.visualWheels[static_cast<std::size_t>(i)] = visual;
    }

    rig.car = root.AddComponent<ZK_DragCarController>();
    rig.car->carType = spec.carType;
    rig.car->COM = rig.com;
    rig.car->Gears = spec.gears;
    rig.car->Wheels = std::move(driven);
    rig.car->Multiplayer = spec.multiplayer;
    rig.car->Torgue = ZK_EnigineMaxTorgue{spec.peak, spec.torqueRPM};
    rig.car->Horsepower = ZK_EnigineMaxHorsepower{spec.peak, spec.horsepowerRPM};
    rig.car->NitroLevel = spec.nitroLevel;

    if (spec.withBot) rig.bot = root.AddComponent<ZK_Bot>();
    return rig;
}

CarRig SpawnCarRig(const CarRigSpec& spec, engine::Vector3 position, std::string name) {
    engine::World& world = engine::World::Current();
    world.BeginConstruction();
    engine::GameObject* root = engine::GameObject::Create(std::move(name));
    // Placed before waking, so components wake at the car's final position.
    root->transform()->SetPosition(position);
    CarRig rig = BuildCarRig(*root, spec);
    world.EndConstruction();
    return rig;
}
