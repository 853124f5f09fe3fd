#include "strip/race_recorder.h"

#include <algorithm>

#include "data/car_template.h"
#include "data/game_data.h"
#include "data/player_data.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "race/drivetrain/drag_car_controller.h"
#include "race/flow/bot.h"
#include "race/flow/game_play_controller.h"
#include "race/flow/ghost_car_manager.h"
#include "race/flow/track_finish_point.h"

namespace strip {
namespace {

// The nose of a car: the front of the colliders on its own object, which
// are the ones the finish line reacts to.
float NoseOffset(const ZK_DragCarController& car) {
    const float z = car.transform()->Position().z;
    float nose = 0.0f;
    for (engine::Collider* c : car.gameObject()->GetComponents<engine::Collider>()) {
        if (c->isTrigger) continue;
        nose = std::max(nose, c->bounds().max().z - z);
    }
    return nose;
}

}  // namespace

RaceRecorder* RaceRecorder::InScene() {
    return engine::World::HasCurrent() ? engine::FindObjectOfType<RaceRecorder>() : nullptr;
}

TimeSlip RaceRecorder::CurrentSlip() const {
    if (slip_) return *slip_;
    return SlipOf(runs_->player, runs_->opponent);
}

void RaceRecorder::Awake() {
    // The whole run's room at once: nothing during the race asks for more.
    runs_ = std::make_unique<Runs>();
}

void RaceRecorder::Start() {
    race_ = ZK_GamePlayController::Instance();
    if (ZK_GamePlayController* race = race_.Get()) {
        race->OnLevelFinishedAction.Subscribe(this, &RaceRecorder::HandleFinish);
    }
    Watch();
}

void RaceRecorder::OnDestroy() {
    if (ZK_GamePlayController* race = race_.Get()) {
        race->OnLevelFinishedAction.Unsubscribe(this, &RaceRecorder::HandleFinish);
    }
    if (ZK_DragCarController* car = player_.car.Get()) {
        car->OnShift.Unsubscribe(this, &RaceRecorder::HandleShift);
    }
}

void RaceRecorder::Watch() {
    ZK_GamePlayController* race = race_.Get();
    if (!race) return;
    if (!player_.car) {
        if (ZK_DragCarController* car = race->Player()) WatchPlayer(*car);
    }
    if (!opponent_.car) {
        ZK_GhostCarManager* ghost = race->GhostManager();
        ZK_Bot* bot = ghost ? ghost->botRacer.Get() : nullptr;
        if (bot) opponent_.car = bot->Car();
    }
}

void RaceRecorder::WatchPlayer(ZK_DragCarController& car) {
    player_.car = &car;
    car.OnShift.Subscribe(this, &RaceRecorder::HandleShift);
}

float RaceRecorder::QuarterDistance(const ZK_DragCarController& car) const {
    // The race's finish line is the quarter mile: the slip's last figure is
    // the time the race itself gives.
    TrackFinishPoint* finish = engine::FindObjectOfType<TrackFinishPoint>();
    auto* trigger = finish ? finish->GetComponent<engine::Collider>() : nullptr;
    if (!trigger) return RunRecord::kQuarterMile;
    const float line = trigger->bounds().min().z;
    const float nose = car.transform()->Position().z + NoseOffset(car);
    return line > nose ? line - nose : RunRecord::kQuarterMile;
}

void RaceRecorder::Sample(Lane& lane, RunRecord& run, double stateTime) {
    ZK_DragCarController* car = lane.car.Get();
    if (!car || !car->IsLaunched()) return;
    if (stateTime <= lane.lastStateTime) return;
    lane.lastStateTime = stateTime;
    const float z = car->transform()->Position().z;
    RunSample s;
    if (!lane.started) {
        // The first look after the launch sees the car where it stood: no
        // physics step has moved it since.
        lane.started = true;
        lane.startZ = z;
        run.launched = true;
        run.launchRPM = car->LaunchRMP();
        run.quarterDistance = QuarterDistance(*car);
        run.maxRPM = car->MaxRPM;
        const RevBand band = car->Bands().perfectShift;
        run.perfectBandLow = band.low;
        run.perfectBandHigh = band.high;
        s.t = 0.0f;
    } else {
        s.t = static_cast<float>(stateTime) - car->LaunchTime();
        if (s.t <= run.Last()->t) return;
    }
    s.distance = z - lane.startZ;
    s.speed = car->CurrentVelocity();
    s.rpm = car->CurrnetRPM();
    s.gear = static_cast<std::int8_t>(car->CurrentGear());
    if (run.nitroAt < 0.0f && car->nitroUsed) run.nitroAt = s.t;
    run.Add(s);
}

void RaceRecorder::FixedUpdate() {
    Watch();
    // Before this step moves anything: the state the previous step left.
    const double state = engine::World::Current().time().fixedTime - engine::Time::kFixedDeltaTime;
    Sample(player_, runs_->player, state);
    Sample(opponent_, runs_->opponent, state);
}

void RaceRecorder::LateUpdate() {
    // The state the frame's last step left, which the next step would only
    // see later (or never, once the result screen stops the clock).
    const double state = engine::World::Current().time().fixedTime;
    Sample(player_, runs_->player, state);
    Sample(opponent_, runs_->opponent, state);
    if (bookIn_ > 0 && --bookIn_ == 0) Book();
}

void RaceRecorder::Book() {
    if (booked_ || !slip_) return;
    RunEntry run;
    run.car = ZK_GameData::MenuCarId();
    if (ZK_CarTemplate* car = ZK_PlayerData::Instance().GetCarTemplate(run.car))
        run.car = car->Id();
    run.track = engine::SceneManager::ActiveSceneName();
    run.slip = slip_->player;
    run.margin = slip_->margin;
    // Decided by the race in the frame of the finish, before this one.
    if (ZK_GamePlayController* race = race_.Get()) run.won = race->Won();
    newBest_ = booker ? booker(run) : RecordsBook::Instance().Book(run);
    booked_ = std::move(run);
    OnBooked.Raise();
}

namespace {

Grade GradeOf(ShiftVerdict verdict) {
    switch (verdict) {
        case ShiftVerdict::Early:
            return Grade::Early;
        case ShiftVerdict::Perfect:
            return Grade::Perfect;
        case ShiftVerdict::Late:
            return Grade::Late;
        case ShiftVerdict::None:
            break;
    }
    return Grade::None;
}

}  // namespace

void RaceRecorder::HandleShift(const ShiftEvent& shift) {
    if (shift.kind == ShiftEvent::Kind::Launch) {
        runs_->player.launchGrade = GradeOf(shift.verdict);
        return;
    }
    if (shift.kind != ShiftEvent::Kind::Up) return;
    ShiftMark mark;
    mark.toGear = static_cast<std::int8_t>(shift.toGear);
    mark.grade = GradeOf(shift.verdict);
    mark.rpm = shift.rpm;
    if (ZK_DragCarController* car = player_.car.Get()) {
        mark.t = engine::Time::GameTime() - car->LaunchTime();
    }
    runs_->player.AddShift(mark);
}

void RaceRecorder::HandleFinish() {
    if (slip_) return;
    // The step that crossed the line has moved the car: take that state now.
    const double state = engine::World::Current().time().fixedTime;
    Sample(player_, runs_->player, state);
    Sample(opponent_, runs_->opponent, state);
    slip_ = SlipOf(runs_->player, runs_->opponent);
    // The race decides the winner right after the finish is announced, and
    // its result screen has that frame to itself: booked in the next frame.
    bookIn_ = 2;
    OnSlipReady.Raise();
}

}  // namespace strip
