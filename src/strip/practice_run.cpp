/*
 * Works out what the practice tree shows at a given physics step, and converts runs to and from
 * JSON. The timing keeps no state: lamps, foul and reaction are each computed from the tree type,
 * the step count and the step the car left, and all of them measure against GreenStep. The name
 * functions supply the words stored in the JSON, and their inverses reject unknown words when it
 * is read back.
 */
#include "strip/practice_run.h"

#include <cmath>

#include "engine/core/time.h"
#include "strip/run_record.h"

namespace strip {
namespace {

// Longer than any wait on the line a player would keep up.
constexpr double kLongestReaction = 600.0;

int FirstAmberStep() { return TreeTiming::kStagingSteps; }

}  // namespace

const char* TreeName(PracticeTree tree) { return tree == PracticeTree::Pro ? "pro" : "sportsman"; }

const char* DistanceName(PracticeDistance distance) {
    return distance == PracticeDistance::Eighth ? "eighth" : "quarter";
}

std::optional<PracticeTree> TreeNamed(const std::string& name) {
    if (name == "sportsman") return PracticeTree::Sportsman;
    if (name == "pro") return PracticeTree::Pro;
    return std::nullopt;
}

std::optional<PracticeDistance> DistanceNamed(const std::string& name) {
    if (name == "eighth") return PracticeDistance::Eighth;
    if (name == "quarter") return PracticeDistance::Quarter;
    return std::nullopt;
}

float DistanceMetres(PracticeDistance distance) {
    return distance == PracticeDistance::Eighth ? RunRecord::kQuarterMile * 0.5f
                                                : RunRecord::kQuarterMile;
}

// Sportsman: 50 + 3 * 25 = step 125. Pro: 50 + 20 = step 70.
int TreeTiming::GreenStep(PracticeTree tree) {
    return FirstAmberStep() +
           (tree == PracticeTree::Pro ? kProGreenSteps : 3 * kSportsmanAmberSteps);
}

TreeLamps TreeTiming::Lamps(PracticeTree tree, int step, std::optional<int> leftAt) {
    TreeLamps lamps;
    if (step < 0) return lamps;
    // A departure counts only once `step` has reached it, so asking about an earlier step still
    // shows the stage lamps lit.
    const bool gone = leftAt && step >= *leftAt;
    lamps.preStage = !gone;
    lamps.stage = !gone;
    const int green = GreenStep(tree);
    if (leftAt && Foul(tree, *leftAt) && gone) {
        // The red ends the tree: it shows nothing else.
        lamps.red = true;
        return lamps;
    }
    const int amberFrom = step - FirstAmberStep();
    if (amberFrom >= 0 && step < green) {
        if (tree == PracticeTree::Pro) {
            lamps.amber = {true, true, true};
        } else {
            // The index stays within 0 to 2 because step is below green. At step 80, 30 / 25 = 1
            // lights the second amber alone.
            lamps.amber[static_cast<std::size_t>(amberFrom / kSportsmanAmberSteps)] = true;
        }
    }
    lamps.green = step >= green;
    return lamps;
}

bool TreeTiming::Foul(PracticeTree tree, int leftAt) { return leftAt < GreenStep(tree); }

// Leaving a sportsman tree at step 135 is 10 steps of 0.02 s after the green: 0.2. Leaving at 120
// gives -0.1.
float TreeTiming::Reaction(PracticeTree tree, int leftAt) {
    const float seconds =
        static_cast<float>(leftAt - GreenStep(tree)) * engine::Time::kFixedDeltaTime;
    return ToMilliseconds(seconds);
}

nlohmann::json ToJson(const PracticeRun& run) {
    return {{"car", run.car},
            {"tree", TreeName(run.tree)},
            {"distance", DistanceName(run.distance)},
            {"reaction", ToMilliseconds(run.reaction)},
            {"foul", run.foul},
            {"slip", ToJson(run.slip)}};
}

// Checks presence and type before reading any value, since the JSON library throws on a wrong
// type. `out` is written only after every check has passed, so a rejected entry leaves it
// unchanged.
bool PracticeRunFromJson(const nlohmann::json& v, PracticeRun& out) {
    if (!v.is_object()) return false;
    auto car = v.find("car");
    auto tree = v.find("tree");
    auto distance = v.find("distance");
    auto reaction = v.find("reaction");
    auto foul = v.find("foul");
    auto slip = v.find("slip");
    if (car == v.end() || !car->is_string() || tree == v.end() || !tree->is_string() ||
        distance == v.end() || !distance->is_string() || reaction == v.end() ||
        !reaction->is_number() || foul == v.end() || !foul->is_boolean() || slip == v.end() ||
        !slip->is_object()) {
        return false;
    }
    const std::optional<PracticeTree> t = TreeNamed(tree->get<std::string>());
    const std::optional<PracticeDistance> d = DistanceNamed(distance->get<std::string>());
    const double r = reaction->get<double>();
    if (!t || !d || !std::isfinite(r) || std::fabs(r) > kLongestReaction) return false;
    out.car = car->get<std::string>();
    out.tree = *t;
    out.distance = *d;
    out.reaction = ToMilliseconds(static_cast<float>(r));
    out.foul = foul->get<bool>();
    out.slip = LaneSlipFromJson(*slip);
    return true;
}

}  // namespace strip
