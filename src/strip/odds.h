#pragma once
// The honest odds of the race the player has chosen: the race simulated with
// the player's car as it stands and the chosen opponent, once for each of
// three ways of driving (perfect, good, average; with the nitro when the
// car has one). It runs as the balance driver runs a race (the same phases,
// frames and decision rule: the same race stepper), in a world of its own
// beside the game's: a background world, which is never the game's current
// one and is worked only inside its own steps. Everything a simulated car
// announces is an event of that car, so nothing reaches a listener of the
// game. The work goes in slices of a time budget, so it never stalls a
// frame.

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "race/sim/scripted_driver.h"

namespace engine {
class Asset;
}

namespace strip {

struct OddsOutcome {
    std::string strategy;  // the strategy's name, "perfect+nitro"
    bool playerFinished = false;
    bool opponentFinished = false;
    float playerTime = 0.0f;
    float opponentTime = 0.0f;

    // The race's own rule.
    bool Wins() const { return playerFinished && (!opponentFinished || playerTime < opponentTime); }
    // Seconds the player is ahead at the line (below 0: behind); unset when
    // either car did not arrive.
    std::optional<float> Margin() const;
};

class OddsSimulation {
  public:
    // The three strategies the odds line shows, for a car with or without nitro.
    static std::vector<driving::Strategy> ShownStrategies(bool nitro);

    OddsSimulation();
    ~OddsSimulation();
    OddsSimulation(const OddsSimulation&) = delete;
    OddsSimulation& operator=(const OddsSimulation&) = delete;

    // Starts over for the game's current race context (DataManager) and the
    // car `carId` as the player data holds it.
    void Begin(std::string carId, std::vector<driving::Strategy> strategies);
    // Works until `budget` is spent or every race is run; true when done.
    bool Work(std::chrono::microseconds budget);
    bool Done() const;
    bool Running() const { return !Done(); }
    const std::vector<OddsOutcome>& Outcomes() const { return outcomes_; }
    // Runs every race at once (tests, tools).
    std::vector<OddsOutcome> RunAll();

  private:
    struct Race;
    void StartRace();

    // What the simulated worlds load, taken once from the game's world:
    // each world would make its own copy (the engine sounds take tens of
    // milliseconds to generate).
    std::vector<std::pair<std::string, std::shared_ptr<engine::Asset>>> shared_;
    std::string carId_;
    std::vector<driving::Strategy> strategies_;
    std::vector<OddsOutcome> outcomes_;
    std::unique_ptr<Race> race_;
    std::size_t next_ = 0;
};

// The car the chosen career race's opponent drives, as the opponent's
// manager finds it; unset when no enemy or boss race is chosen.
std::optional<std::string> OpponentCarName();

// "Perfect shifts: win by 0.42 s · Good: win by 0.10 s · Average: lose by
// 0.15 s", with the words from the language tables.
std::string OddsText(const std::vector<OddsOutcome>& outcomes);

}  // namespace strip
