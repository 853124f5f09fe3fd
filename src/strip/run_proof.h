#pragma once
// The proof that a run kept as its controls is the run, as the game itself
// can give it in any build it runs as (headless or in a window): a set of
// runs recorded with every scripted strategy over several cars and
// set-ups, and the slip of a run replayed, each with a fingerprint of the
// car's state at every physics step. Two builds that replay a run to the
// same slip and fingerprint raced it the same, bit for bit.

#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "race/sim/recorded_run.h"
#include "race/sim/run_simulation.h"

namespace driving {
struct Strategy;
}  // namespace driving

namespace strip {

struct RunRecord;

// What one race of a run gave.
struct RunProof {
    nlohmann::json slip;   // the lane's slip as the game writes it
    std::string trace;     // a hash of the state the car left at every step
    std::string timeBits;  // the time's float, as 8 hex digits
    bool finished = false;
};

// Samples the watched car's state into `record` after every step it is
// launched for, as the race recorder samples a real race.
driving::RunSimulation::Watch TraceInto(RunRecord& record);

// The set-ups the proof races: every car of several with stock, full,
// nitro-only, mixed and light parts.
std::vector<driving::RunCar> ProofSetUps();
// The scripted strategies: every one a player can be, with and without nitro.
std::vector<driving::Strategy> ProofStrategies();

// Races `car` with `strategy`, its controls into `run` (track and build
// set as the game stamps a run of the simulated strip).
std::optional<RunProof> RecordForProof(driving::RunSimulation& sim, const driving::RunCar& car,
                                       const driving::Strategy& strategy,
                                       driving::RecordedRun& run);
// Races the run from its controls.
std::optional<RunProof> ReplayForProof(driving::RunSimulation& sim,
                                       const driving::RecordedRun& run);

}  // namespace strip
