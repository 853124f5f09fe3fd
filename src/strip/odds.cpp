/*
 * Runs the chosen race once per driving strategy in a background world and turns the results into
 * a line of text. Begin loads the assets and stores the strategies; repeated Work calls then build
 * one Race at a time, step it until the time budget runs out and copy its outcome before dropping
 * it. StartRace makes the race's world current, hands it the shared assets and gives the stepper a
 * callback that builds the strip and both cars. The opponent comes from DataManager, so the race
 * choice has to be in place before Begin. OddsText takes the finished outcomes in the order the
 * strategies were given.
 */
#include "strip/odds.h"

#include <cmath>
#include <cstdio>

#include "data/data_manager.h"
#include "data/game_config.h"
#include "engine/core/engine.h"
#include "engine/core/layers.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "race/assembly/car_factory.h"
#include "race/drivetrain/drag_car_controller.h"
#include "race/flow/bot.h"
#include "race/flow/bot_spawn_point.h"
#include "race/flow/player_spawn_point.h"
#include "race/flow/track_finish_point.h"
#include "race/sim/race_stepper.h"
#include "uikit/figures.h"
#include "uikit/x_localization.h"

namespace strip {
namespace {

// The odds' own strip, laid out as the balance harness's.
constexpr float kFinishDistance = 402.0f;
// Sideways distance from the player's lane at x = 0 to the opponent's. The bot spawn point, the
// opponent's model and the finish trigger all derive from it, so a change moves them together.
constexpr float kLaneOffset = 4.8f;

// Builds into whichever world is current, so it belongs in the stepper's callback and not in code
// running for the game's own world.
void BuildStrip() {
    engine::World& world = engine::World::Current();
    world.BeginConstruction();
    engine::GameObject* track = engine::GameObject::Create("Track");
    engine::GameObject* spawn = engine::GameObject::Create("PlayerSpawnPoint", track->transform());
    spawn->AddComponent<PlayerSpawnPoint>();
    engine::GameObject* botSpawn = engine::GameObject::Create("BotSpawnPoint", track->transform());
    botSpawn->transform()->SetLocalPosition({kLaneOffset, 0.0f, 0.0f});
    botSpawn->AddComponent<BotSpawnPoint>();
    engine::GameObject* finish = engine::GameObject::Create("FinishPoint", track->transform());
    // Centred between the lanes: x = 2.4 with a width of 12.8 spans -4.0 to 8.8, so the cars at 0
    // and 4.8 both cross it. The box is 1 deep, and the extra 0.5 puts its near face exactly at
    // 402.
    finish->transform()->SetLocalPosition({kLaneOffset * 0.5f, 3.0f, kFinishDistance + 0.5f});
    auto* trigger = finish->AddComponent<engine::BoxCollider>();
    trigger->isTrigger = true;
    trigger->size = {kLaneOffset + 8.0f, 6.0f, 1.0f};
    finish->AddComponent<TrackFinishPoint>();
    world.EndConstruction();
}

// Null when no prefab is found for the id; the callers then leave that car out of the race and do
// not stop.
engine::GameObject* SpawnModel(const std::string& id, engine::Vector3 position) {
    auto prefab = engine::Resources::Load<engine::Prefab>(
        std::string(ZK_GameConfig::RESOURCES_CARS_PATH) + id);
    if (!prefab) return nullptr;
    return engine::Instantiate(*prefab, position, engine::Quaternion::Identity());
}

std::string Word(const char* key) { return XLocalization::Get(key); }

}  // namespace

// Unset in three cases: there is no DataManager, the race type is neither Boss nor Enemy, or the
// lookup by chapter and ranking finds nobody. The simulated race then has no opponent.
std::optional<std::string> OpponentCarName() {
    DataManager* data = DataManager::Instance;
    if (!data) return std::nullopt;
    if (data->raceType == DataManager::RaceType::Boss) {
        if (auto* boss =
                data->ProgressData->FindBossByRanking(data->currentChapter, data->currentBoss))
            return boss->CarName;
    } else if (data->raceType == DataManager::RaceType::Enemy) {
        if (auto* enemy =
                data->ProgressData->FindEnemyByRanking(data->currentChapter, data->currentRanking))
            return enemy->CarName;
    }
    return std::nullopt;
}

// Opponent minus player, so a player at 12.0 against 12.5 gives +0.5. A car that did not finish
// still holds a time field, which is why both flags are checked first.
std::optional<float> OddsOutcome::Margin() const {
    if (!playerFinished || !opponentFinished) return std::nullopt;
    return opponentTime - playerTime;
}

struct OddsSimulation::Race {
    // A world beside the game's: never the current one but inside its own
    // steps, so nothing the simulated cars do reaches the game.
    std::unique_ptr<engine::World> world =
        std::make_unique<engine::World>(engine::World::kBackground);
    std::unique_ptr<engine::PhysicsWorld> physics;
    std::unique_ptr<driving::RaceStepper> stepper;
    OddsOutcome outcome;

    // The stepper and the physics were both constructed on the world, so they are torn down before
    // it, in the reverse of the order StartRace makes them.
    ~Race() {
        stepper.reset();
        physics.reset();
        world.reset();
    }
};

// The order here is the order the races run in and the order the phrases appear in OddsText.
std::vector<driving::Strategy> OddsSimulation::ShownStrategies(bool nitro) {
    return {driving::Strategy::Perfect(nitro), driving::Strategy::Good(nitro),
            driving::Strategy::Average(nitro)};
}

// Defined here and not in the header because unique_ptr needs the complete Race to destroy it, and
// Race is complete only in this file.
OddsSimulation::OddsSimulation() = default;
OddsSimulation::~OddsSimulation() = default;

// Safe to call halfway through a run: the unfinished race is dropped first, and the results and
// the index start again from zero. The assets load from the world current at the call, so that
// should be the game's.
void OddsSimulation::Begin(std::string carId, std::vector<driving::Strategy> strategies) {
    race_.reset();
    shared_.clear();
    std::vector<std::string> paths = {"Audio/Engine", "Audio/Turbo",
                                      std::string(ZK_GameConfig::RESOURCES_CARS_PATH) + carId};
    if (std::optional<std::string> opponent = OpponentCarName())
        paths.push_back(std::string(ZK_GameConfig::RESOURCES_CARS_PATH) + *opponent);
    for (const std::string& path : paths) {
        // A path that does not exist, or loads to nothing, is left out of the shared list and so
        // is not registered in the simulated world.
        if (!engine::Resources::Exists(path)) continue;
        if (std::shared_ptr<engine::Asset> asset = engine::Resources::Load(path))
            shared_.emplace_back(path, std::move(asset));
    }
    carId_ = std::move(carId);
    strategies_ = std::move(strategies);
    outcomes_.clear();
    next_ = 0;
}

// Also true before the first Begin, since there are no strategies and no race.
bool OddsSimulation::Done() const { return next_ >= strategies_.size() && !race_; }

// Needs next_ to be a valid index into strategies_; Work ensures it by checking Done first.
void OddsSimulation::StartRace() {
    race_ = std::make_unique<Race>();
    race_->outcome.strategy = strategies_[next_].name;
    engine::World::Scope scope(*race_->world);
    // Registered before the stepper is made, so that the scene it builds finds these assets under
    // their usual paths. Each loader holds its own shared pointer and returns that same object.
    for (const auto& [path, asset] : shared_) {
        engine::Resources::Register(path, [a = asset] { return a; });
    }
    race_->physics = std::make_unique<engine::PhysicsWorld>(*race_->world);
    // Copied into the callback by value, while carId_ is read through `this`. That pointer stays
    // good because the simulation cannot be copied and owns the stepper.
    const driving::Strategy strategy = strategies_[next_];
    race_->stepper = std::make_unique<driving::RaceStepper>(
        *race_->world, [this, strategy](driving::RaceStepper& race) {
            BuildStrip();
            if (engine::GameObject* o = SpawnModel(carId_, {})) {
                auto* car = o->GetComponent<ZK_DragCarController>();
                // The simulated world's preferences are not the game's: the
                // car is the one asked for, not a stored menu car.
                if (car && ZK_CarFactory::SetupPlayerCar(*car, carId_)) {
                    race.SetPlayer(car);
                    o->AddComponent<driving::ScriptedDriver>()->strategy = strategy;
                }
            }
            // Whose car and power the opponent has comes from the race the
            // player chose, as the opponent's manager finds it.
            if (std::optional<std::string> name = OpponentCarName()) {
                if (engine::GameObject* o = SpawnModel(*name, {kLaneOffset, 0.0f, 0.0f})) {
                    o->SetLayer(engine::Layers::kGhost);
                    if (auto* controller = o->GetComponent<ZK_DragCarController>()) {
                        ZK_CarFactory::SetupOpponentCar(*o, *controller);
                        race.SetOpponent(o->GetComponent<ZK_Bot>());
                    }
                }
            }
        });
}

// The deadline covers the whole call, not each race: a short race may leave time to start the next
// one. A race cut off by the deadline stays in race_ and goes on at the next call.
bool OddsSimulation::Work(std::chrono::microseconds budget) {
    const auto until = std::chrono::steady_clock::now() + budget;
    while (!Done()) {
        if (!race_) StartRace();
        if (!race_->stepper->Work(until)) return false;
        const driving::RaceStepper::Outcome& o = race_->stepper->outcome();
        race_->outcome.playerFinished = o.playerFinished;
        race_->outcome.playerTime = o.playerTime;
        race_->outcome.opponentFinished = o.opponentFinished;
        race_->outcome.opponentTime = o.opponentTime;
        // The outcome lives inside the race, so it has to be copied out before the reset.
        outcomes_.push_back(race_->outcome);
        race_.reset();
        ++next_;
        // With the last race just finished this gives true even though the time is up, so the
        // caller needs no extra call.
        if (std::chrono::steady_clock::now() >= until) return Done();
    }
    return true;
}

// Blocks until the end, in slices of one second. It carries on from the current state, so outcomes
// of races already run are included.
std::vector<OddsOutcome> OddsSimulation::RunAll() {
    while (!Work(std::chrono::microseconds(1000000))) {
    }
    return outcomes_;
}

std::string OddsText(const std::vector<OddsOutcome>& outcomes) {
    std::string text;
    for (const OddsOutcome& o : outcomes) {
        if (!text.empty()) text += "  ·  ";
        // A prefix test, so that "perfect" and "perfect+nitro" get the same words. A name with
        // neither known prefix reads as average.
        const std::string& s = o.strategy;
        text += Word(s.rfind("perfect", 0) == 0 ? "strip.odds.perfect"
                     : s.rfind("good", 0) == 0  ? "strip.odds.good"
                                                : "strip.odds.average");
        text += ": ";
        if (!o.playerFinished) {
            text += Word("strip.odds.nofinish");
            continue;
        }
        const std::optional<float> margin = o.Margin();
        // The word carries the sign, so the figure is shown absolute: a margin of -0.15 reads as a
        // loss by 0.15. When the opponent did not finish there is no margin and the verdict stands
        // alone.
        text += Word(o.Wins() ? "strip.odds.win" : "strip.odds.lose");
        // A no-break space keeps the unit on the figure's line when the text wraps.
        if (margin) text += " " + figures::Seconds(std::fabs(*margin)) + "\u00a0s";
    }
    return text;
}

}  // namespace strip
