#pragma once
// Test and tune: a practice run down the desert strip under a real
// christmas tree, and what the history keeps of it. The tree is timed in
// physics steps from the moment the car is staged, so every run of it is
// the same to the step: a sportsman tree lights its three ambers half a
// second apart and then the green, a pro tree all three at once and the
// green 0.4 s later. The reaction is the time from the green to the car
// leaving; a car that leaves before the green has gone on a red light, and
// its run is a foul.

#include <array>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "strip/time_slip.h"

namespace strip {

enum class PracticeTree { Sportsman, Pro };
enum class PracticeDistance { Eighth, Quarter };

const char* TreeName(PracticeTree tree);          // "sportsman", "pro"
const char* DistanceName(PracticeDistance dist);  // "eighth", "quarter"
std::optional<PracticeTree> TreeNamed(const std::string& name);
std::optional<PracticeDistance> DistanceNamed(const std::string& name);
// Metres from the line to the finish of the run.
float DistanceMetres(PracticeDistance distance);

// What the tree shows, lamp by lamp.
struct TreeLamps {
    bool preStage = false;
    bool stage = false;
    std::array<bool, 3> amber{};
    bool green = false;
    bool red = false;

    bool operator==(const TreeLamps&) const = default;
};

// The tree's timing, in physics steps counted from the step the car was
// staged (0).
struct TreeTiming {
    // From staging to the first amber: time to settle on the revs.
    static constexpr int kStagingSteps = 50;
    static constexpr int kSportsmanAmberSteps = 25;  // 0.5 s between ambers
    static constexpr int kProGreenSteps = 20;        // 0.4 s from ambers to green

    // The step the green lights.
    static int GreenStep(PracticeTree tree);
    // The lamps after `step` steps; `leftAt` is the step the car left, if
    // it has: the stage lamps go out with it, and a car gone before the
    // green turns the red on instead of the green.
    static TreeLamps Lamps(PracticeTree tree, int step, std::optional<int> leftAt);
    // Seconds from the green to leaving at `leftAt`, to the thousandth:
    // below 0 for a car that left on the red.
    static float Reaction(PracticeTree tree, int leftAt);
    // Leaving at `leftAt` is leaving before the green; leaving with it is not.
    static bool Foul(PracticeTree tree, int leftAt);
};

struct PracticeRun {
    std::string car;  // the car's id
    PracticeTree tree = PracticeTree::Sportsman;
    PracticeDistance distance = PracticeDistance::Quarter;
    float reaction = 0.0f;  // seconds from the green; below 0 on a red light
    bool foul = false;      // left before the green
    // Times from the car leaving, its reaction left to `reaction`; for an
    // eighth mile the quarter's figures stay unset.
    LaneSlip slip;
};

nlohmann::json ToJson(const PracticeRun& run);
// False for anything this game did not write: the entry is then damaged.
bool PracticeRunFromJson(const nlohmann::json& value, PracticeRun& out);

}  // namespace strip
