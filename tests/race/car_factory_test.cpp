/*
 * Creates cars by model name and checks the numbers they receive on arrival. The factory loads a
 * model over several frames, then overwrites its torque, power and mass from the menu car for a
 * player model, or from the current race's opponent data for a bot model. The tests therefore
 * prepare the data, request a car, run the frames and only then read the arrived car. The race
 * type counts at arrival, not at the request.
 */
#include "race/assembly/car_factory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <vector>

#include "data/data_manager.h"
#include "data/game_data.h"
#include "data/player_data.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/engine.h"
#include "engine/io/data_folder.h"
#include "engine/io/preference_store.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "race/assembly/car_rig.h"
#include "race/factory_stage.h"
#include "race/flow/bot.h"

using namespace engine;

namespace {

// Two models: "Prefabs/Cars/Eclipse" for the player and a bot model.
void RegisterTestModels(std::vector<std::string>* loadedPaths) {
    // The path is recorded when the loader runs, not when the model is registered, so the list
    // shows what was really loaded. Path and type are captured by value because the lambdas
    // outlive this call.
    auto model = [loadedPaths](std::string path, ZK_DragCarController::CarType type) {
        Resources::Register(path, [loadedPaths, path, type] {
            loadedPaths->push_back(path);
            auto prefab = std::make_shared<Prefab>();
            prefab->build = [type](GameObject& root) {
                CarRigSpec spec;
                spec.carType = type;
                // This factor of two reappears in the expected torque and power, so 150 horsepower
                // becomes 300.
                spec.multiplayer = 2.0f;
                BuildCarRig(root, spec);
            };
            return prefab;
        });
    };
    model("Prefabs/Cars/Eclipse", ZK_DragCarController::CarType::Player);
    model("Prefabs/Cars/Skyline", ZK_DragCarController::CarType::Player);
    model("Prefabs/Cars/Tier1Boss", ZK_DragCarController::CarType::Bot);
}

class CarFactoryTest : public race_test::FactoryStage {
  protected:
    void RegisterModels() override { RegisterTestModels(&loaded); }

    // An index past the arrivals or an empty entry gives null, so a test can assert on it instead
    // of reading out of range.
    ZK_DragCarController* Arrived(std::size_t i) {
        return arrived.size() > i && arrived[i] ? arrived[i]->GetComponent<ZK_DragCarController>()
                                                : nullptr;
    }

    std::vector<std::string> loaded;
};

// The loaded model is the Skyline but the figures come from the Eclipse, because the menu car
// decides them and not the requested name.
TEST_F(CarFactoryTest, PlayerModelLoadedByAnyIdIsSetUpFromTheMenuCar) {
    world->RunFor(0.6);  // the last car used ("Eclipse") becomes the menu car
    ASSERT_EQ(ZK_GameData::MenuCarId(), "Eclipse");
    ZK_CarTemplate* eclipse = ZK_PlayerData::Instance().GetCarTemplate("Eclipse");
    ZK_CarFactory::CreateCar("Skyline", ZK_CarCreationMode::Garage);
    EXPECT_TRUE(arrived.empty());  // the load takes some frames
    world->Frames(Resources::kAsyncLoadFrames + 1);
    ZK_DragCarController* car = Arrived(0);
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(loaded, (std::vector<std::string>{"Prefabs/Cars/Skyline"}));
    const float peak = 2.0f * static_cast<float>(eclipse->EngineValue + eclipse->GearBoxValue);
    EXPECT_FLOAT_EQ(car->Torgue.MaxTorque, peak);
    EXPECT_FLOAT_EQ(car->Horsepower.MaxHorsepower, peak);
    EXPECT_FLOAT_EQ(car->basicMaxHorsePower(), peak);
    // The division happens before the conversion to float, so the fraction is lost: a weight of
    // 1239 would give a mass of 23.
    EXPECT_FLOAT_EQ(car->Body()->mass, static_cast<float>((eclipse->WeightValue - 1000) / 10));
    EXPECT_EQ(car->NitroLevel, eclipse->FindPart(CarPart::PartType::Nitro)->upgradeLevel);
    EXPECT_EQ(car->GetComponent<ZK_Bot>(), nullptr);
    // The loader's own scene object is gone once the car is there.
    world->Frame(1.0 / 60);
    EXPECT_EQ(GameObject::Find("AsyncModelLoader"), nullptr);
}

TEST_F(CarFactoryTest, OpponentRowsByRaceType) {
    ProgressData& progress = *data->ProgressData;
    ProgressData::Boss* boss = progress.FindBossByRanking(0, 1);  // the chapter's top boss
    ASSERT_NE(boss, nullptr);
    ASSERT_GE(boss->HorsePower.size(), 3u);
    // The number of wins is the index into the boss's power list, so two wins select the third
    // entry, which the size check above guarantees.
    boss->Wins = 2;
    data->raceType = DataManager::RaceType::Boss;
    data->currentBoss = 1;
    ZK_CarFactory::CreateCar("Tier1Boss", ZK_CarCreationMode::Garage);
    world->Frames(Resources::kAsyncLoadFrames + 1);

    ProgressData::Enemy* enemy = progress.FindEnemyByRanking(0, 25);
    ASSERT_NE(enemy, nullptr);
    data->raceType = DataManager::RaceType::Enemy;
    data->currentRanking = 25;
    // The car is requested as an enemy and the type changes while it loads. The tutorial's fixed
    // 150 horsepower and mass of 150 must win over the row for rank 25.
    ZK_CarFactory::CreateCar("Tier1Boss", ZK_CarCreationMode::Garage);
    data->raceType = DataManager::RaceType::Tutorial;  // read when the car arrives, not before
    world->Frames(Resources::kAsyncLoadFrames + 1);

    ASSERT_EQ(arrived.size(), 2u);
    ZK_DragCarController* bossCar = Arrived(0);
    EXPECT_FLOAT_EQ(bossCar->GetComponent<ZK_Bot>()->HorsePower, boss->HorsePower[2]);
    EXPECT_FLOAT_EQ(bossCar->Torgue.MaxTorque, boss->HorsePower[2] * 2.0f);
    EXPECT_FLOAT_EQ(bossCar->Body()->mass, (boss->Weight - 1000.0f) / 10.0f);

    ZK_DragCarController* tutorialCar = Arrived(1);
    EXPECT_FLOAT_EQ(tutorialCar->GetComponent<ZK_Bot>()->HorsePower, 150.0f);
    EXPECT_FLOAT_EQ(tutorialCar->Horsepower.MaxHorsepower, 300.0f);
    EXPECT_FLOAT_EQ(tutorialCar->Body()->mass, 150.0f);
}

TEST_F(CarFactoryTest, EnemyMassKeepsItsFractionPlayerMassDoesNot) {
    ProgressData::Enemy* enemy = data->ProgressData->FindEnemyByRanking(0, 25);
    // (1239 - 1000) / 10 is 23.9, where whole-number division would give 23.
    enemy->Weight = 1239.0f;
    data->raceType = DataManager::RaceType::Enemy;
    ZK_CarFactory::CreateCar("Tier1Boss", ZK_CarCreationMode::Garage);
    world->Frames(Resources::kAsyncLoadFrames + 1);
    ASSERT_NE(Arrived(0), nullptr);
    EXPECT_FLOAT_EQ(Arrived(0)->Body()->mass, 23.9f);
}

// A failed load has to clean up as well: the loader's scene object goes away although no car
// arrives.
TEST_F(CarFactoryTest, MissingModelLogsThePathAndRaisesNothing) {
    LogCapture capture;
    ZK_CarFactory::CreateCar("NoSuchCar", ZK_CarCreationMode::Garage);
    world->Frames(Resources::kAsyncLoadFrames + 2);
    EXPECT_TRUE(arrived.empty());
    EXPECT_TRUE(capture.Contains("Prefabs/Cars/NoSuchCar"));
    EXPECT_EQ(GameObject::Find("AsyncModelLoader"), nullptr);
}

}  // namespace
