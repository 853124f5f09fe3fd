/*
 * Races a car through the simulation with a tracing component on it and boils the trace down to a
 * RunProof. RecordForProof and ReplayForProof hand their race to Proof, which makes the record,
 * lets TraceInto attach ProofTrace to the watched car, and builds the slip and the hash once the
 * race is over. Both take the same path, so a recording and its replay can be compared field by
 * field.
 */
#include "strip/run_proof.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "data/game_scenes.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "race/drivetrain/drag_car_controller.h"
#include "race/sim/run_simulation.h"
#include "race/sim/scripted_driver.h"
#include "strip/challenge_file.h"
#include "strip/run_record.h"
#include "strip/time_slip.h"

namespace strip {
namespace {

// Samples the car's state after every step it is launched for, as the race
// recorder samples a real race.
class ProofTrace : public engine::Component {
  public:
    // Set by TraceInto right after the component is added, and not owned; steps taken while it is
    // null are skipped.
    RunRecord* record = nullptr;

    void Awake() override { car_ = GetComponent<ZK_DragCarController>(); }
    void FixedUpdate() override {
        if (!car_ || !record || !car_->IsLaunched()) return;
        const float z = car_->transform()->Position().z;
        // The first launched step fixes the origin, so the first sample has distance 0 and later
        // ones count from there: a start at z 3 and a car at z 10 give 7.
        if (!record->launched) {
            record->launched = true;
            record->launchRPM = car_->LaunchRMP();
            startZ_ = z;
        }
        RunSample s;
        s.t = engine::Time::GameTime() - car_->LaunchTime();
        s.distance = z - startZ_;
        s.speed = car_->CurrentVelocity();
        s.rpm = car_->CurrnetRPM();
        s.gear = static_cast<std::int8_t>(car_->CurrentGear());
        record->Add(s);
    }
    const char* TypeName() const override { return "ProofTrace"; }

  private:
    ZK_DragCarController* car_ = nullptr;
    float startZ_ = 0.0f;
};

// The float's exact bits as hex, so two values that would print alike in decimal still differ
// here: 1.0f gives 3f800000.
std::string Bits(float f) {
    std::uint32_t u = 0;
    std::memcpy(&u, &f, sizeof u);
    char buffer[9];
    std::snprintf(buffer, sizeof buffer, "%08x", static_cast<unsigned>(u));
    return buffer;
}

// `race` takes the watch and returns the outcome; an empty outcome gives no proof.
template <typename Race>
std::optional<RunProof> Proof(Race race) {
    // On the heap, as the record holds 4000 samples inline. It must outlive the race, since the
    // component writes through a plain pointer to it.
    auto record = std::make_unique<RunRecord>();
    const auto outcome = race(TraceInto(*record));
    if (!outcome) return std::nullopt;
    RunProof proof;
    proof.slip = ToJson(SlipOf(*record));
    // Field by field: the samples' padding bytes are no part of the run.
    std::string state;
    for (int i = 0; i < record->sampleCount; ++i) {
        const RunSample& s = record->samples[static_cast<std::size_t>(i)];
        for (float f : {s.t, s.distance, s.speed, s.rpm}) state += Bits(f);
        state += std::to_string(s.gear);
    }
    // The launch revs are in no sample of their own, so they are added to the hashed text here.
    proof.trace = ContentHash(state + Bits(record->launchRPM));
    proof.timeBits = Bits(outcome->playerTime);
    proof.finished = outcome->playerFinished;
    return proof;
}

}  // namespace

driving::RunSimulation::Watch TraceInto(RunRecord& record) {
    // Captures the record by reference: the caller keeps it alive for as long as the watched car
    // is stepped.
    return [&record](ZK_DragCarController& car) {
        car.gameObject()->AddComponent<ProofTrace>()->record = &record;
    };
}

std::vector<driving::RunCar> ProofSetUps() {
    std::vector<driving::RunCar> cars;
    for (const char* id : {"Eclipse", "Camaro", "Golf", "Corvette", "Supra"}) {
        driving::RunCar stock;
        stock.id = id;
        cars.push_back(stock);
        // Each variant is changed on its own copy of the stock car, so one set-up's levels do not
        // leak into the next.
        driving::RunCar full = stock;
        full.levels.fill(4);
        cars.push_back(full);
        driving::RunCar nitro = stock;
        nitro.levels[1] = 2;  // the nitro
        cars.push_back(nitro);
        cars.push_back({id, {3, 0, 2, 4, 1, -1, 2}});  // by part type
        cars.push_back({id, {4, -1, -1, -1, -1, 4, 4}});
    }
    return cars;
}

std::vector<driving::Strategy> ProofStrategies() {
    using driving::Strategy;
    return {Strategy::Perfect(false),     Strategy::Perfect(true),    Strategy::Good(false),
            Strategy::Good(true),         Strategy::Average(false),   Strategy::Average(true),
            Strategy::AverageLate(false), Strategy::AverageLate(true)};
}

std::optional<RunProof> RecordForProof(driving::RunSimulation& sim, const driving::RunCar& car,
                                       const driving::Strategy& strategy,
                                       driving::RecordedRun& run) {
    std::optional<RunProof> proof = Proof([&](const driving::RunSimulation::Watch& watch) {
        return sim.Record(car, strategy, run, watch);
    });
    // Stamped after the race, and also when the race gave no proof.
    run.track = SceneName(ZK_Scene::ZK_DesertTrack);
    run.build = BuildId();
    return proof;
}

std::optional<RunProof> ReplayForProof(driving::RunSimulation& sim,
                                       const driving::RecordedRun& run) {
    return Proof(
        [&](const driving::RunSimulation::Watch& watch) { return sim.Replay(run, watch); });
}

}  // namespace strip
