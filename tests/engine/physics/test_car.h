#pragma once
// A four-wheeled car on the strip as a car model would build it: body at road
// level, wheels on children at the top of their travel, a body box.

#include <array>

#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"

namespace physics_test {

struct TestCar {
    engine::GameObject* root = nullptr;
    engine::Rigidbody* body = nullptr;
    engine::BoxCollider* box = nullptr;
    std::array<engine::WheelCollider*, 4>
        wheels{};  // front left, front right, rear left, rear right

    float z() const { return root->transform()->Position().z; }
    void SetRearTorque(float torque) {
        wheels[2]->motorTorque = torque;
        wheels[3]->motorTorque = torque;
    }
    void SetBrake(float torque) {
        for (engine::WheelCollider* w : wheels) w->brakeTorque = torque;
    }
};

inline TestCar MakeCar(float mass, engine::Vector3 position = {},
                       int layer = engine::Layers::kCar) {
    using namespace engine;
    TestCar car;
    car.root = GameObject::Create("Car");
    car.root->SetLayer(layer);
    car.root->transform()->SetPosition(position);
    car.body = car.root->AddComponent<Rigidbody>();
    car.body->mass = mass;
    car.body->centerOfMass = Vector3(0.0f, 0.55f, 0.1f);
    car.box = car.root->AddComponent<BoxCollider>();
    car.box->center = Vector3(0.0f, 0.7f, 0.0f);
    car.box->size = Vector3(1.8f, 1.0f, 4.2f);
    const Vector3 mounts[4] = {
        {-0.8f, 0.5f, 1.3f}, {0.8f, 0.5f, 1.3f}, {-0.8f, 0.5f, -1.3f}, {0.8f, 0.5f, -1.3f}};
    for (int i = 0; i < 4; ++i) {
        GameObject* w = GameObject::Create("Wheel" + std::to_string(i), car.root->transform());
        w->transform()->SetLocalPosition(mounts[i]);
        car.wheels[i] = w->AddComponent<WheelCollider>();
    }
    return car;
}

}  // namespace physics_test
