/*
 * For each tier in turn, races the bot of one reference body to get a target time, then bisects
 * the torque scale of the tier's other families until their bots just reach it. Tiers run in
 * ascending order because the tier 3 reference is a tier 2 family, whose freshly found scale must
 * be known before it sets the next target. The catalogue is only read: results leave as rows,
 * which are then formatted as a table and as source entries.
 */
#include "balance/calibration.h"

#include <cstdio>
#include <map>

#include "content/cars/car_models.h"

namespace balance {
namespace {

// Where each tier's bodies are matched: the middle of the powers where the
// tier's cars meet the tier below (upgraded cars below, cars as sold above).
constexpr float kMatchPower[3] = {350.0f, 420.0f, 545.0f};
// The body every other one is matched against, and for tier 3 the tier-2
// body it meets.
constexpr std::string_view kReference = "TunerCoupe";
constexpr std::string_view kTierThreeReference = "PonyCar";

// Gives the family's first bot model, or null when it has none. Families are matched by address,
// so pass the catalogue's own object, not a copy.
const content::CarModel* OpponentOf(const content::CarFamily& family) {
    for (const content::CarModel& model : content::CarModels()) {
        if (model.family == &family && model.carType == ZK_DragCarController::CarType::Bot) {
            return &model;
        }
    }
    return nullptr;
}

int ChapterOf(const content::CarFamily& family) { return family.tier - 1; }

// Takes the drivetrain apart from the model so that a trial scale can be raced without changing
// the catalogue. A bot that does not finish counts as 1e9 s, which reads as far too slow and
// pushes the search to a larger scale.
float BotTime(RaceHarness& harness, const content::CarModel& model,
              const content::CarDrivetrain& drivetrain, float power) {
    Opponent o;
    o.carName = model.id;
    o.chapter = ChapterOf(*model.family);
    o.horsePower = power;
    o.drivetrain = drivetrain;
    const RaceResult r = harness.Run(std::nullopt, Strategy::Perfect(false), o);
    return r.opponentFinished ? r.opponentTime : 1e9f;
}

}  // namespace

std::vector<CalibrationRow> CalibrateFamilies(RaceHarness& harness) {
    std::vector<CalibrationRow> rows;
    std::map<std::string_view, content::CarDrivetrain> calibrated;
    // Prefers a scale found earlier in this run. The catalogue's own value serves for families not
    // calibrated, such as the tier 1 and 2 reference, which the loop below skips.
    auto drivetrainOf = [&](const content::CarFamily& f) {
        auto it = calibrated.find(f.name);
        return it != calibrated.end() ? it->second : f.drivetrain;
    };
    for (int tier = 1; tier <= 3; ++tier) {
        const content::CarFamily* reference =
            content::FindCarFamily(tier == 3 ? kTierThreeReference : kReference);
        const content::CarModel* referenceModel = reference ? OpponentOf(*reference) : nullptr;
        if (!referenceModel) continue;
        const float power = kMatchPower[tier - 1];
        const float target = BotTime(harness, *referenceModel, drivetrainOf(*reference), power);
        for (const content::CarFamily& family : content::CarFamilies()) {
            if (family.tier != tier || &family == reference) continue;
            const content::CarModel* model = OpponentOf(family);
            if (!model) continue;
            content::CarDrivetrain d = family.drivetrain;
            CalibrationRow row;
            row.family = std::string(family.name);
            row.tier = tier;
            row.model = model->id;
            row.power = power;
            row.target = target;
            row.scaleBefore = d.torqueScalePerKg;
            row.before = BotTime(harness, *model, d, power);
            // Time falls as the scale grows: the smallest scale that is as
            // quick as the reference.
            float lo = d.torqueScalePerKg * 0.6f, hi = d.torqueScalePerKg * 1.6f;
            // The bracket starts as wide as the old scale s, so 16 halvings narrow it to s/65536.
            // With s = 0.010 it spans 0.006 to 0.016 and the first try is 0.011: quick enough
            // moves hi there, too slow moves lo.
            for (int i = 0; i < 16; ++i) {
                d.torqueScalePerKg = 0.5f * (lo + hi);
                if (BotTime(harness, *model, d, power) <= target) {
                    hi = d.torqueScalePerKg;
                } else {
                    lo = d.torqueScalePerKg;
                }
            }
            // Once a trial has met the target, hi holds the smallest scale that did; the last
            // midpoint may be slightly too slow.
            d.torqueScalePerKg = hi;
            row.scaleAfter = hi;
            row.after = BotTime(harness, *model, d, power);
            calibrated[family.name] = d;
            rows.push_back(row);
        }
    }
    return rows;
}

std::string FormatCalibration(const std::vector<CalibrationRow>& rows) {
    std::string out =
        "| family | tier | raced as | h | reference | before | after | scale before | scale "
        "after |\n|---|---|---|---|---|---|---|---|---|\n";
    std::string table = "\nFor content/cars/car_family.cpp:\n\n";
    for (const CalibrationRow& r : rows) {
        char entry[96];
        // The second f is literal text, so the value prints as a float literal such as 0.011000f.
        std::snprintf(entry, sizeof entry, "    {\"%s\", %.6ff},\n", r.family.c_str(),
                      r.scaleAfter);
        table += entry;
    }
    for (const CalibrationRow& r : rows) {
        char line[256];
        std::snprintf(line, sizeof line,
                      "| %s | %d | %s | %.0f | %.2f | %.2f | %.2f | %.6f | %.6f |\n",
                      r.family.c_str(), r.tier, r.model.c_str(), r.power, r.target, r.before,
                      r.after, r.scaleBefore, r.scaleAfter);
        out += line;
    }
    return out + table;
}

}  // namespace balance
