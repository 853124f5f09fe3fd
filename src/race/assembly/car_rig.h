#pragma once
// Puts a drivable car together from code: rigid body, body collider on the
// car's layer, four wheel colliders (the driven pair in the drivetrain's
// `Wheels`), the centre-of-mass marker, visual wheels with brake blocks and a
// fully set-up ZK_DragCarController. The car models, the tests and the
// balance tool all build their cars with it, so a car behaves the same
// wherever it is raced.
//
// The root's origin is the car's footprint centre on the road; +Z is forward.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/layers.h"
#include "engine/core/math.h"
#include "engine/physics/wheel_collider.h"
#include "race/drivetrain/drag_car_controller.h"

namespace engine {
class BoxCollider;
class GameObject;
class Rigidbody;
}  // namespace engine

class ZK_Bot;
class ZK_VisualWheel;

struct CarRigSpec {
    enum class Drive { Rear, Front, All };

    static engine::WheelFrictionCurve DragTyres() {
        engine::WheelFrictionCurve curve;
        curve.stiffness = 1.5f;
        return curve;
    }

    ZK_DragCarController::CarType carType = ZK_DragCarController::CarType::Player;
    int layer = engine::Layers::kCar;
    // Adds the opponent's driver, as the car factory does for opponents.
    bool withBot = false;

    // Drivetrain. `peak` goes into both MaxTorque and MaxHorsepower; the
    // drivetrain multiplies them by `multiplayer` when it is created.
    std::vector<float> gears{8.6f, 6.0f, 4.6f, 3.7f, 3.1f, 2.7f};
    float multiplayer = 1.0f;
    float peak = 280.0f;
    std::int32_t torqueRPM = 4200;
    std::int32_t horsepowerRPM = 6200;
    std::int32_t nitroLevel = -1;

    // Body.
    float mass = 140.0f;
    float drag = 0.0f;
    float aerodynamicDrag = 0.035f;
    engine::Vector3 centerOfMass{0.0f, 0.5f, 0.1f};
    engine::Vector3 bodySize{1.8f, 1.3f, 4.4f};

    // Wheels.
    Drive drive = Drive::Rear;
    float wheelbase = 2.6f;
    float trackWidth = 1.55f;
    float wheelRadius = 0.34f;
    float wheelMass = 5.0f;
    float suspensionDistance = 0.2f;
    // Drag tyres: half as much grip again as the physics' road default, so a
    // car near the catalogue's power launches at the grip limit instead of
    // spinning its wheels through the low gears.
    engine::WheelFrictionCurve friction = DragTyres();
    bool visualWheels = true;
    bool brakeBlocks = true;
};

struct CarRig {
    // Wheel order: front left, front right, rear left, rear right.
    static constexpr int kFrontLeft = 0, kFrontRight = 1, kRearLeft = 2, kRearRight = 3;

    engine::GameObject* root = nullptr;
    ZK_DragCarController* car = nullptr;
    engine::Rigidbody* body = nullptr;
    engine::BoxCollider* collider = nullptr;
    engine::Transform* com = nullptr;
    std::array<engine::WheelCollider*, 4> wheels{};
    std::array<ZK_VisualWheel*, 4> visualWheels{};
    ZK_Bot* bot = nullptr;
};

// Fills `root`, which should be under construction (a prefab's root, or an
// object made between World::BeginConstruction and EndConstruction) so that
// every component wakes with its fields already set.
CarRig BuildCarRig(engine::GameObject& root, const CarRigSpec& spec);

// A new car at `position`, built and woken at once.
CarRig SpawnCarRig(const CarRigSpec& spec, engine::Vector3 position, std::string name = "Car");
