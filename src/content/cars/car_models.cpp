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

// A model by name: which body it wears, its paint and its own touches.
struct ModelLook {
    std::string_view id;
    std::string_view family;
    Color paint;
    CarStyle style{};
};

using Head = CarStyle::HeadLamps;
using Tail = CarStyle::TailLamps;
constexpr int kNoSpoiler = static_cast<int>(CarSilhouette::Spoiler::None);
constexpr int kLip = static_cast<int>(CarSilhouette::Spoiler::Lip);
constexpr int kWing = static_cast<int>(CarSilhouette::Spoiler::Wing);
constexpr int kRoofLip = static_cast<int>(CarSilhouette::Spoiler::RoofLip);

// Lamps, spokes, dark rims, stripes, black roof, spoiler (-1 the family's),
// roof height.
constexpr CarStyle Style(Head head, Tail tail, int spokes, bool darkRims = false,
                         bool stripes = false, bool blackRoof = false, int spoiler = -1,
                         float roof = 0.0f) {
    CarStyle s;
    s.headLamps = head;
    s.tailLamps = tail;
    s.spokes = spokes;
    s.darkRims = darkRims;
    s.stripes = stripes;
    s.blackRoof = blackRoof;
    s.spoiler = spoiler;
    s.roofOffset = roof;
    return s;
}

// Which body each catalogue car wears, its showroom paint, and what tells
// it from its siblings: the three muscle cars by their eyes and stripes,
// the hatches by their roofs, the GTs by their tails.
const ModelLook kCatalogue[] = {
    {"Eclipse", "TunerCoupe", {0.98f, 0.42f, 0.02f}, Style(Head::Slim, Tail::Bar, 5)},
    {"Camaro",
     "Muscle",
     {0.98f, 0.76f, 0.05f},
     Style(Head::Square, Tail::Pair, 5, false, true, false)},
    {"Chevelle",
     "Muscle",
     {0.12f, 0.16f, 0.45f},
     Style(Head::Round, Tail::Round, 6, false, true, true, kNoSpoiler, 0.02f)},
    {"Inverto", "ClassicCoupe", {0.55f, 0.08f, 0.1f}, Style(Head::Round, Tail::Round, 10)},
    {"Golf", "HotHatch", {0.85f, 0.86f, 0.88f}, Style(Head::Slim, Tail::Pair, 5, true)},
    {"Lancer", "SportsSedan", {0.15f, 0.35f, 0.75f}, Style(Head::Square, Tail::Pair, 6)},
    {"Cooper",
     "HotHatch",
     {0.1f, 0.45f, 0.2f},
     Style(Head::Round, Tail::Tall, 6, false, true, true, -1, 0.03f)},
    {"Dodge",
     "Muscle",
     {0.7f, 0.05f, 0.05f},
     Style(Head::Square, Tail::Bar, 5, true, false, true, kWing)},
    {"RX6", "TunerCoupe", {0.25f, 0.6f, 0.85f}, Style(Head::Hidden, Tail::Round, 6)},
    {"M2",
     "SportsSedan",
     {0.2f, 0.22f, 0.25f},
     Style(Head::Slim, Tail::Pair, 10, true, false, true)},
    {"Corvette", "SportsCar", {0.8f, 0.08f, 0.06f}, Style(Head::Hidden, Tail::Round, 5)},
    {"Charger", "PonyCar", {0.08f, 0.08f, 0.09f}, Style(Head::Hidden, Tail::Bar, 5, true)},
    {"Impreza", "RallySedan", {0.1f, 0.2f, 0.65f}, Style(Head::Square, Tail::Round, 6, false)},
    {"TT",
     "CompactCoupe",
     {0.7f, 0.72f, 0.74f},
     Style(Head::Slim, Tail::Pair, 10, false, false, false, kNoSpoiler, 0.02f)},
    {"Lancer Evo", "RallySedan", {0.9f, 0.9f, 0.92f}, Style(Head::Slim, Tail::Pair, 6, true)},
    {"M3", "CompactCoupe", {0.1f, 0.3f, 0.7f}, Style(Head::Slim, Tail::Tall, 5, true, false, true)},
    {"Shelby GT",
     "PonyCar",
     {0.9f, 0.9f, 0.92f},
     Style(Head::Round, Tail::Tall, 5, true, true, false)},
    {"Mustang", "PonyCar", {0.98f, 0.48f, 0.03f}, Style(Head::Square, Tail::Tall, 5)},
    {"Panamera", "GrandTourer", {0.3f, 0.32f, 0.36f}, Style(Head::Slim, Tail::Bar, 10)},
    {"350Z",
     "CompactCoupe",
     {0.95f, 0.75f, 0.1f},
     Style(Head::Slim, Tail::Tall, 5, false, false, false, kRoofLip)},
    {"Diablo", "SupercarWedge", {0.6f, 0.1f, 0.75f}, Style(Head::Hidden, Tail::Round, 5)},
    {"Veiron",
     "Hypercar",
     {0.12f, 0.18f, 0.42f},
     Style(Head::Slim, Tail::Bar, 10, false, false, true)},
    {"Supra", "JapaneseGT", {0.98f, 0.4f, 0.02f}, Style(Head::Slim, Tail::Round, 5)},
    {"Skyline", "JapaneseGT", {0.2f, 0.35f, 0.8f}, Style(Head::Square, Tail::Round, 6, true)},
    {"Corvette C7", "FrontEngineGT", {0.85f, 0.85f, 0.88f}, Style(Head::Slim, Tail::Pair, 5, true)},
    {"NSX",
     "JapaneseGT",
     {0.8f, 0.05f, 0.05f},
     Style(Head::Slim, Tail::Bar, 10, false, false, true, kLip)},
    {"Carrera S", "RearEngine", {0.75f, 0.76f, 0.78f}, Style(Head::Round, Tail::Bar, 5)},
    {"911", "RearEngine", {0.95f, 0.8f, 0.1f}, Style(Head::Round, Tail::Pair, 10, true)},
    {"GT",
     "SupercarWedge",
     {0.15f, 0.3f, 0.7f},
     Style(Head::Slim, Tail::Round, 6, true, true, false, kNoSpoiler)},
    {"Camaro 2018",
     "FrontEngineGT",
     {0.1f, 0.55f, 0.25f},
     Style(Head::Slim, Tail::Pair, 6, true, false, true)},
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

const ModelLook kBosses[] = {
    {"Tier1Boss",
     "DragMuscle",
     {0.42f, 0.1f, 0.6f},
     Style(Head::Square, Tail::Bar, 5, true, true, true)},
    {"Tier1Boss_2", "TimeAttack", {0.55f, 0.85f, 0.1f}, Style(Head::Slim, Tail::Round, 6, true)},
    {"Tier3Boss", "Prototype", {0.06f, 0.06f, 0.07f}, Style(Head::Slim, Tail::Bar, 10, true)},
};

// An opponent body's own lamps, per tier and car number.
constexpr Head kOpponentHeads[5] = {Head::Slim, Head::Square, Head::Round, Head::Slim, Head::Round};
constexpr Tail kOpponentTails[5] = {Tail::Bar, Tail::Pair, Tail::Tall, Tail::Pair, Tail::Round};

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
        model.style =
            Style(kOpponentHeads[car - 1], kOpponentTails[car - 1], 5 + (car % 2), colour % 2 == 0);
        return model;
    }
    for (const ModelLook& boss : kBosses) {
        if (boss.id == name) {
            model.family = FindCarFamily(boss.family);
            model.paint = boss.paint;
            model.style = boss.style;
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
                model.style = look.style;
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
    return Assemble(
        root, model, d,
        BuildCarMeshes(model.id, model.family->body, d.wheelRadius, model.paint, model.style));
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
            const CarMeshes meshes =
                BuildCarMeshes(model.id, model.family->body, model.family->drivetrain.wheelRadius,
                               model.paint, model.style);
            prefab->build = [&model, meshes](engine::GameObject& root) {
                Assemble(root, model, model.family->drivetrain, meshes);
            };
            return prefab;
        });
    }
}

}  // namespace content
