/*
 * Advances one race through start-up, countdown and racing, with the phase and its end time kept
 * in members so that work can stop after a frame and pick up there. Work drives the phases, and
 * each frame goes through Frame, which asks the caller's frame source for a length if one is set.
 * The set-up callback hands over the cars, the launch starts them, and the outcome is read once,
 * just before the phase becomes Done.
 */
#include "race/sim/race_stepper.h"

#include <utility>

#include "engine/core/world.h"
#include "race/drivetrain/drag_car_controller.h"
#include "race/flow/bot.h"

namespace driving {
namespace {

// Frames between looks at the clock: a look costs more than a frame of
// two cars.
constexpr int kFramesPerLook = 4;

}  // namespace

RaceStepper::RaceStepper(engine::World& world, SetUp setUp, AtLaunch atLaunch)
    : world_(world), setUp_(std::move(setUp)), atLaunch_(std::move(atLaunch)) {
    phaseEnd_ = world_.time().unscaledTime + kStartUpSeconds;
}

void RaceStepper::SetPlayer(ZK_DragCarController* car) { car_ = car; }
void RaceStepper::SetOpponent(ZK_Bot* bot) { bot_ = bot; }
void RaceStepper::SetFrames(Frames frames) { frames_ = std::move(frames); }

void RaceStepper::Frame() { world_.Frame(frames_ ? frames_() : kFrame); }

// False means the deadline came first. The end time is left alone, so the next call runs only what
// remains, or no frame if the last one had already reached it.
bool RaceStepper::FramesUntil(double unscaledEnd, std::chrono::steady_clock::time_point until) {
    // As World::RunFor runs them.
    const double stop = unscaledEnd - engine::TimeState::kEpsilon;
    int n = 0;
    while (world_.time().unscaledTime < stop) {
        Frame();
        if (++n % kFramesPerLook == 0 && std::chrono::steady_clock::now() >= until) return false;
    }
    return true;
}

// A missing car counts as arrived, so a race with neither car ends without a racing frame. A
// finish time of 0 means not yet over the line.
bool RaceStepper::Arrived() const {
    const ZK_DragCarController* car = car_.Get();
    const ZK_Bot* bot = bot_.Get();
    return (!car || car->FinishTime() != 0.0f) && (!bot || bot->FinishTime != 0.0f);
}

void RaceStepper::TakeOutcome() {
    if (ZK_DragCarController* car = car_.Get()) {
        outcome_.playerFinished = car->FinishTime() != 0.0f;
        // Meaningful only with playerFinished set: a car that gave up still has a finish time of
        // 0.
        outcome_.playerTime = car->FinishTime() - car->LaunchTime();
    }
    if (ZK_Bot* bot = bot_.Get()) {
        outcome_.opponentFinished = bot->FinishTime != 0.0f;
        outcome_.opponentTime = bot->raceTime();
    }
}

bool RaceStepper::Work(std::chrono::steady_clock::time_point until) {
    engine::World::Scope scope(world_);
    while (phase_ != Phase::Done) {
        if (std::chrono::steady_clock::now() >= until) return false;
        switch (phase_) {
            case Phase::StartUp:
                if (!FramesUntil(phaseEnd_, until)) return false;
                if (setUp_) setUp_(*this);
                phase_ = Phase::Countdown;
                phaseEnd_ = world_.time().unscaledTime + kCountdownSeconds;
                break;
            case Phase::Countdown:
                if (!FramesUntil(phaseEnd_, until)) return false;
                // The end of the countdown: the opponent launches, then the player's car.
                if (atLaunch_) atLaunch_();
                if (ZK_Bot* bot = bot_.Get()) bot->Launch();
                if (ZK_DragCarController* car = car_.Get()) car->Launch();
                phase_ = Phase::Racing;
                // Counted in game time, unlike the two phases before, so frames with time stopped
                // don't use up the 40 seconds.
                phaseEnd_ = world_.time().time + kGiveUpSeconds;
                break;
            case Phase::Racing: {
                int n = 0;
                while (!Arrived() && world_.time().time < phaseEnd_) {
                    Frame();
                    if (++n % kFramesPerLook == 0 && std::chrono::steady_clock::now() >= until)
                        return false;
                }
                TakeOutcome();
                phase_ = Phase::Done;
                break;
            }
            case Phase::Done:
                break;
        }
    }
    return true;
}

// The clock never reaches this deadline, so one call runs every phase.
void RaceStepper::Finish() { Work(std::chrono::steady_clock::time_point::max()); }

}  // namespace driving
