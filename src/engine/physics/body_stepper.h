#pragma once
// One physics step of a body and its wheels. Internal to the physics library.

namespace engine {

class Rigidbody;

struct BodyStepper {
    struct Settings {
        float groundHeight;
        float gravity;
        int substeps;
    };
    static void Step(Rigidbody& body, float deltaTime, const Settings& settings);

  private:
    struct Geometry {
        int grounded = 0;
        float comHeight = 0.0f;  // above the mean contact point
    };
    static Geometry PlaceWheels(Rigidbody& body, float groundHeight);
};

}  // namespace engine
