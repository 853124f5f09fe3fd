#pragma once
// A world with physics, one physics step per frame, and a log of the
// verdicts and nitro events of the cars a test watches.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"
#include "race/assembly/car_rig.h"
#include "race/drivetrain/drag_car_controller.h"

namespace race_test {

// One frame of exactly one physics step.
constexpr double kStep = 0.02;

class RaceWorld : public ::testing::Test {
  protected:
    void Steps(int count) { world.Frames(count, kStep); }

    // Logs the car's verdicts and nitro events, in the order it raises them.
    void Watch(ZK_DragCarController& car) {
        car.OnShift.Subscribe([this](const ShiftEvent& shift) {
            switch (shift.verdict) {
                case ShiftVerdict::Perfect:
                    verdicts.push_back("perfect");
                    break;
                case ShiftVerdict::Early:
                    verdicts.push_back("early");
                    break;
                case ShiftVerdict::Late:
                    verdicts.push_back("late");
                    break;
                case ShiftVerdict::None:
                    break;
            }
        });
        car.OnNitroEnabled.Subscribe([this] { verdicts.push_back("nitro"); });
        car.OnNitroEnded.Subscribe([this] { verdicts.push_back("nitro-end"); });
    }

    // Verdicts and nitro events of the watched cars.
    std::vector<std::string> verdicts;

    engine::LogCapture log;
    engine::World world;
    engine::PhysicsWorld physics{world};
};

}  // namespace race_test
