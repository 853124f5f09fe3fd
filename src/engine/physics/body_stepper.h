#pragma once
// One physics step of bodies and their wheels. Internal to the physics library.

#include <cstddef>

#include "engine/core/math.h"

namespace engine {

class Rigidbody;

struct BodyStepper {
    struct Settings {
        float groundHeight;
        float gravity;
        int substeps;
    };
    // Bodies stepped together must not move each other: none may sit in
    // another's hierarchy. Any number; they are taken kBatch at a time.
    static void Step(Rigidbody* const* bodies, std::size_t count, float deltaTime,
                     const Settings& settings);
    static void Step(Rigidbody& body, float deltaTime, const Settings& settings) {
        Rigidbody* one = &body;
        Step(&one, 1, deltaTime, settings);
    }
    static constexpr std::size_t kBatch = 4;

  private:
    struct Geometry {
        int grounded = 0;
        float comHeight = 0.0f;  // above the mean contact point
    };
    // A body in the middle of its step.
    struct Motion {
        Rigidbody* body = nullptr;
        bool dynamic = false;
        float mass = 0.0f;
        float weight = 0.0f;
        float v = 0.0f;        // forward velocity
        float applied = 0.0f;  // force from AddForce, N
        float accel = 0.0f;    // of the last sub-step
        float dv = 0.0f;       // of the sub-step being solved
        Geometry geo;
        Vector3 position;
    };
    static Geometry PlaceWheels(Rigidbody& body, float groundHeight);
    static void Begin(Rigidbody& body, const Settings& settings, Motion& m);
    // A sub-step in two halves, so that the halves of several bodies
    // interleave: the tyre solve up to the body's change of speed, then the
    // update of the wheels and the body with it.
    static void Solve(Motion& m, float h);
    static void Advance(Motion& m, float h);
    static void Finish(Motion& m, float dt);
};

}  // namespace engine
