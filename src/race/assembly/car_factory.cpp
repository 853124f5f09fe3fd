/*
 * Requests a car model, then fits the arrived copy with power, mass and, for an opponent, a bot.
 * CreateCar returns before the model is there; HandleCarLoaded finishes the work, choosing the
 * player or opponent path by the model's own carType. The opponent's figures come from the race
 * selected in DataManager at the time of arrival, not of the request. _Mode is shared in the same
 * way, so a later CreateCar call also sets the mode for cars still loading.
 */
#include "race/assembly/car_factory.h"

#include <string>

#include "data/data_manager.h"
#include "data/game_config.h"
#include "data/game_data.h"
#include "data/player_data.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/rigidbody.h"
#include "race/assembly/async_model_loader.h"
#include "race/drivetrain/drag_car_controller.h"
#include "race/flow/bot.h"

std::function<bool()> ZK_CarFactory::TutorialThirdStep;
ZK_CarCreationMode ZK_CarFactory::_Mode = ZK_CarCreationMode::Garage;
engine::Event<engine::GameObject*> ZK_CarFactory::CarLoadedAction =
    engine::Event<engine::GameObject*>::WithNoOpHandler();

namespace {

// Torque and horsepower share one peak, and the basic maximum is set with them so that the three
// agree.
void SetPower(ZK_DragCarController& car, float peak) {
    car.Torgue.MaxTorque = peak;
    car.Horsepower.MaxHorsepower = peak;
    car.SetbasicMaxHorsePower(peak);
}

void SetMass(ZK_DragCarController& car, float mass) {
    if (engine::Rigidbody* body = car.Body()) body->mass = mass;
}

// The bot gets the plain horsepower, while the callers scale the car's own peak by Multiplayer. At
// 150 and a Multiplayer of 2 the bot holds 150 and the car 300.
ZK_Bot* AddBot(engine::GameObject& carObject, float horsePower) {
    auto* bot = carObject.AddComponent<ZK_Bot>();
    bot->HorsePower = horsePower;
    return bot;
}

}  // namespace

DriveContext ZK_CarFactory::CurrentDriveContext() {
    DriveContext context;
    context.tutorialRace =
        DataManager::Instance && DataManager::Instance->raceType == DataManager::RaceType::Tutorial;
    if (context.tutorialRace) context.tutorialThirdStep = TutorialThirdStep;
    return context;
}

void ZK_CarFactory::CreateCar(std::string_view id, ZK_CarCreationMode creationMode) {
    _Mode = creationMode;
    std::string path = std::string(ZK_GameConfig::RESOURCES_CARS_PATH) + std::string(id);
    AsyncModelLoader::Load(std::move(path), HandleCarLoaded);
}

void ZK_CarFactory::HandleCarLoaded(engine::GameObject* car) {
    // Null means no model came; the loader has already logged it or the path was empty of one, and
    // there is nothing to announce.
    if (!car) return;
    auto* controller = car->GetComponent<ZK_DragCarController>();
    if (!controller) {
        engine::Log::Error("RACE: model '" + car->Name() + "' has no drivetrain");
        return;
    }
    controller->SetContext(CurrentDriveContext());
    if (controller->carType == ZK_DragCarController::CarType::Bot) {
        SetupOpponentCar(*car, *controller);
    } else {
        SetupPlayerCar(*controller);
    }
    // Raised last, so listeners receive a car whose context and set-up have already been handled.
    if (_Mode == ZK_CarCreationMode::Garage) CarLoadedAction.Raise(car);
}

void ZK_CarFactory::SetupPlayerCar(ZK_DragCarController& car) {
    SetupPlayerCar(car, ZK_GameData::MenuCarId());
}

bool ZK_CarFactory::SetupPlayerCar(ZK_DragCarController& car, const std::string& carId) {
    ZK_CarTemplate* carTemplate = ZK_PlayerData::Instance().GetCarTemplate(carId);
    // An unknown id leaves the car untouched.
    if (!carTemplate) return false;
    SetupPlayerCar(car, *carTemplate);
    return true;
}

void ZK_CarFactory::SetupPlayerCar(ZK_DragCarController& car, ZK_CarTemplate& carTemplate) {
    // Has to run before the engine, gearbox and weight values are read below.
    carTemplate.UpdateCarStats();
    const std::int32_t peak = carTemplate.EngineValue + carTemplate.GearBoxValue;
    SetPower(car, car.Multiplayer * static_cast<float>(peak));
    const CarPart* nitro = carTemplate.FindPart(CarPart::PartType::Nitro);
    // Level -1 stands for a car without a nitro part, and SetupNitro is called after the level and
    // power are in place. For the mass, a weight of 1459 gives 459 / 10 = 45, the fraction
    // dropped.
    car.NitroLevel = nitro ? nitro->upgradeLevel : -1;
    // Integer division first: the catalogue's weights are whole numbers.
    SetMass(car, static_cast<float>((carTemplate.WeightValue - 1000) / 10));
    car.SetupNitro();
}

void ZK_CarFactory::SetupOpponentCar(engine::GameObject& carObject, ZK_DragCarController& car) {
    DataManager* data = DataManager::Instance;
    if (!data) return;
    const int chapter = data->currentChapter;
    switch (data->raceType) {
        case DataManager::RaceType::Tutorial: {
            AddBot(carObject, kTutorialHorsePower);
            SetPower(car, car.Multiplayer * kTutorialHorsePower);
            SetMass(car, kTutorialMass);
            break;
        }
        case DataManager::RaceType::Boss: {
            ProgressData::Boss* boss =
                data->ProgressData->FindBossByRanking(chapter, data->currentBoss);
            // Both lookups that can fail return before a bot, power or mass is set, so the model
            // keeps its own values.
            if (!boss || boss->HorsePower.empty()) {
                engine::Log::Error("RACE: no boss of ranking " + std::to_string(data->currentBoss) +
                                   " in chapter " + std::to_string(chapter));
                return;
            }
            // The save merge keeps Wins inside the list; a race past the last
            // entry would still read the strongest one rather than past the end.
            const std::size_t last = boss->HorsePower.size() - 1;
            // Each win moves on to the next entry: no wins reads entry 0, two wins entry 2. A
            // negative count is caught before the cast, which would turn it into a huge number and
            // so pick the last entry.
            const std::size_t wins =
                boss->Wins < 0 ? 0 : std::min(static_cast<std::size_t>(boss->Wins), last);
            const float peak = boss->HorsePower[wins];
            AddBot(carObject, peak);
            SetPower(car, peak * car.Multiplayer);
            // Opponent weights divide as floats and keep the fraction, unlike the player's: 1459
            // gives 45.9.
            SetMass(car, (boss->Weight - 1000.0f) / 10.0f);
            break;
        }
        case DataManager::RaceType::Enemy: {
            ProgressData::Enemy* enemy =
                data->ProgressData->FindEnemyByRanking(chapter, data->currentRanking);
            if (!enemy) {
                engine::Log::Error("RACE: no enemy of ranking " +
                                   std::to_string(data->currentRanking) + " in chapter " +
                                   std::to_string(chapter));
                return;
            }
            // An enemy has one horsepower figure, so earlier results do not change its strength as
            // they do a boss's.
            AddBot(carObject, enemy->HorsePower);
            SetPower(car, enemy->HorsePower * car.Multiplayer);
            SetMass(car, (enemy->Weight - 1000.0f) / 10.0f);
            break;
        }
    }
}
