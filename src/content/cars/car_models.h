#pragma once
// Every car model the game loads by name: one per catalogue id (the cars the
// player drives) and one per opponent car name the career and the tutorial
// use. Each is registered as a prefab at "Prefabs/Cars/" + id.

#include <string>
#include <string_view>
#include <vector>

#include "content/cars/car_family.h"
#include "engine/core/math.h"
#include "race/drivetrain/drag_car_controller.h"

namespace engine {
class GameObject;
}
struct CarRig;
struct CarRigSpec;

namespace content {

// The tutorial race's opponent unless the tutorial names another.
inline constexpr std::string_view kTutorialOpponentCar = "Tier1_Car3_Color1";

struct CarModel {
    std::string id;
    const CarFamily* family = nullptr;
    engine::Color paint;
    CarStyle style;
    ZK_DragCarController::CarType carType = ZK_DragCarController::CarType::Player;
    // What the model is tuned for: the catalogue's base weight for a player
    // car, the chapter's opponent weight for an opponent, as the car factory
    // turns them into a mass.
    float designMass = 140.0f;
};

// Catalogue models first, in catalogue order, then the opponents in the
// order the career first names them.
const std::vector<CarModel>& CarModels();
const CarModel* FindCarModel(std::string_view id);

// The rig of a model; `drivetrain` defaults to its family's.
CarRigSpec CarModelRigSpec(const CarModel& model, const CarDrivetrain* drivetrain = nullptr);
// Fills a root under construction with the whole car: rig, body, lamps,
// wheels. Tools pass their own drivetrain to try out new figures.
CarRig BuildCarModel(engine::GameObject& root, const CarModel& model,
                     const CarDrivetrain* drivetrain = nullptr);

void RegisterCarModels();

}  // namespace content
