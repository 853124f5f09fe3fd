/*
 * Runs drag races without a window and reports what happened in them. The constructor moves the
 * data folder and preferences to a temporary folder and registers the car models and sounds, so a
 * harness has to exist before a race is run. Run builds a world and a DataManager, then hands a
 * RaceStepper the callback that lays the strip and places the cars; the outcome and the scripted
 * driver's records are copied into the result before that world goes. PowerOf needs no race and
 * works on a catalogue of its own.
 */
#include "harness/race_harness.h"

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <utility>

#include "content/cars/car_models.h"
#include "content/sounds.h"
#include "data/car_part.h"
#include "data/car_template.h"
#include "data/cars_data.h"
#include "data/data_manager.h"
#include "data/game_config.h"
#include "data/game_data.h"
#include "data/player_data.h"
#include "engine/core/engine.h"
#include "engine/io/data_folder.h"
#include "engine/io/preference_store.h"
#include "engine/physics/physics_world.h"
#include "race/assembly/car_factory.h"
#include "race/assembly/car_rig.h"
#include "race/drivetrain/drag_car_controller.h"
#include "race/flow/bot.h"
#include "race/flow/race_timer.h"
#include "race/rigs/test_strip.h"
#include "race/sim/race_stepper.h"

namespace harness {
namespace {

// Part types double as indices into PlayerCar::levels.
constexpr int Index(CarPart::PartType type) { return static_cast<int>(type); }

// The levels go in first and the stats are summed, because the power correction is measured
// against the upgraded car. With 500 wanted and engine 300 plus gearbox 120, the base engine value
// rises by 80. A part whose type has no slot in levels keeps its own level.
void ApplyUpgrades(ZK_CarTemplate& car, const PlayerCar& player) {
    for (CarPart& part : car.parts) {
        const int index = Index(part.partType);
        if (index >= 0 && index < PlayerCar::kPartCount) {
            part.upgradeLevel = player.levels[static_cast<std::size_t>(index)];
        }
    }
    car.UpdateCarStats();
    if (player.power) {
        car.BasicEngineValue += *player.power - (car.EngineValue + car.GearBoxValue);
        // The totals still come from the old base until they are summed again.
        car.UpdateCarStats();
    }
}

// A car with its own drivetrain figures is built from the registered model in code; otherwise the
// prefab of that id is loaded. Null means the model, its family or the prefab was not found, and
// Run then races without that car.
engine::GameObject* SpawnModel(const std::string& id,
                               const std::optional<content::CarDrivetrain>& drivetrain,
                               engine::Vector3 position) {
    if (drivetrain) {
        const content::CarModel* model = content::FindCarModel(id);
        if (!model || !model->family) return nullptr;
        engine::World& world = engine::World::Current();
        world.BeginConstruction();
        engine::GameObject* root = engine::GameObject::Create(id);
        root->transform()->SetPosition(position);
        content::BuildCarModel(*root, *model, &*drivetrain);
        world.EndConstruction();
        return root;
    }
    auto prefab = engine::Resources::Load<engine::Prefab>(
        std::string(ZK_GameConfig::RESOURCES_CARS_PATH) + id);
    if (!prefab) return nullptr;
    return engine::Instantiate(*prefab, position, engine::Quaternion::Identity());
}

}  // namespace

PlayerCar PlayerCar::Stock(std::string id) {
    PlayerCar car;
    car.id = std::move(id);
    return car;
}

PlayerCar PlayerCar::FullyUpgraded(std::string id) {
    PlayerCar car = Stock(std::move(id));
    car.levels.fill(4);
    return car;
}

PlayerCar PlayerCar::PowerUpgraded(std::string id) {
    PlayerCar car = Stock(std::move(id));
    for (CarPart::PartType type : {CarPart::PartType::Nitro, CarPart::PartType::Exhaust,
                                   CarPart::PartType::Engine, CarPart::PartType::Gearbox}) {
        car.levels[static_cast<std::size_t>(Index(type))] = 4;
    }
    return car;
}

PlayerCar PlayerCar::WeightUpgraded(std::string id) {
    PlayerCar car = Stock(std::move(id));
    for (CarPart::PartType type :
         {CarPart::PartType::Wheels, CarPart::PartType::Turbo, CarPart::PartType::Body}) {
        car.levels[static_cast<std::size_t>(Index(type))] = 4;
    }
    return car;
}

PlayerCar PlayerCar::WithNitro(int level) const {
    PlayerCar car = *this;
    car.levels[static_cast<std::size_t>(Index(CarPart::PartType::Nitro))] = level;
    return car;
}

int PlayerCar::NitroLevel() const {
    return levels[static_cast<std::size_t>(Index(CarPart::PartType::Nitro))];
}

RaceHarness::RaceHarness() {
    engine::Log::SetEchoLevel(engine::LogLevel::Error);
    // The random suffix keeps harnesses in different processes from sharing a folder.
    folder_ = (std::filesystem::temp_directory_path() /
               ("shiftpoint-balance-" + std::to_string(std::random_device{}())))
                  .string();
    std::filesystem::create_directories(folder_);
    engine::DataFolder::SetPath(folder_);
    engine::PreferenceStore::Instance().Load(folder_ + "/prefs.json");
    engine::PreferenceStore::Instance().DeleteAll();
    content::RegisterCarModels();
    content::RegisterCarSounds();
}

RaceHarness::~RaceHarness() {
    // The player data is dropped before its folder is deleted.
    ZK_PlayerData::ResetInstance();
    std::error_code ignored;
    // The error_code overload reports a failed delete instead of throwing; an exception leaving a
    // destructor would end the program.
    std::filesystem::remove_all(folder_, ignored);
}

// The fresh catalogue is local, so the upgrades put on its entry reach no race. An id that is not
// in it gives 0.
int RaceHarness::PowerOf(const PlayerCar& player) {
    CarsData catalogue;
    for (auto& car : catalogue.cars) {
        if (car->Id() != player.id) continue;
        ApplyUpgrades(*car, player);
        return car->EngineValue + car->GearBoxValue;
    }
    return 0;
}

RaceResult RaceHarness::Run(const std::optional<PlayerCar>& player, const Strategy& strategy,
                            const std::optional<Opponent>& opponent) {
    ++races_;
    RaceResult result;
    engine::World world;
    // Declared after the world it refers to, so it is destroyed first.
    engine::PhysicsWorld physics(world);
    world.BeginConstruction();
    DataManager* data = engine::GameObject::Create("DataManager")->AddComponent<DataManager>();
    world.EndConstruction();

    // Both are filled by the set-up callback through references and read later, so they are
    // declared before the stepper and outlive it.
    TestStrip strip;
    ScriptedDriver* driver = nullptr;
    auto setUp = [&](driving::RaceStepper& race) {
        strip = BuildTestStrip();
        if (player) {
            ZK_GameData::SetMenuCarId(player->id);
            if (ZK_CarTemplate* entry = ZK_PlayerData::Instance().GetCarTemplate(player->id)) {
                // The upgrades go onto the player data's entry before the factory sets the car up.
                // If there is no entry, the car is still spawned and playerPower stays 0.
                ApplyUpgrades(*entry, *player);
                result.playerPower = entry->EngineValue + entry->GearBoxValue;
            }
            if (engine::GameObject* object =
                    SpawnModel(player->id, player->drivetrain, strip.PlayerStart())) {
                if (auto* car = object->GetComponent<ZK_DragCarController>()) {
                    ZK_CarFactory::SetupPlayerCar(*car);
                    // The driver comes after the controller because its Awake looks for one on the
                    // same object. Setting the strategy after AddComponent is in time, since only
                    // FixedUpdate reads it.
                    driver = object->AddComponent<ScriptedDriver>();
                    driver->strategy = strategy;
                    race.SetPlayer(car);
                }
            }
        }
        // A time trial ends here and leaves the race type and career data alone.
        if (!opponent) return;
        data->currentChapter = opponent->chapter;
        // A ranking above 0 picks a boss race; 0 means an enemy race.
        if (opponent->bossRanking > 0) {
            data->raceType = DataManager::RaceType::Boss;
            data->currentBoss = opponent->bossRanking;
            if (ProgressData::Boss* boss = data->ProgressData->FindBossByRanking(
                    opponent->chapter, opponent->bossRanking)) {
                boss->Wins = opponent->wins;
            }
        } else {
            data->raceType = DataManager::RaceType::Enemy;
            data->currentRanking = 25;
            // The enemy ranked 25 is overwritten with the wanted car and power, so any car can be
            // raced without being in the career.
            if (ProgressData::Enemy* enemy =
                    data->ProgressData->FindEnemyByRanking(opponent->chapter, 25)) {
                enemy->CarName = opponent->carName;
                enemy->HorsePower = opponent->horsePower;
            }
        }
        if (engine::GameObject* object =
                SpawnModel(opponent->carName, opponent->drivetrain, strip.BotStart())) {
            // As the opponent manager places it: the neighbouring lane, on "Ghost".
            object->SetLayer(engine::Layers::kGhost);
            if (auto* controller = object->GetComponent<ZK_DragCarController>()) {
                ZK_CarFactory::SetupOpponentCar(*object, *controller);
                if (ZK_Bot* bot = object->GetComponent<ZK_Bot>()) {
                    // Read after the factory's set-up, so this is the power the bot races with.
                    result.opponentPower = bot->HorsePower;
                    race.SetOpponent(bot);
                }
            }
        }
    };
    // The end of the countdown starts the race clock.
    driving::RaceStepper race(world, setUp, [&strip] {
        if (strip.timer) strip.timer->StartTimer();
    });
    // Runs the race to its end; the outcome is read only after this.
    race.Finish();

    const driving::RaceStepper::Outcome& outcome = race.outcome();
    result.playerFinished = outcome.playerFinished;
    result.playerTime = outcome.playerTime;
    result.opponentFinished = outcome.opponentFinished;
    result.opponentTime = outcome.opponentTime;
    ZK_DragCarController* car = race.Player();
    // The driver belongs to the world, so its records are copied while the world is alive. If no
    // player car was set up, these fields keep their defaults, such as -1 for nitroFiredAt.
    if (driver && car) {
        result.launchRPM = driver->launchRPM;
        result.nitroFiredAt = driver->nitroFiredAt;
        result.gears = driver->gears;
        result.log = driver->log;
        // A race that ended in the frame of the line left the driver no step after it.
        if (result.playerFinished && result.log.trapSpeed == 0.0f)
            result.log.trapSpeed = car->Speed() / 1.8f * 3.6f;
        if (strategy.probeGear > 0)
            result.minBandCrossing = driver->BandCrossing(strategy.probeGear);
    }
    return result;
}

}  // namespace harness
