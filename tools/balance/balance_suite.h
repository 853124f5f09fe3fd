#pragma once
// The balance targets, measured: race times of every catalogue car as sold
// and fully upgraded, and the checks the game's balance rests on
// (docs/balance.md lists them with the figures they must meet).

#include <string>
#include <vector>

#include "harness/race_harness.h"

namespace balance {

// The harness's races are the balance tool's vocabulary.
using driving::GearRecord;
using driving::Strategy;
using harness::Opponent;
using harness::PlayerCar;
using harness::RaceHarness;
using harness::RaceResult;

// A moment a player can fire the nitro at, as the scripted driver reads it.
struct NitroMoment {
    const char* name;
    int gear;         // fired on entering this gear (1: at the launch)
    bool afterBoost;  // ...or from there once the perfect-shift boost is over
};
const std::vector<NitroMoment>& NitroMoments();
Strategy AtMoment(Strategy strategy, const NitroMoment& moment);

struct CarRow {
    std::string id;
    int tier = 0;
    std::string state;  // "stock", "full"
    int power = 0;
    int nitroLevel = -1;
    // Seconds over 402 m; -1 where the car has no nitro to fire.
    float perfect = 0.0f;
    float perfectNitro = -1.0f;
    float good = 0.0f;
    float average = 0.0f;
    float heldGasLaunch = 0.0f;
    float goodNitro = -1.0f;
    float averageNitro = -1.0f;
    float averageLate = 0.0f;
    // By NitroMoments(), with the car's nitro (its first level when it has
    // none): perfect, average and average with late shifts.
    std::vector<float> perfectAt, averageAt, averageLateAt;
    // What one shift made at kLateShift / kLowShift instead of the perfect
    // point costs, by graded shift (out of gear 1, 2, ...), without and with
    // nitro fired at the best moment.
    std::vector<float> lateCost, earlyCost, lateCostNitro, earlyCostNitro;
    float time100 = 0.0f;    // perfect, no nitro
    float trapSpeed = 0.0f;  // km/h, perfect, no nitro
    int bestMoment = -1;     // index into NitroMoments(): quickest perfect+nitro
};

struct Check {
    int target = 0;  // 0: shown for reference, not a target
    std::string name;
    std::string wanted;
    std::string measured;
    bool pass = false;
    double value = 0.0;  // the measured figure as a number
};

// One race at a boundary of a difficulty word.
struct WordCase {
    std::string word;
    std::string car;
    std::string state;
    int power = 0;
    std::string opponent;
    int chapter = 0;
    float horsePower = 0.0f;
    std::string strategy;
    bool playerShouldWin = false;
    float playerTime = 0.0f;
    float opponentTime = 0.0f;
    bool pass = false;
    // Seconds by which the expected winner won; negative when it lost.
    float Margin() const {
        return playerShouldWin ? opponentTime - playerTime : playerTime - opponentTime;
    }
};

struct SpreadRow {
    int power = 0;
    std::string strategy;
    int models = 0;
    std::string fastest, slowest;
    float fastestTime = 0.0f, slowestTime = 0.0f;
    float Percent() const {
        return fastestTime > 0.0f ? (slowestTime / fastestTime - 1.0f) * 100.0f : 0.0f;
    }
};

struct BossRow {
    int chapter = 0;
    std::string boss;
    float horsePower = 0.0f;
    std::string car;
    float playerTime = 0.0f;
    float bossTime = 0.0f;
    bool pass = false;
};

// A car as sold with the nitro part at one level, perfect play.
struct NitroRow {
    std::string car;
    int level = 0;
    int power = 0;
    float notFired = 0.0f;
    std::vector<float> fired;    // by NitroMoments()
    std::vector<float> firedAt;  // seconds after the launch the shot went, by moment
};

// One car's launches held round each of a sweep of revs, perfect shifts
// after: which the verdict calls perfect, and what each costs.
struct LaunchRow {
    std::string car;
    std::string state;
    struct Launch {
        float hold = 0.0f;       // revs the pedal was worked round
        float launchRPM = 0.0f;  // revs when the lights went
        bool perfect = false;    // the launch verdict
        float time = 0.0f;
    };
    std::vector<Launch> launches;
};

// What the tyres and the speedometer showed over every race of one kind.
struct RunStats {
    float longestSpin = 0.0f;  // seconds past slip 0.5, any driven wheel
    std::string spinRace;
    float quickest100 = 1e9f;  // seconds to 100 km/h
    std::string quickest100Race;
    int fewestGraded = 1 << 20;
    std::string fewestGradedRace;
};

struct GearRow {
    std::string car;
    std::string state;
    int gear = 0;
    float duration = 0.0f;       // quickest play
    bool shifted = false;        // left before the line
    float bandCrossing = -1.0f;  // -1: not a gear with a graded shift out of it
};

// How strong an opponent a way of driving a car is worth: the opponent
// power, in the chapter's bodies, that ties with it, less the car's own
// power. The words hold when perfect play is worth more than -41 and less
// than +10, average play between -81 and -40, perfect play with nitro more
// than -11.
struct EquivalentRow {
    std::string car;
    int tier = 0;
    std::string state;
    int chapter = 0;
    int power = 0;
    std::string strategy;
    float lowest = 0.0f, highest = 0.0f;  // over the chapter's opponent bodies
    std::string lowestOpponent, highestOpponent;
};

struct Report {
    std::vector<CarRow> cars;
    std::vector<Check> checks;
    std::vector<WordCase> words;
    std::vector<SpreadRow> spread;
    std::vector<BossRow> bosses;
    std::vector<NitroRow> nitro;
    std::vector<LaunchRow> launches;
    std::vector<GearRow> gears;
    std::vector<EquivalentRow> equivalents;
    // Races launched inside the window and the others (held gas: late).
    RunStats timedLaunch, lateLaunch;
    // The nitro moment to teach: the one that loses least where it is not
    // the quickest.
    std::string bestMoment;
    long long races = 0;
    double seconds = 0.0;
};

struct SuiteOptions {
    // Only the cars named (all when empty).
    std::vector<std::string> cars;
};

Report RunBalanceSuite(RaceHarness& harness, const SuiteOptions& options = {});

}  // namespace balance
