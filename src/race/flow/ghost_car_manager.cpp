/*
 * Follows the race controller's events to bring in, place and launch the opponent. The spawn event
 * leads through HandleOnSpawnPlayer and CreateGhostPlayer to a request at the car factory, whose
 * answer comes back on the shared CarLoadedAction event. HandleActionGhostCarLoaded picks the
 * opponent out of the cars announced there and fills botRacer, which the start event then
 * launches. A non-zero carLoadedToken_ means that the manager is still waiting for its car.
 */
#include "race/flow/ghost_car_manager.h"

#include <stdexcept>

#include "data/data_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"
#include "race/assembly/car_factory.h"
#include "race/drivetrain/drag_car_controller.h"
#include "race/flow/bot.h"
#include "race/flow/game_play_controller.h"
#include "race/flow/player_spawn_point.h"
#include "race/flow/race_screen.h"

ZK_GhostCarManager* ZK_GhostCarManager::Instance = nullptr;
// Static, so a name set during one scene still holds in the next; nothing here puts the default
// back.
std::string ZK_GhostCarManager::TutorialEnemyCarName = ZK_GhostCarManager::kDefaultTutorialEnemy;

void ZK_GhostCarManager::Awake() { Instance = this; }

void ZK_GhostCarManager::Start() {
    race_ = ZK_GamePlayController::Instance();
    ZK_GamePlayController* race = race_.Get();
    if (!race) return;
    race->OnLevelStartedAction.Subscribe(this, &ZK_GhostCarManager::HandleOnLevelStartedAction);
    race->OnLevelFinishedAction.Subscribe(this, &ZK_GhostCarManager::HandleOnLevelFinishedAction);
    race->OnPlayerSpawned.Subscribe(this, &ZK_GhostCarManager::HandleOnSpawnPlayer);
    // Added while the controller wakes, this manager starts a frame after it;
    // a car that stood on the line in between is not missed.
    if (race->Player()) HandleOnSpawnPlayer();
}

void ZK_GhostCarManager::OnDestroy() {
    // A newer manager may already have taken Instance in its own Awake; only the current holder
    // may clear it.
    if (Instance == this) Instance = nullptr;
    // CarLoadedAction is static and its handler captures this manager, so the subscription must
    // end before the object does.
    StopListeningForCar();
    if (ZK_GamePlayController* race = race_.Get()) {
        // After a started or finished race the handlers have already removed themselves, so these
        // calls may find nothing left to remove.
        race->OnLevelStartedAction.Unsubscribe(this,
                                               &ZK_GhostCarManager::HandleOnLevelStartedAction);
        race->OnLevelFinishedAction.Unsubscribe(this,
                                                &ZK_GhostCarManager::HandleOnLevelFinishedAction);
        race->OnPlayerSpawned.Unsubscribe(this, &ZK_GhostCarManager::HandleOnSpawnPlayer);
    }
}

// Zero stands for "not subscribed". Resetting the token lets the finish, the arrival of the car
// and OnDestroy each call this without knowing which came first.
void ZK_GhostCarManager::StopListeningForCar() {
    if (carLoadedToken_) ZK_CarFactory::CarLoadedAction.Unsubscribe(carLoadedToken_);
    carLoadedToken_ = 0;
}

bool ZK_GhostCarManager::TrainingRace() const {
    ZK_GamePlayController* race = race_.Get();
    return race && race->trainingRace;
}

void ZK_GhostCarManager::HandleOnSpawnPlayer() {
    // The flag means "requested", not "present": it is set before the request and stays set even
    // when no opponent is found. Start's direct call and the spawn event can therefore both
    // arrive, and still one car is ordered.
    if (IsGhostExist) return;
    IsGhostExist = true;
    CreateGhostPlayer();
}

// The training flag wins over the career context, and without a data manager the tutorial's car is
// used as well. A boss race looks up currentBoss, the remaining race types currentRanking, both
// within the current chapter. A row that is not found gives an empty name, which CreateGhostPlayer
// takes as a race without an opponent.
std::string ZK_GhostCarManager::OpponentCarName() const {
    DataManager* data = DataManager::Instance;
    if (TrainingRace() || !data || data->raceType == DataManager::RaceType::Tutorial) {
        return TutorialEnemyCarName;
    }
    const int chapter = data->currentChapter;
    if (data->raceType == DataManager::RaceType::Boss) {
        const ProgressData::Boss* boss =
            data->ProgressData->FindBossByRanking(chapter, data->currentBoss);
        return boss ? boss->CarName : std::string();
    }
    const ProgressData::Enemy* enemy =
        data->ProgressData->FindEnemyByRanking(chapter, data->currentRanking);
    return enemy ? enemy->CarName : std::string();
}

void ZK_GhostCarManager::CreateGhostPlayer() {
    engine::Log::Info("[GhostController] CreateBotPlayer");
    const std::string name = OpponentCarName();
    if (name.empty()) {
        engine::Log::Error("[GhostController] no opponent for this race; the player races alone");
        return;
    }
    // Subscribed while the player's car is still being announced: the
    // event's snapshot keeps that car from reaching this handler.
    StopListeningForCar();
    // Subscribed before the request, so that an answer given during CreateCar itself would still
    // be heard.
    carLoadedToken_ = ZK_CarFactory::CarLoadedAction.Subscribe(
        [this](engine::GameObject* car) { HandleActionGhostCarLoaded(car); });
    ZK_CarFactory::CreateCar(name, ZK_CarCreationMode::Garage);
}

void ZK_GhostCarManager::HandleActionGhostCarLoaded(engine::GameObject* car) {
    // A player's model asked for by the scene before this one (the garage's
    // stand) can still arrive here; it is not the opponent, which is still
    // on its way.
    auto* controller = car ? car->GetComponent<ZK_DragCarController>() : nullptr;
    // Returning here keeps the subscription, so the next car announced is looked at too. A null
    // car, or one without a drivetrain, passes this test on purpose: it counts as the answer and
    // ends in the error below.
    if (controller && controller->carType != ZK_DragCarController::CarType::Bot) return;
    engine::Log::Info("[GhostController] HandleActionGhostCarLoaded");
    // One opponent per race.
    StopListeningForCar();
    // The throws serve as early exits to the one log line in the catch. Steps already done are not
    // undone, and no exception derived from std::exception reaches the event that called this
    // handler.
    try {
        if (!car) throw std::runtime_error("no car");
        if (!controller) throw std::runtime_error("the model has no drivetrain");
        ZK_Bot* bot = car->GetComponent<ZK_Bot>();
        if (TrainingRace()) {
            // The factory set the car up from the career context; training
            // races the tutorial's fixed row instead.
            if (!bot) bot = car->AddComponent<ZK_Bot>();
            // The bot keeps the plain horsepower, while the drivetrain gets it scaled by the car's
            // own Multiplayer. Were the constant 300 and Multiplayer 1.5, bot->HorsePower would be
            // 300 and the three drivetrain values 450.
            const float peak = ZK_CarFactory::kTutorialHorsePower * controller->Multiplayer;
            bot->HorsePower = ZK_CarFactory::kTutorialHorsePower;
            controller->Torgue.MaxTorque = peak;
            controller->Horsepower.MaxHorsepower = peak;
            controller->SetbasicMaxHorsePower(peak);
            if (engine::Rigidbody* body = controller->Body()) {
                body->mass = ZK_CarFactory::kTutorialMass;
            }
        }
        if (!bot) throw std::runtime_error("the opponent was not set up");
        botRacer = bot;
        car->SetLayer(engine::Layers::kGhost);
        PlayerSpawnPoint* spawn = engine::FindObjectOfType<PlayerSpawnPoint>();
        if (!spawn) throw std::runtime_error("the scene has no player spawn point");
        // The offset is added along X whatever the spawn point's rotation: a spawn point at x = 10
        // puts the opponent at x = 14.8, with the same height and Z.
        car->transform()->SetPosition(spawn->transform()->Position() +
                                      engine::Vector3(kLaneOffset, 0.0f, 0.0f));
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("HandleActionGhostBikeLoaded - ") + e.what());
    }
}

void ZK_GhostCarManager::HandleOnLevelStartedAction() {
    ZK_GamePlayController* race = race_.Get();
    if (race) {
        if (RaceScreen* ui = race->UIController()) ui->LaunchDashboard();
        // Removing itself makes this handler answer one start only.
        race->OnLevelStartedAction.Unsubscribe(this,
                                               &ZK_GhostCarManager::HandleOnLevelStartedAction);
    }
    // botRacer is empty when the race has no opponent or its model has not arrived yet; the player
    // then starts alone.
    if (ZK_Bot* bot = botRacer.Get()) bot->Launch();
}

void ZK_GhostCarManager::HandleOnLevelFinishedAction() {
    engine::Log::Info("[GhostController] HandleOnLevelFinishedAction");
    if (ZK_GamePlayController* race = race_.Get()) {
        race->OnLevelFinishedAction.Unsubscribe(this,
                                                &ZK_GhostCarManager::HandleOnLevelFinishedAction);
        race->OnPlayerSpawned.Unsubscribe(this, &ZK_GhostCarManager::HandleOnSpawnPlayer);
    }
    // A model still loading at the finish no longer reaches the handler, so it is not set up for a
    // race that is over.
    StopListeningForCar();
}
