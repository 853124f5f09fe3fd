#include "strip/ghost_race.h"

#include <memory>

#include "data/car_part.h"
#include "data/car_template.h"
#include "data/cars_data.h"
#include "data/data_manager.h"
#include "data/game_config.h"
#include "data/game_scenes.h"
#include "engine/core/engine.h"
#include "engine/core/layers.h"
#include "engine/render/mesh_renderer.h"
#include "race/assembly/car_factory.h"
#include "race/drivetrain/drag_car_controller.h"
#include "race/flow/bot.h"
#include "race/flow/game_play_controller.h"
#include "race/flow/ghost_car_manager.h"
#include "race/flow/player_spawn_point.h"
#include "race/sim/run_simulation.h"
#include "strip/challenge_file.h"
#include "strip/run_keeper.h"

namespace strip {
namespace {

std::optional<GhostRun>& Pending() {
    // Carried from the menu into the race scene it loads, and no further.
    static std::optional<GhostRun> pending;
    return pending;
}

void SetLayerAll(engine::Transform& t) {
    t.gameObject()->SetLayer(engine::Layers::kGhost);
    for (engine::Transform* child : t.Children()) {
        if (child) SetLayerAll(*child);
    }
}

// The ghost's own materials, see-through: the model's are shared with
// every car of its kind, the player's among them.
void SeeThrough(engine::GameObject& car) {
    for (engine::MeshRenderer* renderer : car.GetComponentsInChildren<engine::MeshRenderer>(true)) {
        for (std::shared_ptr<engine::Material>& m : renderer->materials) {
            if (!m) continue;
            auto own = std::make_shared<engine::Material>(*m);
            own->color.a *= GhostRacer::kSeeThrough;
            m = std::move(own);
        }
    }
    SetLayerAll(*car.transform());
}

}  // namespace

std::string ChosenTrack() {
    DataManager* data = DataManager::Instance;
    const int chapter = data ? data->currentChapter : 0;
    // The chapters' tracks come first in the race scenes.
    constexpr int kChapterTracks = 3;
    return std::string(
        SceneName(kRaceScenes[chapter >= 0 && chapter < kChapterTracks ? chapter : 0]));
}

std::string StartGhostRace() {
    const std::string track = ChosenTrack();
    driving::RunSimulation sim;
    ImportVerdict best = ImportRunFile(RunKeeper::MenuCarBestRunPath(track), sim);
    if (!best.run) {
        if (best.check == "read") return "no best run with this car on " + track;
        return "the best run cannot be raced: " + best.message;
    }
    Pending() = GhostRun{std::move(*best.run), false, false};
    engine::SceneManager::LoadScene(track);
    return {};
}

std::string StartChallengeRace(const ImportVerdict& verdict) {
    if (!verdict.Accepted() || !verdict.run) return "the challenge was refused: " + verdict.message;
    // The track was checked on import against the game's own race scenes.
    const std::string track = verdict.run->track;
    Pending() = GhostRun{*verdict.run, true, verdict.status == ImportVerdict::Status::OtherVersion};
    engine::SceneManager::LoadScene(track);
    return {};
}

std::optional<GhostRun> TakeGhostRun() {
    std::optional<GhostRun> run = std::move(Pending());
    Pending().reset();
    return run;
}

GhostRacer* GhostRacer::InScene() { return engine::FindObjectOfType<GhostRacer>(); }

void GhostRacer::Start() {
    Place();
    if (ZK_GamePlayController* race = ZK_GamePlayController::Instance()) {
        // The ghost is the only opponent: the race's manager, made as the
        // race starts, is told it has one before it looks.
        if (ZK_GhostCarManager* manager = race->GhostManager()) manager->IsGhostExist = true;
        race->OnLevelStartedAction.Subscribe(this, &GhostRacer::HandleStart);
        subscribed_ = true;
    }
}

void GhostRacer::OnDestroy() {
    if (!subscribed_) return;
    if (ZK_GamePlayController* race = ZK_GamePlayController::Instance())
        race->OnLevelStartedAction.Unsubscribe(this, &GhostRacer::HandleStart);
}

void GhostRacer::Place() {
    CarsData catalogue;
    ZK_CarTemplate* entry = catalogue.FindById(run.car.id);
    auto prefab = engine::Resources::Load<engine::Prefab>(
        std::string(ZK_GameConfig::RESOURCES_CARS_PATH) + run.car.id);
    PlayerSpawnPoint* spawn = engine::FindObjectOfType<PlayerSpawnPoint>();
    if (!entry || !prefab || !spawn) {
        engine::Log::Error("RUNS: the ghost car cannot be placed");
        return;
    }
    for (CarPart& part : entry->parts) {
        const int index = static_cast<int>(part.partType);
        if (index >= 0 && index < driving::RunCar::kPartCount)
            part.upgradeLevel = run.car.levels[static_cast<std::size_t>(index)];
    }
    // A player's model, woken as an opponent's: it makes no engine sounds.
    engine::World& world = engine::World::Current();
    world.BeginConstruction();
    engine::GameObject* object = engine::Instantiate(
        *prefab,
        spawn->transform()->Position() + engine::Vector3(ZK_GhostCarManager::kLaneOffset, 0, 0),
        engine::Quaternion::Identity());
    auto* car = object ? object->GetComponent<ZK_DragCarController>() : nullptr;
    if (car) car->carType = ZK_DragCarController::CarType::Bot;
    world.EndConstruction();
    if (!car) return;
    ZK_CarFactory::SetupPlayerCar(*car, *entry);
    // The race reads its opponent through a driver of its own; the replay,
    // added after it, writes the controls last in every step.
    ZK_Bot* bot = object->GetComponent<ZK_Bot>();
    if (!bot) bot = object->AddComponent<ZK_Bot>();
    object->AddComponent<driving::ReplayDriver>();
    SeeThrough(*object);
    car_ = car;
    bot_ = bot;
}

void GhostRacer::HandleStart() {
    ZK_DragCarController* car = car_.Get();
    ZK_Bot* bot = bot_.Get();
    if (!car || !bot) return;
    // The recorded wait on the line is run at once, then the ghost leaves
    // with the player.
    if (auto* driver = car->GetComponent<driving::ReplayDriver>()) driver->Play(run, 0);
    bot->Launch();
    ZK_GamePlayController* race = ZK_GamePlayController::Instance();
    if (ZK_GhostCarManager* ghost = race ? race->GhostManager() : nullptr) ghost->botRacer = bot;
}

}  // namespace strip
