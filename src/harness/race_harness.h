#pragma once
// Headless races on the 402 m strip, set up the way the game sets them up:
// a DataManager with the built-in catalogue and career (in a data folder of
// its own, so nothing the player owns is touched), the registered car
// models, the car factory's set-up rows for the player's car and the
// opponent, and the opponent manager's placing. Each race runs in a fresh
// world.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "content/cars/car_family.h"
#include "race/sim/scripted_driver.h"

namespace harness {

using driving::DriveLog;
using driving::GearRecord;
using driving::ScriptedDriver;
using driving::Strategy;

struct PlayerCar {
    static constexpr int kPartCount = 7;

    std::string id;
    // Upgrade level of each part, by CarPart::PartType: -1 as sold, 4 the top.
    std::array<int, kPartCount> levels{-1, -1, -1, -1, -1, -1, -1};
    // When set, the base engine value is moved so that engine plus gearbox
    // comes to this after the upgrades: a car of any power in this body.
    std::optional<int> power;
    // When set, the model is built with these figures instead of its own.
    std::optional<content::CarDrivetrain> drivetrain;

    static PlayerCar Stock(std::string id);
    static PlayerCar FullyUpgraded(std::string id);
    // Every part that adds power at the top level, none that saves weight
    // (Turbo does both and stays as sold): the car's weight is its base one.
    static PlayerCar PowerUpgraded(std::string id);
    // Only the parts that save weight (Wheels, Turbo, Body) at the top level.
    static PlayerCar WeightUpgraded(std::string id);
    PlayerCar WithNitro(int level) const;
    int NitroLevel() const;
};

struct Opponent {
    std::string carName;
    int chapter = 0;
    // An enemy of this power (the chapter's bottom enemy, given this car and
    // power); ignored for a boss.
    float horsePower = 0.0f;
    // A boss race: the chapter's boss of this ranking, after `wins` wins.
    int bossRanking = 0;
    int wins = 0;
    std::optional<content::CarDrivetrain> drivetrain;
};

struct RaceResult {
    bool playerFinished = false;
    bool opponentFinished = false;
    float playerTime = 0.0f;  // launch to line, engine game time
    float opponentTime = 0.0f;
    int playerPower = 0;  // engine plus gearbox of the car as raced
    float opponentPower = 0.0f;
    float launchRPM = 0.0f;
    float nitroFiredAt = -1.0f;
    std::vector<GearRecord> gears;
    float minBandCrossing = -1.0f;  // over the gears the strategy probed
    DriveLog log;

    // The game's rule: faster than the opponent, or the opponent never
    // arrived.
    bool PlayerWins() const {
        return playerFinished && (!opponentFinished || playerTime < opponentTime);
    }
};

class RaceHarness {
  public:
    RaceHarness();
    ~RaceHarness();
    RaceHarness(const RaceHarness&) = delete;
    RaceHarness& operator=(const RaceHarness&) = delete;

    // Either side may be missing: a time trial of one car.
    RaceResult Run(const std::optional<PlayerCar>& player, const Strategy& strategy,
                   const std::optional<Opponent>& opponent);

    // Engine plus gearbox of the car after its upgrades, as the factory sums it.
    static int PowerOf(const PlayerCar& player);

    long long Races() const { return races_; }

  private:
    std::string folder_;
    long long races_ = 0;
};

}  // namespace harness
