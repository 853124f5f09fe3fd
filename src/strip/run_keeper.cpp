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

namespace strip {

std::string RunKeeper::LastRunPath() { return engine::DataFolder::Path() + "/" + kLastRunFile; }

void RunKeeper::Update() {
    if (kept_) return;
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
    kept_ = true;
    ZK_CarTemplate* entry = ZK_PlayerData::Instance().GetCarTemplate(ZK_GameData::MenuCarId());
    if (!entry) return;
    run_.car.id = entry->Id();
    for (const CarPart& part : entry->parts) {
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
