/*
 * Turns a finished balance Report into one string, either as Markdown tables for reading or as
 * JSON for tools. FormatText appends its sections to a single buffer from top to bottom, while
 * FormatJson copies the same lists into a document and dumps it at the end. Both take the report
 * as const and do no simulation, so verdicts such as pass arrive already decided. The text tables
 * share small helpers that show a negative time as a dash, and both formats rely on the order of
 * NitroMoments() to match per-moment values to names.
 */
#include "balance/report.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

namespace balance {
namespace {

// A negative time stands for "no value" and prints as a dash; zero is a real time and prints as
// 0.00.
std::string Seconds(float t) {
    if (t < 0.0f) return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", t);
    return text;
}

// Prints a minus b with its sign, so 13.10 against 12.60 gives +0.50. If either side is negative
// there is no value to compare and the cell becomes a dash, not a misleading difference.
std::string Delta(float a, float b) {
    if (a < 0.0f || b < 0.0f) return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%+.2f", a - b);
    return text;
}

// The arguments go straight to snprintf, so strings must be passed as c_str() and each type must
// suit its format letter. A c_str() of a temporary is fine, because the temporary lives until the
// whole call ends. Text beyond 511 characters is cut, and the newline is added afterwards, so even
// a cut row ends properly.
void Line(std::string& out, const char* format, auto... args) {
    char text[512];
    std::snprintf(text, sizeof text, format, args...);
    out += text;
    out += '\n';
}

// The rest of a long list of failing races is in the JSON.
constexpr std::size_t kFailuresShown = 12;

}  // namespace

std::string FormatText(const Report& r, const std::string& command) {
    std::string out;
    Line(out, "Balance of the 402 m race: %lld races in %.1f s.", r.races, r.seconds);
    Line(out, "Regenerate with: %s", command.c_str());
    out += '\n';
    out += "Targets\n\n";
    out += "| # | check | wanted | measured | |\n|---|---|---|---|---|\n";
    for (const Check& c : r.checks) {
        // A target of zero or less marks a check that is listed for information: it gets a dash
        // for its number and "for reference" in place of a verdict, whatever its pass flag holds.
        Line(out, "| %s | %s | %s | %s | %s |",
             c.target > 0 ? std::to_string(c.target).c_str() : "-", c.name.c_str(),
             c.wanted.c_str(), c.measured.c_str(),
             c.target > 0 ? (c.pass ? "pass" : "FAIL") : "for reference");
    }
    out +=
        "\nCars (seconds over 402 m, perfect play unless named; 'avg late' shifts at 7250, "
        "'held gas' launches from 6000 and shifts perfectly; nitro fired " +
        (r.bestMoment.empty() ? std::string("at the best moment") : r.bestMoment) +
        ", on a car as sold its first level)\n\n";
    // These sixteen columns must stay in step with the rule below, and with the format and
    // arguments of the row in the loop.
    out +=
        "| car | tier | state | p | nitro | perfect | +nitro | average | +nitro | avg late | "
        "+nitro | held gas | avg - perfect | 0-100 | trap km/h | time x trap |\n";
    out += "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n";
    const auto& moments = NitroMoments();
    // Finds the index of the report's recommended moment by name, since the per-moment vectors
    // hold times without names. With no match it stays 0, the first moment.
    std::size_t teach = 0;
    for (std::size_t m = 0; m < moments.size(); ++m) {
        if (r.bestMoment == moments[m].name) teach = m;
    }
    // A car whose vector is too short for this index, such as an empty one, yields -1, which
    // Seconds then prints as a dash.
    auto at = [teach](const std::vector<float>& v) { return teach < v.size() ? v[teach] : -1.0f; };
    for (const CarRow& c : r.cars) {
        // The last column multiplies trap speed by the perfect time without nitro: 180 km/h and
        // 12.50 s give 2250.
        Line(
            out,
            "| %s | %d | %s | %d | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %.0f | %.0f |",
            c.id.c_str(), c.tier, c.state.c_str(), c.power,
            c.nitroLevel >= 0 ? std::to_string(c.nitroLevel).c_str() : "-",
            Seconds(c.perfect).c_str(), Seconds(at(c.perfectAt)).c_str(),
            Seconds(c.average).c_str(), Seconds(at(c.averageAt)).c_str(),
            Seconds(c.averageLate).c_str(), Seconds(at(c.averageLateAt)).c_str(),
            Seconds(c.heldGasLaunch).c_str(), Delta(c.average, c.perfect).c_str(),
            Seconds(c.time100).c_str(), c.trapSpeed, c.trapSpeed * c.perfect);
    }
    out +=
        "\nPerfect play with nitro by firing moment (seconds; the quickest marked *)\n\n| car | "
        "state |";
    // The rule grows alongside the header, one cell per moment, so a new nitro moment widens the
    // table without edits here. The two cost columns are closed off after the loop.
    std::string rule = "|---|---|";
    for (const NitroMoment& m : moments) {
        out += std::string(" ") + m.name + " |";
        rule += "---|";
    }
    out += " one late shift costs | one early shift costs |\n" + rule + "---|---|\n";
    // Joins the costs of one car into a single cell: 0.05 and 0.12 become "+0.05, +0.12".
    // Subtracting zero through Delta is just a way to get the sign and the dash for negative
    // input. An empty list gives one dash.
    auto costs = [](const std::vector<float>& v) {
        std::string text;
        for (float x : v) text += (text.empty() ? "" : ", ") + Delta(x, 0.0f);
        return text.empty() ? std::string("-") : text;
    };
    for (const CarRow& c : r.cars) {
        std::string line = "| " + c.id + " | " + c.state + " |";
        // Cells follow the car's own vector, not the moments list, so the row lines up with the
        // header when perfectAt holds one time per moment.
        for (std::size_t m = 0; m < c.perfectAt.size(); ++m) {
            // A negative bestMoment equals no index, so such a car gets no star.
            line += " " + Seconds(c.perfectAt[m]) +
                    (static_cast<int>(m) == c.bestMoment ? "*" : "") + " |";
        }
        line += " " + costs(c.lateCost) + " | " + costs(c.earlyCost) + " |";
        out += line + "\n";
    }
    if (!r.nitro.empty()) {
        out +=
            "\nCars as sold with the nitro part at each level: time saved by firing it, perfect "
            "play\n\n| car | level | p | not fired |";
        std::string nrule = "|---|---|---|---|";
        for (const NitroMoment& m : moments) {
            out += std::string(" ") + m.name + " |";
            nrule += "---|";
        }
        out += "\n" + nrule + "\n";
        for (const NitroRow& n : r.nitro) {
            std::string line = "| " + n.car + " | " + std::to_string(n.level) + " | " +
                               std::to_string(n.power) + " | " + Seconds(n.notFired) + " |";
            // Not fired minus fired, so a positive number is time saved: 13.00 s without and 12.40
            // s with nitro prints +0.60.
            for (float f : n.fired) line += " " + Delta(n.notFired, f) + " |";
            out += line + "\n";
        }
    }
    if (!r.launches.empty()) {
        out +=
            "\nLaunches: seconds over 402 m by the revs when the lights went, perfect shifts "
            "after (* the verdict called it perfect)\n\n";
        for (const LaunchRow& l : r.launches) {
            std::string line = "| " + l.car + " | " + l.state + " |";
            for (const LaunchRow::Launch& x : l.launches) {
                char cell[48];
                // One cell holds the revs, the optional star and the time, as in "4200* 12.53".
                // The number of cells may differ from row to row.
                std::snprintf(cell, sizeof cell, " %.0f%s %.2f |", x.launchRPM,
                              x.perfect ? "*" : "", x.time);
                line += cell;
            }
            out += line + "\n";
        }
    }
    if (!r.spread.empty()) {
        out += "\nSame power, every model that reaches it (at its base weight)\n\n";
        out +=
            "| p | strategy | models | fastest | slowest | spread |\n|---|---|---|---|---|---|\n";
        for (const SpreadRow& s : r.spread) {
            Line(out, "| %d | %s | %d | %s %.2f | %s %.2f | %.2f %% |", s.power, s.strategy.c_str(),
                 s.models, s.fastest.c_str(), s.fastestTime, s.slowest.c_str(), s.slowestTime,
                 s.Percent());
        }
    }
    if (!r.equivalents.empty()) {
        // By tier and upgrade state, in the car's own chapter.
        struct Range {
            // The limits start inverted, so the first row's lowest and highest replace both of
            // them and no separate "is empty" flag is needed.
            float lo = 1e9f, hi = -1e9f;
            std::string Text() const {
                char text[48];
                std::snprintf(text, sizeof text, "%+.0f .. %+.0f", lo, hi);
                return text;
            }
        };
        // The map would list states alphabetically, so order remembers the keys as they first
        // appear in the report and drives the printing.
        std::map<std::pair<int, std::string>, std::map<std::string, Range>> summary;
        std::vector<std::pair<int, std::string>> order;
        for (const EquivalentRow& e : r.equivalents) {
            // Chapters count from 0 and tiers from 1, so a tier 3 car is summed up from chapter 2
            // alone. Rows for other chapters still appear in the detailed table below.
            if (e.chapter != e.tier - 1) continue;
            const auto key = std::make_pair(e.tier, e.state);
            // This test must come before summary[key] below, which inserts the key; after it, the
            // key would already exist and order would stay empty.
            if (!summary.count(key)) order.push_back(key);
            Range& range = summary[key][e.strategy];
            range.lo = std::min(range.lo, e.lowest);
            range.hi = std::max(range.hi, e.highest);
        }
        // The limits in this paragraph are plain text. Nothing here compares the ranges with them,
        // so they must be edited by hand if the rules behind the words change.
        out +=
            "\nWhat each way of driving is worth in the car's own chapter, as opponent power "
            "less the car's own. The words hold while perfect stays above -41 and below "
            "+10, average between -81 and -40, perfect with nitro above -11.\n\n";
        out += "| tier | state | perfect | average | perfect+nitro |\n|---|---|---|---|---|\n";
        for (const auto& key : order) {
            auto& ways = summary[key];
            // The three names must match the strategy strings in the rows exactly. Looking up a
            // name that is absent inserts an untouched Range, which would print its starting
            // limits.
            Line(out, "| %d | %s | %s | %s | %s |", key.first, key.second.c_str(),
                 ways["perfect"].Text().c_str(), ways["average"].Text().c_str(),
                 ways["perfect+nitro"].Text().c_str());
        }
        out +=
            "\nWhat each way of driving is worth, as opponent power less the car's own "
            "(lowest and highest over the chapter's bodies)\n\n";
        out +=
            "| car | state | chapter | p | perfect | average | perfect+nitro |\n"
            "|---|---|---|---|---|---|---|\n";
        // Each printed row uses three neighbouring entries, which must come in the order perfect,
        // average, perfect+nitro and share car, state, chapter and power, as those are read from
        // the first. The strategy field is not checked. Adding 2 to i, where size() - 2 would wrap
        // around on a short list, keeps the test right; an incomplete last group is left out.
        for (std::size_t i = 0; i + 2 < r.equivalents.size(); i += 3) {
            const EquivalentRow& a = r.equivalents[i];
            auto range = [](const EquivalentRow& e) {
                char text[48];
                std::snprintf(text, sizeof text, "%+.0f .. %+.0f", e.lowest, e.highest);
                return std::string(text);
            };
            Line(out, "| %s | %s | %d | %d | %s | %s | %s |", a.car.c_str(), a.state.c_str(),
                 a.chapter, a.power, range(a).c_str(), range(r.equivalents[i + 1]).c_str(),
                 range(r.equivalents[i + 2]).c_str());
        }
    }
    if (!r.bosses.empty()) {
        out += "\nLast bosses, last race, against fully upgraded cars (perfect with nitro)\n\n";
        out +=
            "| chapter | boss | h | car | car time | boss time | "
            "|\n|---|---|---|---|---|---|---|\n";
        for (const BossRow& b : r.bosses) {
            Line(out, "| %d | %s | %.0f | %s | %.2f | %.2f | %s |", b.chapter, b.boss.c_str(),
                 b.horsePower, b.car.c_str(), b.playerTime, b.bossTime, b.pass ? "won" : "LOST");
        }
    }
    // Failures are counted first so that the whole section, heading included, is left out when
    // every word holds, and so the closing line can tell how many were not shown.
    std::size_t failures = 0;
    for (const WordCase& w : r.words) failures += w.pass ? 0 : 1;
    if (failures > 0) {
        out += "\nDifficulty words that do not hold\n\n";
        out +=
            "| word | car | state | p | opponent | chapter | h | strategy | player | opponent |\n";
        out += "|---|---|---|---|---|---|---|---|---|---|\n";
        std::size_t shown = 0;
        for (const WordCase& w : r.words) {
            // The order of the two tests matters: shown rises only for failing cases, because a
            // passing one skips the increment. The twelfth failure is printed and the thirteenth
            // is not.
            if (w.pass || ++shown > kFailuresShown) continue;
            Line(out, "| %s | %s | %s | %d | %s | %d | %.0f | %s | %.2f | %.2f |", w.word.c_str(),
                 w.car.c_str(), w.state.c_str(), w.power, w.opponent.c_str(), w.chapter,
                 w.horsePower, w.strategy.c_str(), w.playerTime, w.opponentTime);
        }
        // With 20 failures the table has 12 rows and this line reports 8 more.
        if (failures > kFailuresShown) {
            Line(out, "\n... and %zu more; --json lists every race.", failures - kFailuresShown);
        }
    }
    return out;
}

// Values are written raw, so a missing time stays a negative number where the text has a dash. A
// list's key is created by its first push_back, so an empty list leaves no key at all and readers
// must allow for that.
std::string FormatJson(const Report& r) {
    using nlohmann::json;
    json doc;
    doc["races"] = r.races;
    doc["seconds"] = r.seconds;
    for (const Check& c : r.checks) {
        // A braced list whose items are all pairs starting with a string becomes a JSON object.
        // The library sorts keys by name, so the order written here does not affect the output.
        doc["checks"].push_back({{"target", c.target},
                                 {"name", c.name},
                                 {"wanted", c.wanted},
                                 {"measured", c.measured},
                                 {"value", c.value},
                                 {"pass", c.pass}});
    }
    for (const CarRow& c : r.cars) {
        // Carries more than the text table, such as the good-play times and the shift costs with
        // nitro. The sign test on bestMoment guards the index; a car without a best moment gets an
        // empty name.
        doc["cars"].push_back(
            {{"id", c.id},
             {"tier", c.tier},
             {"state", c.state},
             {"power", c.power},
             {"nitroLevel", c.nitroLevel},
             {"perfect", c.perfect},
             {"perfectNitro", c.perfectNitro},
             {"good", c.good},
             {"average", c.average},
             {"goodNitro", c.goodNitro},
             {"averageNitro", c.averageNitro},
             {"heldGasLaunch", c.heldGasLaunch},
             {"averageLate", c.averageLate},
             {"perfectByMoment", c.perfectAt},
             {"averageByMoment", c.averageAt},
             {"averageLateByMoment", c.averageLateAt},
             {"lateShiftCost", c.lateCost},
             {"earlyShiftCost", c.earlyCost},
             {"lateShiftCostNitro", c.lateCostNitro},
             {"earlyShiftCostNitro", c.earlyCostNitro},
             {"time100", c.time100},
             {"trapSpeed", c.trapSpeed},
             {"bestNitroMoment", c.bestMoment >= 0 ? NitroMoments()[c.bestMoment].name : ""}});
    }
    // Names are stored in the same order as the ByMoment arrays, so a reader pairs them by index.
    for (const NitroMoment& m : NitroMoments()) doc["nitroMoments"].push_back(m.name);
    doc["nitroMomentToTeach"] = r.bestMoment;
    for (const NitroRow& n : r.nitro) {
        doc["nitroLevels"].push_back({{"car", n.car},
                                      {"level", n.level},
                                      {"power", n.power},
                                      {"notFired", n.notFired},
                                      {"firedByMoment", n.fired}});
    }
    // Gear durations appear in the JSON alone; the text report has no table for them.
    for (const GearRow& g : r.gears) {
        doc["gears"].push_back({{"car", g.car},
                                {"state", g.state},
                                {"gear", g.gear},
                                {"duration", g.duration},
                                {"bandCrossing", g.bandCrossing}});
    }
    // Passing cases are included too, with playerShouldWin giving the expected result, so the full
    // set can be examined beyond the text's short list.
    for (const WordCase& w : r.words) {
        doc["words"].push_back({{"word", w.word},
                                {"car", w.car},
                                {"state", w.state},
                                {"power", w.power},
                                {"opponent", w.opponent},
                                {"chapter", w.chapter},
                                {"horsePower", w.horsePower},
                                {"strategy", w.strategy},
                                {"playerShouldWin", w.playerShouldWin},
                                {"playerTime", w.playerTime},
                                {"opponentTime", w.opponentTime},
                                {"pass", w.pass}});
    }
    // One object per strategy, each naming its own, so nothing here depends on the grouping in
    // threes that the text table needs. The opponents behind both limits are added.
    for (const EquivalentRow& e : r.equivalents) {
        doc["equivalents"].push_back({{"car", e.car},
                                      {"tier", e.tier},
                                      {"state", e.state},
                                      {"chapter", e.chapter},
                                      {"power", e.power},
                                      {"strategy", e.strategy},
                                      {"lowest", e.lowest},
                                      {"lowestOpponent", e.lowestOpponent},
                                      {"highest", e.highest},
                                      {"highestOpponent", e.highestOpponent}});
    }
    // The percentage from the text table is not stored, but both times it is shown beside are.
    for (const SpreadRow& s : r.spread) {
        doc["samePower"].push_back({{"power", s.power},
                                    {"strategy", s.strategy},
                                    {"models", s.models},
                                    {"fastest", s.fastest},
                                    {"fastestTime", s.fastestTime},
                                    {"slowest", s.slowest},
                                    {"slowestTime", s.slowestTime}});
    }
    for (const BossRow& b : r.bosses) {
        doc["bosses"].push_back({{"chapter", b.chapter},
                                 {"boss", b.boss},
                                 {"horsePower", b.horsePower},
                                 {"car", b.car},
                                 {"playerTime", b.playerTime},
                                 {"bossTime", b.bossTime},
                                 {"won", b.pass}});
    }
    // Indents by two spaces. dump throws if a string is not valid UTF-8, and writes a NaN or
    // infinite number as null.
    return doc.dump(2) + "\n";
}

}  // namespace balance
