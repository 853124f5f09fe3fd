#include "strip/practice_strip.h"

#include <cmath>
#include <utility>

#include "content/race/tracks/track_kit.h"
#include "data/game_scenes.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "race/drivetrain/drag_car_controller.h"
#include "race/flow/game_play_controller.h"
#include "race/flow/ghost_car_manager.h"
#include "race/flow/track_finish_point.h"
#include "strip/race_recorder.h"
#include "strip/records.h"

namespace strip {
namespace {

std::optional<PracticeSetup>& Armed() {
    static std::optional<PracticeSetup> armed;
    return armed;
}

}  // namespace

PracticeSetup& PracticeChoice() {
    static PracticeSetup choice;
    return choice;
}

const std::optional<PracticeSetup>& ArmedPractice() { return Armed(); }

void DisarmPractice() { Armed().reset(); }

void StartPractice() {
    Armed() = PracticeChoice();
    engine::SceneManager::LoadScene(std::string(SceneName(ZK_Scene::ZK_DesertTrack)));
}

PracticeStrip* PracticeStrip::InScene() {
    return engine::World::HasCurrent() ? engine::FindObjectOfType<PracticeStrip>() : nullptr;
}

void PracticeStrip::Start() {
    race_ = ZK_GamePlayController::Instance();
    if (ZK_GamePlayController* race = race_.Get()) {
        // Nobody races the player, and the start is the tree's.
        race->trainingRace = true;
        race->ownStart = true;
        if (ZK_GhostCarManager* manager = race->GhostManager()) manager->IsGhostExist = true;
    }
    if (setup.distance == PracticeDistance::Eighth) {
        // The strip's finish line comes to its painted eighth-mile line and
        // boards: the race ends, and its clock stops, where the run does.
        if (TrackFinishPoint* finish = engine::FindObjectOfType<TrackFinishPoint>()) {
            engine::Transform* t = finish->transform();
            engine::Vector3 at = t->Position();
            at.z -= content::track::kFinishLine -
                    (content::track::kStartLine + DistanceMetres(PracticeDistance::Eighth));
            t->SetPosition(at);
        }
    }
    if (RaceRecorder* recorder = RaceRecorder::InScene()) {
        recorder->booker = [ref = engine::Ref<PracticeStrip>(this)](const RunEntry& entry) {
            return ref && ref->BookRun(entry);
        };
    }
    WatchCar();
}

void PracticeStrip::OnDestroy() {
    if (ZK_DragCarController* car = car_.Get())
        car->OnThrottlePress.Unsubscribe(this, &PracticeStrip::HandleThrottle);
}

void PracticeStrip::WatchCar() {
    if (car_) return;
    ZK_GamePlayController* race = race_.Get();
    ZK_DragCarController* car = race ? race->Player() : nullptr;
    if (!car) return;
    car_ = car;
    car->OnThrottlePress.Subscribe(this, &PracticeStrip::HandleThrottle);
}

void PracticeStrip::HandleThrottle(float) {
    if (staged_) return;
    // Raised inside the car's step, after this one's: the steps of the tree
    // count from the next.
    staged_ = true;
    step_ = 0;
}

void PracticeStrip::LeaveAt(float reaction) {
    const int steps = static_cast<int>(std::lround(reaction / engine::Time::kFixedDeltaTime));
    scriptedLeave_ = TreeTiming::GreenStep(setup.tree) + steps;
}

void PracticeStrip::FixedUpdate() {
    WatchCar();
    if (!staged_ || leftAt_) return;
    ++step_;
    ZK_DragCarController* car = car_.Get();
    ZK_GamePlayController* race = race_.Get();
    if (!car || !race) return;
    // The gear-up press the car has not taken yet: taken here, it is the
    // leave and no shift. One the car took in this step did nothing on the
    // line, and is the leave as well.
    const bool pressed = std::exchange(car->controls.shiftUp, false) ||
                         car->TakenControls().shiftUp ||
                         (scriptedLeave_ && step_ >= *scriptedLeave_);
    if (!pressed) return;
    leftAt_ = step_;
    race->LaunchEngines();
}

TreeLamps PracticeStrip::Lamps() const {
    if (!car_) return {};
    if (!staged_) {
        // On the line before staging: the pre-stage lamp only.
        TreeLamps lamps;
        lamps.preStage = true;
        return lamps;
    }
    return TreeTiming::Lamps(setup.tree, step_, leftAt_);
}

std::optional<float> PracticeStrip::Reaction() const {
    if (!leftAt_) return std::nullopt;
    return TreeTiming::Reaction(setup.tree, *leftAt_);
}

bool PracticeStrip::Foul() const { return leftAt_ && TreeTiming::Foul(setup.tree, *leftAt_); }

bool PracticeStrip::BookRun(const RunEntry& entry) {
    if (booked_ || !leftAt_) return false;
    PracticeRun run;
    run.car = entry.car;
    run.tree = setup.tree;
    run.distance = setup.distance;
    run.reaction = *Reaction();
    run.foul = Foul();
    run.slip = entry.slip;
    // The run's reaction is the tree's, kept beside the slip; the slip's own
    // would be the car's first movement after it left.
    run.slip.reaction.reset();
    if (setup.distance == PracticeDistance::Eighth) {
        // The strip's line stood at the eighth: what the race timed there is
        // the eighth mile, and the rest of the slip was never run.
        run.slip.eighthMile = entry.slip.quarterMile;
        run.slip.eighthTrap = entry.slip.quarterTrap;
        run.slip.thousandFeet.reset();
        run.slip.quarterMile.reset();
        run.slip.quarterTrap.reset();
    }
    RecordsBook::Instance().BookPractice(run);
    booked_ = std::move(run);
    OnBooked.Raise();
    return false;
}

}  // namespace strip
