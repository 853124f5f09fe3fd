#include "content/cars/car_models.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "content/sounds.h"
#include "data/cars_data.h"
#include "data/data_manager.h"
#include "data/player_data.h"
#include "data/progress_data.h"
#include "engine/core/engine.h"
#include "engine/io/data_folder.h"
#include "engine/io/preference_store.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "race/assembly/car_factory.h"
#include "race/assembly/car_rig.h"
#include "race/assembly/visual_wheel.h"
#include "race/drivetrain/drag_car_controller.h"
#include "race/factory_stage.h"
#include "race/flow/bot.h"

using namespace engine;
using CarType = ZK_DragCarController::CarType;

namespace {

// Every name the game asks the car factory for: the catalogue's ids, the
// career's opponent cars and the tutorial's opponent.
std::map<std::string, CarType> WantedModels() {
    std::map<std::string, CarType> wanted;
    CarsData catalogue;
    for (const auto& car : catalogue.cars) wanted[car->Id()] = CarType::Player;
    ProgressData career;
    for (int chapter = 0; chapter < ProgressData::kChapterCount; ++chapter) {
        for (const auto& enemy : career.chapterEnemies[chapter])
            wanted[enemy.CarName] = CarType::Bot;
        for (const auto& boss : career.chapterBosses[chapter]) wanted[boss.CarName] = CarType::Bot;
    }
    wanted[std::string(content::kTutorialOpponentCar)] = CarType::Bot;
    return wanted;
}

class CarModelsTest : public race_test::FactoryStage {
  protected:
    void RegisterModels() override {
        content::RegisterCarModels();
        content::RegisterCarSounds();
    }

    LogCapture log;
};

// Through the factory, by the path the game uses, so a name registered under
// the wrong path or a model the factory cannot set up shows here.
TEST_F(CarModelsTest, EveryNameTheGameAsksForArrivesAsAWorkingCar) {
    const std::map<std::string, CarType> wanted = WantedModels();
    ASSERT_EQ(wanted.size(), 30u + 63u);  // the career names 60 + 3 opponent cars
    world->RunFor(0.6);
    // A fixed opponent row, so every bot model can be set up whatever the career holds.
    data->raceType = DataManager::RaceType::Tutorial;
    for (const auto& [name, type] : wanted)
        ZK_CarFactory::CreateCar(name, ZK_CarCreationMode::Garage);
    world->Frames(Resources::kAsyncLoadFrames + 2);
    ASSERT_EQ(arrived.size(), wanted.size()) << "a model is missing";
    EXPECT_FALSE(log.Contains("RESOURCES")) << "a path was asked for that nothing answers";

    std::set<std::string> seen;
    for (GameObject* car : arrived) {
        ASSERT_NE(car, nullptr);
        SCOPED_TRACE(car->Name());
        seen.insert(car->Name());
        auto found = wanted.find(car->Name());
        ASSERT_NE(found, wanted.end());
        auto* drivetrain = car->GetComponent<ZK_DragCarController>();
        ASSERT_NE(drivetrain, nullptr);
        EXPECT_TRUE(drivetrain->enabled()) << "the drivetrain refused the model";
        EXPECT_EQ(drivetrain->carType, found->second);
        EXPECT_EQ(car->layer(), found->second == CarType::Player ? Layers::NameToLayer("Car")
                                                                 : Layers::NameToLayer("Ghost"));
        EXPECT_EQ(car->GetComponent<ZK_Bot>() != nullptr, found->second == CarType::Bot);

        EXPECT_EQ(car->GetComponentsInChildren<WheelCollider>().size(), 4u);
        ASSERT_FALSE(drivetrain->Wheels.empty());
        // The revs follow a wheel that keeps its grip under power: a rear one.
        EXPECT_LT(drivetrain->Wheels.front()->transform()->LocalPosition().z, 0.0f);
        EXPECT_EQ(drivetrain->VisualWheels().size(), 4u);
        for (ZK_VisualWheel* wheel : drivetrain->VisualWheels()) {
            EXPECT_NE(wheel->wheel, nullptr);
            EXPECT_NE(wheel->BreakBlock, nullptr);
        }
        ASSERT_NE(drivetrain->COM, nullptr);
        EXPECT_EQ(drivetrain->Body()->centerOfMass, drivetrain->COM->LocalPosition());
        const auto* body = car->GetComponent<BoxCollider>();
        ASSERT_NE(body, nullptr);
        EXPECT_FALSE(body->isTrigger);

        ASSERT_GE(drivetrain->Gears.size(), 2u);
        for (std::size_t g = 1; g < drivetrain->Gears.size(); ++g) {
            EXPECT_LT(drivetrain->Gears[g], drivetrain->Gears[g - 1]) << "gear " << g + 1;
        }
        EXPECT_GT(drivetrain->Multiplayer, 0.0f);
        EXPECT_GT(drivetrain->Horsepower.RPM, drivetrain->Torgue.RPM);
        EXPECT_GT(drivetrain->Body()->mass, 0.0f);
    }
    EXPECT_EQ(seen.size(), wanted.size());
}

// A body's drivetrain is tuned for its tier's powers; a catalogue car in a
// family of another tier would race off the balance.
TEST(CarModelTuning, CatalogueCarsWearABodyOfTheirOwnTier) {
    CarsData catalogue;
    for (const auto& car : catalogue.cars) {
        const content::CarModel* model = content::FindCarModel(car->Id());
        ASSERT_NE(model, nullptr) << car->Id();
        ASSERT_NE(model->family, nullptr) << car->Id();
        EXPECT_EQ(model->family->tier, car->Tier) << car->Id();
    }
}

// Models are tuned for the mass the factory gives them: the same power runs
// the same race in a 90 kg body as in a 155 kg one.
TEST(CarModelTuning, WheelFiguresFollowTheMassTheModelIsBuiltFor) {
    const content::CarModel* light = content::FindCarModel("Diablo");
    const content::CarModel* heavy = content::FindCarModel("Camaro");
    ASSERT_NE(light, nullptr);
    ASSERT_NE(heavy, nullptr);
    EXPECT_FLOAT_EQ(light->designMass, 92.0f);   // (1920 - 1000) / 10
    EXPECT_FLOAT_EQ(heavy->designMass, 155.0f);  // (2550 - 1000) / 10
    const content::CarModel* opponent = content::FindCarModel("Tier3_Car1_Color1");
    ASSERT_NE(opponent, nullptr);
    EXPECT_FLOAT_EQ(opponent->designMass, 90.0f);  // chapter 2's enemy weight 1900

    LogCapture quiet;  // player cars ask for their engine sounds
    World world;
    for (const content::CarModel* model : {light, heavy}) {
        world.BeginConstruction();
        GameObject* root = GameObject::Create(model->id);
        CarRig rig = content::BuildCarModel(*root, *model);
        world.EndConstruction();
        const content::CarDrivetrain& d = model->family->drivetrain;
        const float driven = static_cast<float>(rig.car->Wheels.size());
        for (WheelCollider* wheel : rig.wheels) {
            EXPECT_FLOAT_EQ(wheel->torqueScale * driven / 2.0f,
                            d.torqueScalePerKg * model->designMass);
            EXPECT_FLOAT_EQ(wheel->mass / model->designMass, 5.0f / 140.0f);
        }
        EXPECT_FLOAT_EQ(rig.body->aerodynamicDrag, d.aerodynamicDragPerKg * model->designMass);
    }
}

}  // namespace
