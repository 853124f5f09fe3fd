#pragma once
// A world with physics, one physics step per frame, and recorders for the
// drivetrain's class-wide verdict events.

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
    RaceWorld() { Subscribe(); }
    ~RaceWorld() override {
        for (auto& [event, token] : tokens_) event->Unsubscribe(token);
    }

    void Steps(int count) { world.Frames(count, kStep); }

    // Verdicts and nitro events in the order they were raised.
    std::vector<std::string> verdicts;

    engine::LogCapture log;
    engine::World world;
    engine::PhysicsWorld physics{world};

  private:
    void Subscribe() {
        using C = ZK_DragCarController;
        const std::pair<C::ShiftListener*, const char*> events[] = {
            {&C::OnPerfectShift, "perfect"}, {&C::OnPerfectTutorialShift, "tutorial"},
            {&C::OnEarlyShift, "early"},     {&C::OnLateShift, "late"},
            {&C::OnNitroEnabled, "nitro"},   {&C::OnNitroEnded, "nitro-end"}};
        for (const auto& [event, name] : events) {
            std::string tag = name;
            tokens_.emplace_back(event, event->Subscribe([this, tag] { verdicts.push_back(tag); }));
        }
    }
    std::vector<std::pair<ZK_DragCarController::ShiftListener*, engine::EventToken>> tokens_;
};

}  // namespace race_test
