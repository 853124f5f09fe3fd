/*
 * Sets a car up in a background world of its own and samples its torque and power curves into
 * plain values. PlayerCar, Upgraded and Opponent all end in OnTheStand, differing in the model
 * they name and the set-up step they pass. Before that, Share loads assets through the world
 * current at the call and keeps them in shared_, which supplies each new world. The result holds
 * copies, so it outlives the car it was read from.
 */
#include "strip/dyno.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "data/car_template.h"
#include "data/game_config.h"
#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"
#include "race/assembly/car_factory.h"
#include "race/drivetrain/drag_car_controller.h"
#include "strip/odds.h"

namespace strip {
namespace {

std::string ModelPath(const std::string& id) {
    return std::string(ZK_GameConfig::RESOURCES_CARS_PATH) + id;
}

// Compares representations, not values: 0.0f and -0.0f differ, while a NaN matches the same NaN.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

float DynoCurves::PeakTorque() const {
    float peak = 0.0f;
    for (const DynoPoint& p : points) peak = std::max(peak, p.torque);
    return peak;
}

float DynoCurves::PeakPower() const {
    float peak = 0.0f;
    for (const DynoPoint& p : points) peak = std::max(peak, p.power);
    return peak;
}

// maxRPM has no test of its own: in curves from ReadCurves it is the last point's rpm.
bool DynoCurves::SameAs(const DynoCurves& other) const {
    if (car != other.car || points.size() != other.points.size()) return false;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const DynoPoint& a = points[i];
        const DynoPoint& b = other.points[i];
        if (!SameBits(a.rpm, b.rpm) || !SameBits(a.torque, b.torque) || !SameBits(a.power, b.power))
            return false;
    }
    return true;
}

std::vector<float> DynoRevs(float maxRPM) {
    std::vector<float> revs;
    // Counted in whole steps, so the last point is the rev limit itself
    // when it falls on a step.
    for (int i = 0;; ++i) {
        const float rpm = DynoCurves::kFromRPM + DynoCurves::kStepRPM * static_cast<float>(i);
        if (rpm > maxRPM) break;
        revs.push_back(rpm);
    }
    // A limit of 7250 gives 1000, 1100 and so on to 7200, then 7250 itself; 7000 falls on step 60
    // and gets nothing extra. A limit below 1000 leaves the list empty until here and yields that
    // single speed.
    if (revs.empty() || revs.back() < maxRPM) revs.push_back(maxRPM);
    return revs;
}

DynoCurves ReadCurves(const ZK_DragCarController& car, std::string id) {
    DynoCurves curves;
    curves.car = std::move(id);
    curves.maxRPM = car.MaxRPM;
    for (float rpm : DynoRevs(car.MaxRPM))
        curves.points.push_back(
            {rpm, car.TorgueCureve.Evaluate(rpm), car.PowerCurve.Evaluate(rpm)});
    return curves;
}

DynoBench::DynoBench() = default;
DynoBench::~DynoBench() = default;

void DynoBench::Share(const std::string& path) {
    if (!engine::World::HasCurrent()) return;
    for (const auto& entry : shared_) {
        if (entry.first == path) return;
    }
    // A path that is absent or fails to load is not remembered, so the next call tries it again.
    if (!engine::Resources::Exists(path)) return;
    if (std::shared_ptr<engine::Asset> asset = engine::Resources::Load(path))
        shared_.emplace_back(path, std::move(asset));
}

namespace {

using SetUp = std::function<bool(engine::GameObject&, ZK_DragCarController&)>;

// The model `id` in a world beside the game's, set up by `setUp`, its
// curves rebuilt as the launch rebuilds them from the maxima the set-up wrote.
std::optional<DynoCurves> OnTheStand(
    const std::vector<std::pair<std::string, std::shared_ptr<engine::Asset>>>& shared,
    const std::string& id, const SetUp& setUp) {
    // Declared outside the block, the world outlasts what is made inside it: physics goes first,
    // then the scope, then the world.
    engine::World world(engine::World::kBackground);
    std::optional<DynoCurves> curves;
    {
        engine::World::Scope scope(world);
        for (const auto& [path, asset] : shared) {
            // This must precede the prefab load below, since the model itself is among the shared
            // paths. Each maker keeps its own shared_ptr to the asset.
            engine::Resources::Register(path, [a = asset] { return a; });
        }
        engine::PhysicsWorld physics(world);
        auto prefab = engine::Resources::Load<engine::Prefab>(ModelPath(id));
        engine::GameObject* object =
            prefab ? engine::Instantiate(*prefab, engine::Vector3{}, engine::Quaternion::Identity())
                   : nullptr;
        auto* car = object ? object->GetComponent<ZK_DragCarController>() : nullptr;
        // A missing model, object or controller, a disabled controller or a refused set-up each
        // leaves the result unset.
        if (car && car->enabled() && setUp(*object, *car)) {
            car->SetupCarPower(1.0f);
            curves = ReadCurves(*car, id);
        }
    }
    return curves;
}

}  // namespace

std::optional<DynoCurves> DynoBench::PlayerCar(const ZK_CarTemplate& carTemplate) {
    Share("Audio/Engine");
    Share("Audio/Turbo");
    Share(ModelPath(carTemplate.Id()));
    ZK_CarTemplate copy = carTemplate;
    return OnTheStand(shared_, carTemplate.Id(),
                      [&copy](engine::GameObject&, ZK_DragCarController& car) {
                          ZK_CarFactory::SetupPlayerCar(car, copy);
                          return true;
                      });
}

std::optional<DynoCurves> DynoBench::Upgraded(const ZK_CarTemplate& carTemplate,
                                              CarPart::PartType type) {
    ZK_CarTemplate copy = carTemplate;
    CarPart* part = copy.FindPart(type);
    // kNoLevel itself passes and goes one up; kMaxLevel is refused.
    if (!part || part->upgradeLevel < CarPart::kNoLevel || part->upgradeLevel >= CarPart::kMaxLevel)
        return std::nullopt;
    part->upgradeLevel += 1;
    return PlayerCar(copy);
}

std::optional<DynoCurves> DynoBench::Opponent() {
    // The name only picks the model; SetupOpponentCar is handed the object and controller and gets
    // no name from here.
    const std::optional<std::string> name = OpponentCarName();
    if (!name) return std::nullopt;
    Share("Audio/Engine");
    Share("Audio/Turbo");
    Share(ModelPath(*name));
    return OnTheStand(shared_, *name, [](engine::GameObject& object, ZK_DragCarController& car) {
        ZK_CarFactory::SetupOpponentCar(object, car);
        return true;
    });
}

}  // namespace strip
