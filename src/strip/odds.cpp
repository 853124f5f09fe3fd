#include "strip/odds.h"

#include <cmath>
#include <cstdio>

#include "data/car_part.h"
#include "data/car_template.h"
#include "data/data_manager.h"
#include "data/game_config.h"
#include "data/player_data.h"
#include "engine/core/engine.h"
#include "engine/core/layers.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "race/assembly/car_factory.h"
#include "race/drivetrain/drag_car_controller.h"
#include "race/flow/bot.h"
#include "race/flow/bot_spawn_point.h"
#include "race/flow/game_play_controller.h"
#include "race/flow/player_spawn_point.h"
#include "race/flow/track_finish_point.h"
#include "uikit/figures.h"
#include "uikit/x_localization.h"

namespace strip {
namespace {

// The balance driver's phases (harness/race_harness.cpp), so a simulated
// race is the race `drive` and the balance tool run.
constexpr double kFrame = 1.0 / 60.0;
constexpr double kStartUpSeconds = 0.6;
constexpr double kCountdownSeconds = 3.0;
constexpr double kGiveUpSeconds = 40.0;
constexpr float kFinishDistance = 402.0f;
constexpr float kLaneOffset = 4.8f;
// Frames between looks at the clock.
constexpr int kFramesPerLook = 4;

// The class-wide state a simulated car could reach, held aside while the
// simulation works and put back afterwards.
class HeldAside {
  public:
    HeldAside()
        : perfect_(std::move(ZK_DragCarController::OnPerfectShift)),
          tutorial_(std::move(ZK_DragCarController::OnPerfectTutorialShift)),
          early_(std::move(ZK_DragCarController::OnEarlyShift)),
          late_(std::move(ZK_DragCarController::OnLateShift)),
          nitroEnded_(std::move(ZK_DragCarController::OnNitroEnded)),
          nitroEnabled_(std::move(ZK_DragCarController::OnNitroEnabled)),
          gauge_(std::move(ZK_DragCarController::OnNitroGaugeChanged)),
          loaded_(std::move(ZK_CarFactory::CarLoadedAction)),
          launched_(std::move(ZK_GamePlayController::OnCarLaunched)),
          race_(ZK_GamePlayController::_instance) {
        ZK_DragCarController::OnPerfectShift = {};
        ZK_DragCarController::OnPerfectTutorialShift = {};
        ZK_DragCarController::OnEarlyShift = {};
        ZK_DragCarController::OnLateShift = {};
        ZK_DragCarController::OnNitroEnded = {};
        ZK_DragCarController::OnNitroEnabled = {};
        ZK_DragCarController::OnNitroGaugeChanged = {};
        ZK_CarFactory::CarLoadedAction = {};
        ZK_GamePlayController::OnCarLaunched = {};
        ZK_GamePlayController::_instance = nullptr;
    }
    ~HeldAside() {
        ZK_DragCarController::OnPerfectShift = std::move(perfect_);
        ZK_DragCarController::OnPerfectTutorialShift = std::move(tutorial_);
        ZK_DragCarController::OnEarlyShift = std::move(early_);
        ZK_DragCarController::OnLateShift = std::move(late_);
        ZK_DragCarController::OnNitroEnded = std::move(nitroEnded_);
        ZK_DragCarController::OnNitroEnabled = std::move(nitroEnabled_);
        ZK_DragCarController::OnNitroGaugeChanged = std::move(gauge_);
        ZK_CarFactory::CarLoadedAction = std::move(loaded_);
        ZK_GamePlayController::OnCarLaunched = std::move(launched_);
        ZK_GamePlayController::_instance = race_;
    }
    HeldAside(const HeldAside&) = delete;
    HeldAside& operator=(const HeldAside&) = delete;

  private:
    engine::Event<> perfect_, tutorial_, early_, late_, nitroEnded_, nitroEnabled_;
    engine::Event<float> gauge_;
    engine::Event<engine::GameObject*> loaded_;
    engine::Event<> launched_;
    ZK_GamePlayController* race_;
};

engine::GameObject* SpawnModel(const std::string& id, engine::Vector3 position) {
    auto prefab = engine::Resources::Load<engine::Prefab>(
        std::string(ZK_GameConfig::RESOURCES_CARS_PATH) + id);
    if (!prefab) return nullptr;
    return engine::Instantiate(*prefab, position, engine::Quaternion::Identity());
}

// The car factory's player set-up, from `carId` rather than the stored menu
// car: the simulated world's preferences are not the game's.
bool SetupPlayer(ZK_DragCarController& car, const std::string& carId) {
    ZK_CarTemplate* carTemplate = ZK_PlayerData::Instance().GetCarTemplate(carId);
    if (!carTemplate) return false;
    carTemplate->UpdateCarStats();
    const float peak =
        car.Multiplayer * static_cast<float>(carTemplate->EngineValue + carTemplate->GearBoxValue);
    car.Torgue.MaxTorque = peak;
    car.Horsepower.MaxHorsepower = peak;
    car.SetbasicMaxHorsePower(peak);
    const CarPart* nitro = carTemplate->FindPart(CarPart::PartType::Nitro);
    car.NitroLevel = nitro ? nitro->upgradeLevel : -1;
    if (engine::Rigidbody* body = car.Body()) {
        body->mass = static_cast<float>((carTemplate->WeightValue - 1000) / 10);
    }
    car.SetupNitro();
    return true;
}

std::string Word(const char* key) { return XLocalization::Get(key); }

// The car the chosen race's opponent drives, as the opponent's manager finds it.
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

}  // namespace

std::optional<float> OddsOutcome::Margin() const {
    if (!playerFinished || !opponentFinished) return std::nullopt;
    return opponentTime - playerTime;
}

struct OddsSimulation::Race {
    enum class Phase { StartUp, Countdown, Racing, Done };

    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::PhysicsWorld> physics;
    Phase phase = Phase::StartUp;
    double phaseEnd = 0.0;
    engine::Ref<ZK_DragCarController> car;
    engine::Ref<ZK_Bot> bot;
    OddsOutcome outcome;

    ~Race() {
        if (!world) return;
        HeldAside aside;
        physics.reset();
        world.reset();
    }
};

std::vector<harness::Strategy> OddsSimulation::ShownStrategies(bool nitro) {
    return {harness::Strategy::Perfect(nitro), harness::Strategy::Good(nitro),
            harness::Strategy::Average(nitro)};
}

OddsSimulation::OddsSimulation() = default;
OddsSimulation::~OddsSimulation() = default;

void OddsSimulation::Begin(std::string carId, std::vector<harness::Strategy> strategies) {
    race_.reset();
    shared_.clear();
    std::vector<std::string> paths = {"Audio/Engine", "Audio/Turbo",
                                      std::string(ZK_GameConfig::RESOURCES_CARS_PATH) + carId};
    if (std::optional<std::string> opponent = OpponentCarName())
        paths.push_back(std::string(ZK_GameConfig::RESOURCES_CARS_PATH) + *opponent);
    for (const std::string& path : paths) {
        if (!engine::Resources::Exists(path)) continue;
        if (std::shared_ptr<engine::Asset> asset = engine::Resources::Load(path))
            shared_.emplace_back(path, std::move(asset));
    }
    carId_ = std::move(carId);
    strategies_ = std::move(strategies);
    outcomes_.clear();
    next_ = 0;
}

bool OddsSimulation::Done() const { return next_ >= strategies_.size() && !race_; }

void OddsSimulation::StartRace() {
    race_ = std::make_unique<Race>();
    race_->outcome.strategy = strategies_[next_].name;
    // A background world never becomes the newest (and so current) one:
    // this one must never be the game's. No thread is needed for that, and
    // the browser build has none.
    race_->world = std::make_unique<engine::World>(engine::World::kBackground);
    HeldAside aside;
    engine::World::Scope scope(*race_->world);
    for (const auto& [path, asset] : shared_) {
        engine::Resources::Register(path, [a = asset] { return a; });
    }
    race_->physics = std::make_unique<engine::PhysicsWorld>(*race_->world);
    race_->phaseEnd = kStartUpSeconds;
}

bool OddsSimulation::WorkOnRace(std::chrono::steady_clock::time_point until) {
    Race& r = *race_;
    engine::World& world = *r.world;
    HeldAside aside;
    engine::World::Scope scope(world);
    auto frames = [&](double end) {
        // As World::RunFor runs them.
        const double stop = end - engine::TimeState::kEpsilon;
        int n = 0;
        while (world.time().unscaledTime < stop) {
            world.Frame(kFrame);
            if (++n % kFramesPerLook == 0 && std::chrono::steady_clock::now() >= until)
                return false;
        }
        return true;
    };
    while (r.phase != Race::Phase::Done) {
        if (std::chrono::steady_clock::now() >= until) return false;
        switch (r.phase) {
            case Race::Phase::StartUp: {
                if (!frames(r.phaseEnd)) return false;
                world.BeginConstruction();
                engine::GameObject* track = engine::GameObject::Create("Track");
                engine::GameObject* spawn =
                    engine::GameObject::Create("PlayerSpawnPoint", track->transform());
                spawn->AddComponent<PlayerSpawnPoint>();
                engine::GameObject* botSpawn =
                    engine::GameObject::Create("BotSpawnPoint", track->transform());
                botSpawn->transform()->SetLocalPosition({kLaneOffset, 0.0f, 0.0f});
                botSpawn->AddComponent<BotSpawnPoint>();
                engine::GameObject* finish =
                    engine::GameObject::Create("FinishPoint", track->transform());
                finish->transform()->SetLocalPosition(
                    {kLaneOffset * 0.5f, 3.0f, kFinishDistance + 0.5f});
                auto* trigger = finish->AddComponent<engine::BoxCollider>();
                trigger->isTrigger = true;
                trigger->size = {kLaneOffset + 8.0f, 6.0f, 1.0f};
                finish->AddComponent<TrackFinishPoint>();
                world.EndConstruction();

                const harness::Strategy& strategy = strategies_[next_];
                if (engine::GameObject* o = SpawnModel(carId_, {})) {
                    auto* car = o->GetComponent<ZK_DragCarController>();
                    if (car && SetupPlayer(*car, carId_)) {
                        r.car = car;
                        o->AddComponent<harness::ScriptedDriver>()->strategy = strategy;
                    }
                }
                // Whose car and power the opponent has comes from the race
                // the player chose, as the opponent's manager finds it.
                if (std::optional<std::string> name = OpponentCarName()) {
                    if (engine::GameObject* o = SpawnModel(*name, {kLaneOffset, 0.0f, 0.0f})) {
                        o->SetLayer(engine::Layers::kGhost);
                        if (auto* controller = o->GetComponent<ZK_DragCarController>()) {
                            ZK_CarFactory::SetupOpponentCar(*o, *controller);
                            r.bot = o->GetComponent<ZK_Bot>();
                        }
                    }
                }
                r.phase = Race::Phase::Countdown;
                r.phaseEnd = world.time().unscaledTime + kCountdownSeconds;
                break;
            }
            case Race::Phase::Countdown: {
                if (!frames(r.phaseEnd)) return false;
                if (ZK_Bot* bot = r.bot.Get()) bot->Launch();
                if (ZK_DragCarController* car = r.car.Get()) car->Launch();
                r.phase = Race::Phase::Racing;
                r.phaseEnd = world.time().time + kGiveUpSeconds;
                break;
            }
            case Race::Phase::Racing: {
                ZK_DragCarController* car = r.car.Get();
                ZK_Bot* bot = r.bot.Get();
                auto done = [&] {
                    return (!car || car->FinishTime() != 0.0f) && (!bot || bot->FinishTime != 0.0f);
                };
                int n = 0;
                while (!done() && world.time().time < r.phaseEnd) {
                    world.Frame(kFrame);
                    if (++n % kFramesPerLook == 0 && std::chrono::steady_clock::now() >= until)
                        return false;
                }
                if (car) {
                    r.outcome.playerFinished = car->FinishTime() != 0.0f;
                    r.outcome.playerTime = car->FinishTime() - car->LaunchTime();
                }
                if (bot) {
                    r.outcome.opponentFinished = bot->FinishTime != 0.0f;
                    r.outcome.opponentTime = bot->raceTime();
                }
                r.phase = Race::Phase::Done;
                break;
            }
            case Race::Phase::Done:
                break;
        }
    }
    return true;
}

bool OddsSimulation::Work(std::chrono::microseconds budget) {
    const auto until = std::chrono::steady_clock::now() + budget;
    while (!Done()) {
        if (!race_) StartRace();
        if (!WorkOnRace(until)) return false;
        outcomes_.push_back(race_->outcome);
        race_.reset();
        ++next_;
        if (std::chrono::steady_clock::now() >= until) return Done();
    }
    return true;
}

std::vector<OddsOutcome> OddsSimulation::RunAll() {
    while (!Work(std::chrono::microseconds(1000000))) {
    }
    return outcomes_;
}

std::string OddsText(const std::vector<OddsOutcome>& outcomes) {
    std::string text;
    for (const OddsOutcome& o : outcomes) {
        if (!text.empty()) text += "  ·  ";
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
        text += Word(o.Wins() ? "strip.odds.win" : "strip.odds.lose");
        // A no-break space keeps the unit on the figure's line when the text wraps.
        if (margin) text += " " + figures::Seconds(std::fabs(*margin)) + "\u00a0s";
    }
    return text;
}

}  // namespace strip
