/*
 * Follows one race in stages that Update steps through frame by frame: wait for the player's car
 * and give it a recorder, wait for its finish time and call Keep, then wait for the race recorder
 * to book. The stages share run_: the controls recorder is handed it at the start, Keep adds the
 * set-up and the time, and the best-run file is written from that same object.
 */
#include "strip/run_keeper.h"

#include "data/car_part.h"
#include "data/car_template.h"
#include "data/game_data.h"
#include "data/player_data.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/io/data_folder.h"
#include "race/drivetrain/drag_car_controller.h"
#include "race/flow/game_play_controller.h"
#include "strip/challenge_file.h"
#include "strip/race_recorder.h"

namespace strip {

std::string RunKeeper::LastRunPath() { return engine::DataFolder::Path() + "/" + kLastRunFile; }

// The newline keeps the two ids apart in the hashed text: "ab" with "c" and "a" with "bc" hash
// different strings.
std::string RunKeeper::BestRunPath(const std::string& car, const std::string& track) {
    return engine::DataFolder::Path() + "/best-" + ContentHash(car + "\n" + track) +
           kRunFileExtension;
}

std::string RunKeeper::MenuCarBestRunPath(const std::string& track) {
    std::string car = ZK_GameData::MenuCarId();
    if (ZK_CarTemplate* entry = ZK_PlayerData::Instance().GetCarTemplate(car)) car = entry->Id();
    return BestRunPath(car, track);
}

void RunKeeper::Update() {
    if (kept_) {
        // An empty car id means Keep found no template and wrote nothing, so there is no run to
        // keep as a best.
        if (bestSeen_ || run_.car.id.empty()) return;
        const RaceRecorder* recorder = RaceRecorder::InScene();
        if (!recorder || !recorder->Booked()) return;
        bestSeen_ = true;
        std::string error;
        if (recorder->NewBest() &&
            !WriteRunFile(BestRunPath(run_.car.id, run_.track), run_, &error))
            engine::Log::Warning("RUNS: the best run was not kept: " + error);
        return;
    }
    if (!car_) {
        ZK_GamePlayController* race = ZK_GamePlayController::Instance();
        ZK_DragCarController* car = race ? race->Player() : nullptr;
        if (!car) return;
        car_ = car;
        car->gameObject()->AddComponent<driving::ControlsRecorder>()->Record(run_);
    }
    const ZK_DragCarController* car = car_.Get();
    if (car && car->FinishTime() != 0.0f) Keep(*car);
}

void RunKeeper::Keep(const ZK_DragCarController& car) {
    // Set before anything can fail, so a missing template or a failed write is not tried again on
    // the next frame.
    kept_ = true;
    ZK_CarTemplate* entry = ZK_PlayerData::Instance().GetCarTemplate(ZK_GameData::MenuCarId());
    if (!entry) return;
    run_.car.id = entry->Id();
    for (const CarPart& part : entry->parts) {
        // Levels go by part type, not by place in the parts list; a type outside the array is
        // skipped.
        const int index = static_cast<int>(part.partType);
        if (index >= 0 && index < driving::RunCar::kPartCount)
            run_.car.levels[static_cast<std::size_t>(index)] = part.upgradeLevel;
    }
    run_.track = engine::SceneManager::ActiveSceneName();
    run_.build = BuildId();
    run_.finished = true;
    run_.time = car.FinishTime() - car.LaunchTime();
    std::string error;
    if (!engine::DataFolder::EnsureExists() || !WriteRunFile(LastRunPath(), run_, &error))
        engine::Log::Warning("RUNS: the last run was not kept: " + error);
}

}  // namespace strip
