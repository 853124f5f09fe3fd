#include "content/cars/car_models.h"

#include <algorithm>
#include <array>
#include <memory>
#include <utility>

#include "content/cars/car_meshes.h"
#include "data/cars_data.h"
#include "data/game_config.h"
#include "data/progress_data.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/transform.h"
#include "engine/physics/wheel_collider.h"
#include "race/assembly/car_rig.h"
#include "race/assembly/visual_wheel.h"

namespace content {
namespace {

using engine::Color;
using CarType = ZK_DragCarController::CarType;

// The physics' reference car: its wheel mass and spin damping are what a
// 140 kg car gets, and other masses scale them.
constexpr float kReferenceMass = 140.0f;
constexpr float kReferenceWheelMass = 5.0f;
constexpr float kReferenceDamping = 0.05f;
// What a model holds before the car factory sets its power; only a car used
// without the factory (a menu display) ever drives on it.
constexpr float kUnsetPeak = 300.0f;

// A model by name: which body it wears and its paint.
struct ModelLook {
    std::string_view id;
    std::string_view family;
    Color paint;
};

// Which body each catalogue car wears, and its showroom paint.
constexpr ModelLook kCatalogue[] = {
    {"Eclipse", "TunerCoupe", {0.95f, 0.45f, 0.05f}},
    {"Camaro", "Muscle", {0.95f, 0.78f, 0.08f}},
    {"Chevelle", "Muscle", {0.12f, 0.16f, 0.45f}},
    {"Inverto", "ClassicCoupe", {0.55f, 0.08f, 0.1f}},
    {"Golf", "HotHatch", {0.85f, 0.86f, 0.88f}},
    {"Lancer", "SportsSedan", {0.15f, 0.35f, 0.75f}},
    {"Cooper", "HotHatch", {0.1f, 0.45f, 0.2f}},
    {"Dodge", "Muscle", {0.7f, 0.05f, 0.05f}},
    {"RX6", "TunerCoupe", {0.25f, 0.6f, 0.85f}},
    {"M2", "SportsSedan", {0.2f, 0.22f, 0.25f}},
    {"Corvette", "SportsCar", {0.8f, 0.08f, 0.06f}},
    {"Charger", "PonyCar", {0.08f, 0.08f, 0.09f}},
    {"Impreza", "RallySedan", {0.1f, 0.2f, 0.65f}},
    {"TT", "CompactCoupe", {0.7f, 0.72f, 0.74f}},
    {"Lancer Evo", "RallySedan", {0.9f, 0.9f, 0.92f}},
    {"M3", "CompactCoupe", {0.1f, 0.3f, 0.7f}},
    {"Shelby GT", "PonyCar", {0.9f, 0.9f, 0.92f}},
    {"Mustang", "PonyCar", {0.95f, 0.5f, 0.05f}},
    {"Panamera", "GrandTourer", {0.3f, 0.32f, 0.36f}},
    {"350Z", "CompactCoupe", {0.95f, 0.75f, 0.1f}},
    {"Diablo", "SupercarWedge", {0.6f, 0.1f, 0.75f}},
    {"Veiron", "Hypercar", {0.12f, 0.18f, 0.42f}},
    {"Supra", "JapaneseGT", {0.95f, 0.42f, 0.05f}},
    {"Skyline", "JapaneseGT", {0.2f, 0.35f, 0.8f}},
    {"Corvette C7", "FrontEngineGT", {0.85f, 0.85f, 0.88f}},
    {"NSX", "JapaneseGT", {0.8f, 0.05f, 0.05f}},
    {"Carrera S", "RearEngine", {0.75f, 0.76f, 0.78f}},
    {"911", "RearEngine", {0.95f, 0.8f, 0.1f}},
    {"GT", "SupercarWedge", {0.15f, 0.3f, 0.7f}},
    {"Camaro 2018", "FrontEngineGT", {0.1f, 0.55f, 0.25f}},
};

// Opponent cars are named "Tier<t>_Car<c>_Color<k>": a body per tier and
// car number, a paint per colour number.
constexpr std::string_view kOpponentFamilies[3][5] = {
    {"TunerCoupe", "Muscle", "HotHatch", "SportsSedan", "ClassicCoupe"},
    {"PonyCar", "RallySedan", "CompactCoupe", "SportsCar", "GrandTourer"},
    {"SupercarWedge", "Hypercar", "RearEngine", "JapaneseGT", "FrontEngineGT"},
};
constexpr Color kOpponentPaints[4] = {
    {0.72f, 0.07f, 0.07f}, {0.1f, 0.24f, 0.72f}, {0.92f, 0.74f, 0.1f}, {0.88f, 0.88f, 0.9f}};

constexpr ModelLook kBosses[] = {
    {"Tier1Boss", "DragMuscle", {0.42f, 0.1f, 0.6f}},
    {"Tier1Boss_2", "TimeAttack", {0.55f, 0.85f, 0.1f}},
    {"Tier3Boss", "Prototype", {0.06f, 0.06f, 0.07f}},
};

// "Tier2_Car4_Color3" -> tier 2, car 4, colour 3; false for any other name.
bool ParseOpponentName(std::string_view name, int& tier, int& car, int& colour) {
    if (name.size() != 17 || name.substr(0, 4) != "Tier" || name.substr(5, 4) != "_Car" ||
        name.substr(10, 6) != "_Color") {
        return false;
    }
    tier = name[4] - '0';
    car = name[9] - '0';
    colour = name[16] - '0';
    return tier >= 1 && tier <= 3 && car >= 1 && car <= 5 && colour >= 1 && colour <= 4;
}

CarModel OpponentModel(const std::string& name, float weight) {
    CarModel model;
    model.id = name;
    model.carType = CarType::Bot;
    model.designMass = (weight - 1000.0f) / 10.0f;
    int tier = 0, car = 0, colour = 0;
    if (ParseOpponentName(name, tier, car, colour)) {
        model.family = FindCarFamily(kOpponentFamilies[tier - 1][car - 1]);
        model.paint = kOpponentPaints[colour - 1];
        return model;
    }
    for (const ModelLook& boss : kBosses) {
        if (boss.id == name) {
            model.family = FindCarFamily(boss.family);
            model.paint = boss.paint;
            return model;
        }
    }
    return model;  // no family: reported when the models are built
}

std::vector<CarModel> BuildModels() {
    std::vector<CarModel> models;
    CarsData catalogue;
    for (const auto& car : catalogue.cars) {
        CarModel model;
        model.id = car->Id();
        model.carType = CarType::Player;
        model.designMass = static_cast<float>((car->BasicWeightValue - 1000) / 10);
        for (const ModelLook& look : kCatalogue) {
            if (look.id == model.id) {
                model.family = FindCarFamily(look.family);
                model.paint = look.paint;
            }
        }
        models.push_back(std::move(model));
    }
    // The opponents the career names, at the weight of the chapter they race
    // in, and the tutorial's, which races at a fixed mass of its own.
    ProgressData career;
    auto addOpponent = [&models](const std::string& name, float weight) {
        for (const CarModel& m : models) {
            if (m.id == name) return;
        }
        models.push_back(OpponentModel(name, weight));
    };
    for (int chapter = 0; chapter < ProgressData::kChapterCount; ++chapter) {
        for (const ProgressData::Enemy& enemy : career.chapterEnemies[chapter]) {
            addOpponent(enemy.CarName, enemy.Weight);
        }
        for (const ProgressData::Boss& boss : career.chapterBosses[chapter]) {
            addOpponent(boss.CarName, boss.Weight);
        }
    }
    addOpponent(std::string(kTutorialOpponentCar), career.chapterEnemies[0].front().Weight);
    return models;
}

void AddVisuals(const CarRig& rig, const CarMeshes& meshes) {
    std::array<engine::GameObject*, 4> wheels{};
    std::array<engine::GameObject*, 4> blocks{};
    for (std::size_t i = 0; i < rig.visualWheels.size(); ++i) {
        if (!rig.visualWheels[i]) continue;
        wheels[i] = rig.visualWheels[i]->gameObject();
        blocks[i] = rig.visualWheels[i]->BreakBlock;
    }
    AttachCarMeshes(*rig.root, meshes, wheels, blocks);
}

CarRig Assemble(engine::GameObject& root, const CarModel& model, const CarDrivetrain& d,
                const CarMeshes& meshes) {
    CarRig rig = BuildCarRig(root, CarModelRigSpec(model, &d));
    // The revs follow the first driven wheel. Under power the load goes to
    // the rear, so on a four-wheel-drive car a front wheel would be the first
    // to slip and take the revs with it: the rear ones lead.
    std::stable_partition(
        rig.car->Wheels.begin(), rig.car->Wheels.end(), [&rig](const engine::WheelCollider* w) {
            return w == rig.wheels[CarRig::kRearLeft] || w == rig.wheels[CarRig::kRearRight];
        });
    // The wheels' own figures follow the mass like the torque does, so a
    // model behaves the same at any weight it is built for. The drivetrain
    // gives every driven wheel the whole torque; four of them share what two
    // would pass on.
    const float scale = model.designMass / kReferenceMass;
    const float share = 2.0f / static_cast<float>(std::max<std::size_t>(rig.car->Wheels.size(), 1));
    for (engine::WheelCollider* wheel : rig.wheels) {
        wheel->torqueScale = d.torqueScalePerKg * model.designMass * share;
        wheel->dampingRate = kReferenceDamping * scale;
    }
    AddVisuals(rig, meshes);
    return rig;
}

}  // namespace

const std::vector<CarModel>& CarModels() {
    static const std::vector<CarModel> models = BuildModels();
    return models;
}

const CarModel* FindCarModel(std::string_view id) {
    for (const CarModel& model : CarModels()) {
        if (model.id == id) return &model;
    }
    return nullptr;
}

CarRigSpec CarModelRigSpec(const CarModel& model, const CarDrivetrain* drivetrain) {
    const CarFamily& family = *model.family;
    const CarDrivetrain& d = drivetrain ? *drivetrain : family.drivetrain;
    const CarSilhouette& body = family.body;
    const float scale = model.designMass / kReferenceMass;
    CarRigSpec spec;
    spec.carType = model.carType;
    // Opponents race on "Ghost", where the opponent manager puts them anyway:
    // a model only ever raced as the opponent is stamped as one at the line.
    spec.layer = model.carType == CarType::Bot ? engine::Layers::kGhost : engine::Layers::kCar;
    spec.gears = d.gears;
    spec.multiplayer = d.multiplayer;
    spec.peak = kUnsetPeak;
    spec.torqueRPM = d.torqueRPM;
    spec.horsepowerRPM = d.horsepowerRPM;
    spec.nitroLevel = -1;
    spec.mass = model.designMass;
    spec.aerodynamicDrag = d.aerodynamicDragPerKg * model.designMass;
    spec.centerOfMass = {0.0f, 0.48f, 0.05f * body.wheelbase};
    spec.bodySize = {body.width, body.roofHeight - d.wheelRadius * 0.5f, body.length};
    switch (d.drive) {
        case DrivenWheels::Rear:
            spec.drive = CarRigSpec::Drive::Rear;
            break;
        case DrivenWheels::Front:
            spec.drive = CarRigSpec::Drive::Front;
            break;
        case DrivenWheels::All:
            spec.drive = CarRigSpec::Drive::All;
            break;
    }
    spec.wheelbase = body.wheelbase;
    spec.trackWidth = body.trackWidth;
    spec.wheelRadius = d.wheelRadius;
    spec.wheelMass = kReferenceWheelMass * scale;
    spec.friction.stiffness = d.gripStiffness;
    return spec;
}

CarRig BuildCarModel(engine::GameObject& root, const CarModel& model,
                     const CarDrivetrain* drivetrain) {
    const CarDrivetrain& d = drivetrain ? *drivetrain : model.family->drivetrain;
    return Assemble(root, model, d,
                    BuildCarMeshes(model.id, model.family->body, d.wheelRadius, model.paint));
}

void RegisterCarModels() {
    for (const CarModel& model : CarModels()) {
        if (!model.family) {
            engine::Log::Error("CONTENT: car model '" + model.id + "' has no body family");
            continue;
        }
        const std::string path = std::string(ZK_GameConfig::RESOURCES_CARS_PATH) + model.id;
        engine::Resources::Register(path, [&model] {
            auto prefab = std::make_shared<engine::Prefab>();
            prefab->name = model.id;
            const CarMeshes meshes = BuildCarMeshes(
                model.id, model.family->body, model.family->drivetrain.wheelRadius, model.paint);
            prefab->build = [&model, meshes](engine::GameObject& root) {
                Assemble(root, model, model.family->drivetrain, meshes);
            };
            return prefab;
        });
    }
}

}  // namespace content
