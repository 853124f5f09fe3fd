#include "balance/balance_suite.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <set>
#include <string>

#include "content/cars/car_models.h"
#include "data/cars_data.h"
#include "data/progress_data.h"

namespace balance {
namespace {

struct CatalogueCar {
    std::string id;
    int tier = 0;
};

std::vector<CatalogueCar> CatalogueCars(const SuiteOptions& options) {
    std::vector<CatalogueCar> cars;
    CarsData catalogue;
    for (const auto& car : catalogue.cars) {
        if (!options.cars.empty() &&
            std::find(options.cars.begin(), options.cars.end(), car->Id()) == options.cars.end()) {
            continue;
        }
        cars.push_back({car->Id(), car->Tier});
    }
    return cars;
}

// One opponent model per body family the chapter races, in career order:
// models of one family drive alike, whatever their paint.
std::vector<std::string> ChapterOpponents(int chapter) {
    ProgressData career;
    std::vector<std::string> names;
    std::set<std::string_view> families;
    auto consider = [&](const std::string& name) {
        const content::CarModel* model = content::FindCarModel(name);
        if (!model || !model->family) return;
        if (families.insert(model->family->name).second) names.push_back(name);
    };
    for (const auto& enemy : career.chapterEnemies[chapter]) consider(enemy.CarName);
    for (const auto& boss : career.chapterBosses[chapter]) consider(boss.CarName);
    return names;
}

int GearCount(const std::string& id) {
    const content::CarModel* model = content::FindCarModel(id);
    return model && model->family ? static_cast<int>(model->family->drivetrain.gears.size()) : 0;
}

std::string Format(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

float TimeOf(const RaceResult& r) { return r.playerFinished ? r.playerTime : -1.0f; }

// The upgrade states the checks look at: as sold; every part that adds
// power and saves no weight; only the parts that save weight; everything.
PlayerCar Upgraded(const std::string& id, const std::string& state) {
    if (state == "power") return PlayerCar::PowerUpgraded(id);
    if (state == "weight") return PlayerCar::WeightUpgraded(id);
    if (state == "full") return PlayerCar::FullyUpgraded(id);
    return PlayerCar::Stock(id);
}

class Suite {
  public:
    Suite(RaceHarness& harness, const SuiteOptions& options)
        : harness_(harness), cars_(CatalogueCars(options)) {}

    Report Run() {
        const auto start = std::chrono::steady_clock::now();
        const long long racesBefore = harness_.Races();
        CarTable();
        Gears();
        Nitro();
        Words();
        Equivalents();
        Spread();
        Bosses();
        Checks();
        report_.races = harness_.Races() - racesBefore;
        report_.seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        return std::move(report_);
    }

  private:
    RaceResult Race(const PlayerCar& car, const Strategy& strategy) {
        return harness_.Run(car, strategy, std::nullopt);
    }

    void CarTable() {
        for (const CatalogueCar& c : cars_) {
            for (const bool full : {false, true}) {
                const PlayerCar car =
                    full ? PlayerCar::FullyUpgraded(c.id) : PlayerCar::Stock(c.id);
                CarRow row;
                row.id = c.id;
                row.tier = c.tier;
                row.state = full ? "full" : "stock";
                row.power = RaceHarness::PowerOf(car);
                row.nitroLevel = car.NitroLevel();
                const RaceResult perfect = Race(car, Strategy::Perfect(false));
                row.perfect = TimeOf(perfect);
                row.good = TimeOf(Race(car, Strategy::Good(false)));
                row.average = TimeOf(Race(car, Strategy::Average(false)));
                row.heldGasLaunch = TimeOf(Race(car, Strategy::HeldGasLaunch()));
                RaceResult fastest = perfect;
                if (row.nitroLevel >= 0) {
                    fastest = Race(car, Strategy::Perfect(true));
                    row.perfectNitro = TimeOf(fastest);
                    row.goodNitro = TimeOf(Race(car, Strategy::Good(true)));
                    row.averageNitro = TimeOf(Race(car, Strategy::Average(true)));
                }
                report_.cars.push_back(row);
                fastestRuns_.push_back({c.id, row.state, fastest, car});
            }
        }
    }

    // Each gear of the quickest way to drive each car, and how long its revs
    // take through the perfect band when the driver lets them.
    void Gears() {
        for (const FastestRun& run : fastestRuns_) {
            const int count = GearCount(run.id);
            const Strategy base = Strategy::Perfect(run.car.NitroLevel() >= 0);
            for (const GearRecord& g : run.result.gears) {
                GearRow row;
                row.car = run.id;
                row.state = run.state;
                row.gear = g.gear;
                row.duration = (g.leftAt >= 0.0f ? g.leftAt : run.result.playerTime) - g.enteredAt;
                // Every gear with a shift out of it, from second up: the shift
                // into the top gear is not graded, but its cue shows all the same.
                if (g.gear >= 2 && g.gear < count) {
                    Strategy probe = base;
                    probe.probeGear = g.gear;
                    row.bandCrossing = Race(run.car, probe).minBandCrossing;
                }
                report_.gears.push_back(row);
            }
        }
    }

    void Nitro() {
        if (!Has("Eclipse")) return;
        const PlayerCar stock = PlayerCar::Stock("Eclipse");
        const float stockTime = TimeOf(Race(stock, Strategy::Perfect(false)));
        for (int level = 0; level <= 4; ++level) {
            const PlayerCar car = stock.WithNitro(level);
            NitroRow row;
            row.level = level;
            row.power = RaceHarness::PowerOf(car);
            row.stockPerfect = stockTime;
            row.notFired = TimeOf(Race(car, Strategy::Perfect(false)));
            row.fired = TimeOf(Race(car, Strategy::Perfect(true)));
            Strategy late = Strategy::Perfect(true);
            late.nitroAfterBoost = true;
            row.firedAfterBoost = TimeOf(Race(car, late));
            report_.nitro.push_back(row);
        }
    }

    void WordRace(const std::string& word, const CatalogueCar& c, const std::string& state,
                  const PlayerCar& car, int chapter, const std::string& opponent, float h,
                  const Strategy& strategy, bool playerShouldWin) {
        Opponent o;
        o.carName = opponent;
        o.chapter = chapter;
        o.horsePower = h;
        const RaceResult r = harness_.Run(car, strategy, o);
        WordCase w;
        w.word = word;
        w.car = c.id;
        w.state = state;
        w.power = r.playerPower;
        w.opponent = opponent;
        w.chapter = chapter;
        w.horsePower = h;
        w.strategy = strategy.name;
        w.playerShouldWin = playerShouldWin;
        w.playerTime = r.playerTime;
        w.opponentTime = r.opponentTime;
        w.pass = r.PlayerWins() == playerShouldWin;
        report_.words.push_back(w);
    }

    // The opponent powers a chapter can put on the line, enemies and bosses.
    static std::pair<float, float> ChapterPowers(int chapter) {
        ProgressData career;
        float lo = 1e9f, hi = -1e9f;
        for (const auto& enemy : career.chapterEnemies[chapter]) {
            lo = std::min(lo, enemy.HorsePower);
            hi = std::max(hi, enemy.HorsePower);
        }
        for (const auto& boss : career.chapterBosses[chapter]) {
            for (float h : boss.HorsePower) {
                lo = std::min(lo, h);
                hi = std::max(hi, h);
            }
        }
        return {lo, hi};
    }

    // Each word at its hardest edge for the claim it makes, among the
    // opponents the chapter really offers: the strongest opponent that still
    // carries the word when the player should win, the weakest when the
    // opponent should. A word the chapter cannot show for this car is not
    // raced.
    void Words() {
        for (const CatalogueCar& c : cars_) {
            // The car's own chapter, and the one below it that it may also race.
            for (int chapter = c.tier - 1; chapter >= std::max(0, c.tier - 2); --chapter) {
                const auto [hmin, hmax] = ChapterPowers(chapter);
                for (const std::string& opponent : ChapterOpponents(chapter)) {
                    for (const char* state : {"stock", "power", "weight", "full"}) {
                        const std::string s = state;
                        const PlayerCar car = Upgraded(c.id, s);
                        const float p = static_cast<float>(RaceHarness::PowerOf(car));
                        // Nitro needs the part; a car without it gets its first level.
                        const PlayerCar withNitro = car.NitroLevel() >= 0 ? car : car.WithNitro(0);
                        const float pn = static_cast<float>(RaceHarness::PowerOf(withNitro));
                        auto race = [&](const char* word, const PlayerCar& player, float h,
                                        const Strategy& strategy, bool playerWins) {
                            WordRace(word, c, s, player, chapter, opponent, h, strategy,
                                     playerWins);
                        };
                        if (p - 81.0f >= hmin) {
                            race("Easy", car, std::min(p - 81.0f, hmax), Strategy::Average(false),
                                 true);
                        }
                        if (std::min(p - 41.0f, hmax) >= std::max(p - 80.0f, hmin)) {
                            race("Medium", car, std::min(p - 41.0f, hmax), Strategy::Perfect(false),
                                 true);
                        }
                        if (std::max(p - 40.0f, hmin) <= std::min(p - 11.0f, hmax)) {
                            race("Hard", car, std::max(p - 40.0f, hmin), Strategy::Average(false),
                                 false);
                        }
                        if (std::min(pn - 11.0f, hmax) >= std::max(pn - 40.0f, hmin)) {
                            race("Hard", withNitro, std::min(pn - 11.0f, hmax),
                                 Strategy::Perfect(true), true);
                        }
                        if (std::max(p + 10.0f, hmin) <= hmax) {
                            race("Crazy", car, std::max(p + 10.0f, hmin), Strategy::Perfect(false),
                                 false);
                        }
                    }
                }
            }
        }
    }

    // An opponent's time over its power, in steps fine enough to read the
    // power that ties with a given time.
    const std::vector<std::pair<float, float>>& BotCurve(const std::string& model, int chapter) {
        auto& curve = botCurves_[model + "/" + std::to_string(chapter)];
        if (!curve.empty()) return curve;
        for (float h = 120.0f; h <= 900.0f; h += 10.0f) {
            Opponent o;
            o.carName = model;
            o.chapter = chapter;
            o.horsePower = h;
            const RaceResult r = harness_.Run(std::nullopt, Strategy::Perfect(false), o);
            if (r.opponentFinished) curve.push_back({h, r.opponentTime});
        }
        return curve;
    }

    static float PowerForTime(const std::vector<std::pair<float, float>>& curve, float time) {
        if (curve.empty()) return 0.0f;
        if (time >= curve.front().second) return curve.front().first;
        for (std::size_t i = 1; i < curve.size(); ++i) {
            const auto& [h0, t0] = curve[i - 1];
            const auto& [h1, t1] = curve[i];
            if (time >= t1) {
                return t0 == t1 ? h0 : h0 + (h1 - h0) * (t0 - time) / (t0 - t1);
            }
        }
        return curve.back().first;
    }

    void Equivalents() {
        for (const CatalogueCar& c : cars_) {
            for (const char* state : {"stock", "power", "weight", "full"}) {
                const std::string s = state;
                const PlayerCar car = Upgraded(c.id, s);
                const PlayerCar withNitro = car.NitroLevel() >= 0 ? car : car.WithNitro(0);
                struct Way {
                    const char* name;
                    const PlayerCar* car;
                    Strategy strategy;
                };
                const Way ways[] = {{"perfect", &car, Strategy::Perfect(false)},
                                    {"average", &car, Strategy::Average(false)},
                                    {"perfect+nitro", &withNitro, Strategy::Perfect(true)}};
                RaceResult results[3];
                for (int i = 0; i < 3; ++i) results[i] = Race(*ways[i].car, ways[i].strategy);
                for (int chapter = c.tier - 1; chapter >= std::max(0, c.tier - 2); --chapter) {
                    for (int i = 0; i < 3; ++i) {
                        const RaceResult& r = results[i];
                        EquivalentRow row;
                        row.car = c.id;
                        row.tier = c.tier;
                        row.state = s;
                        row.chapter = chapter;
                        row.power = r.playerPower;
                        row.strategy = ways[i].name;
                        bool first = true;
                        for (const std::string& opponent : ChapterOpponents(chapter)) {
                            const float d =
                                PowerForTime(BotCurve(opponent, chapter), r.playerTime) -
                                static_cast<float>(r.playerPower);
                            if (first || d < row.lowest)
                                row.lowest = d, row.lowestOpponent = opponent;
                            if (first || d > row.highest)
                                row.highest = d, row.highestOpponent = opponent;
                            first = false;
                        }
                        report_.equivalents.push_back(row);
                    }
                }
            }
        }
    }

    // Every catalogue model that can be brought to the power, at its own
    // base weight.
    void Spread() {
        std::map<std::string, std::pair<int, int>> range;
        for (const CatalogueCar& c : cars_) {
            range[c.id] = {RaceHarness::PowerOf(PlayerCar::Stock(c.id)),
                           RaceHarness::PowerOf(PlayerCar::FullyUpgraded(c.id))};
        }
        for (int power = 300; power <= 750; power += 50) {
            for (const Strategy& strategy :
                 {Strategy::Perfect(false), Strategy::Good(false), Strategy::Average(false)}) {
                SpreadRow row;
                row.power = power;
                row.strategy = strategy.name;
                for (const CatalogueCar& c : cars_) {
                    if (power < range[c.id].first || power > range[c.id].second) continue;
                    PlayerCar car = PlayerCar::Stock(c.id);
                    car.power = power;
                    const float t = TimeOf(Race(car, strategy));
                    if (t < 0.0f) continue;
                    if (row.models == 0 || t < row.fastestTime) {
                        row.fastestTime = t;
                        row.fastest = c.id;
                    }
                    if (row.models == 0 || t > row.slowestTime) {
                        row.slowestTime = t;
                        row.slowest = c.id;
                    }
                    ++row.models;
                }
                if (row.models >= 2) report_.spread.push_back(row);
            }
        }
    }

    void Bosses() {
        ProgressData career;
        for (int chapter = 0; chapter < ProgressData::kChapterCount; ++chapter) {
            const ProgressData::Boss* last = nullptr;
            for (const auto& boss : career.chapterBosses[chapter]) {
                if (boss.Ranking == 1) last = &boss;
            }
            if (!last) continue;
            Opponent o;
            o.carName = last->CarName;
            o.chapter = chapter;
            o.bossRanking = last->Ranking;
            o.wins = last->WinsToDefeat - 1;
            for (const CatalogueCar& c : cars_) {
                if (c.tier != chapter + 1) continue;
                const RaceResult r =
                    harness_.Run(PlayerCar::FullyUpgraded(c.id), Strategy::Perfect(true), o);
                BossRow row;
                row.chapter = chapter;
                row.boss = last->CarName;
                row.horsePower = r.opponentPower;
                row.car = c.id;
                row.playerTime = r.playerTime;
                row.bossTime = r.opponentTime;
                row.pass = r.PlayerWins();
                report_.bosses.push_back(row);
            }
        }
    }

    void Add(int target, std::string name, std::string wanted, std::string measured, bool pass) {
        report_.checks.push_back(
            {target, std::move(name), std::move(wanted), std::move(measured), pass});
    }

    void Checks() {
        // 1: times at the two ends of the game.
        for (const CarRow& row : report_.cars) {
            if (row.id == "Eclipse" && row.state == "stock") {
                Add(1, "stock Eclipse, perfect, no nitro", "12.5 - 14.5 s",
                    Format("%.2f s", row.perfect), row.perfect >= 12.5f && row.perfect <= 14.5f);
            }
        }
        float lo = 1e9f, hi = -1e9f;
        std::string loId, hiId;
        for (const CarRow& row : report_.cars) {
            if (row.tier != 3 || row.state != "full") continue;
            if (row.perfectNitro < lo) lo = row.perfectNitro, loId = row.id;
            if (row.perfectNitro > hi) hi = row.perfectNitro, hiId = row.id;
        }
        if (hi > 0.0f) {
            Add(1, "fully upgraded tier 3, perfect with nitro", "9.5 - 11.5 s",
                Format("%.2f", lo) + " (" + loId + ") to " + Format("%.2f s", hi) + " (" + hiId +
                    ")",
                lo >= 9.5f && hi <= 11.5f);
        }
        // 2: the band and the gears.
        const GearRow* slowestBand = nullptr;
        const GearRow* shortestGear = nullptr;
        for (const GearRow& g : report_.gears) {
            if (g.bandCrossing >= 0.0f &&
                (!slowestBand || g.bandCrossing < slowestBand->bandCrossing)) {
                slowestBand = &g;
            }
            if (!shortestGear || g.duration < shortestGear->duration) shortestGear = &g;
        }
        if (slowestBand) {
            Add(2, "revs across the perfect band, second gear up", ">= 0.30 s",
                Format("min %.2f s", slowestBand->bandCrossing) + " (" + slowestBand->car + " " +
                    slowestBand->state + ", gear " + std::to_string(slowestBand->gear) + ")",
                slowestBand->bandCrossing >= 0.3f - 1e-4f);
        }
        if (shortestGear) {
            Add(2, "every gear's length", ">= 0.80 s",
                Format("min %.2f s", shortestGear->duration) + " (" + shortestGear->car + " " +
                    shortestGear->state + ", gear " + std::to_string(shortestGear->gear) + ")",
                shortestGear->duration >= 0.8f - 1e-4f);
        }
        // 3: skill, launch and nitro.
        const CarRow* leastSkill = nullptr;
        const CarRow* leastLaunch = nullptr;
        for (const CarRow& row : report_.cars) {
            if (!leastSkill ||
                row.average - row.perfect < leastSkill->average - leastSkill->perfect) {
                leastSkill = &row;
            }
            if (!leastLaunch || row.heldGasLaunch - row.perfect <
                                    leastLaunch->heldGasLaunch - leastLaunch->perfect) {
                leastLaunch = &row;
            }
        }
        if (leastSkill) {
            const float gap = leastSkill->average - leastSkill->perfect;
            Add(3, "perfect beats average, same car", ">= 0.40 s",
                Format("min %.2f s", gap) + " (" + leastSkill->id + " " + leastSkill->state + ")",
                gap >= 0.4f - 1e-4f);
            const float launch = leastLaunch->heldGasLaunch - leastLaunch->perfect;
            Add(3, "held-gas launch loses to a perfect one", ">= 0.15 s",
                Format("min %.2f s", launch) + " (" + leastLaunch->id + " " + leastLaunch->state +
                    ")",
                launch >= 0.15f - 1e-4f);
        }
        if (!report_.nitro.empty()) {
            const NitroRow& first = report_.nitro.front();
            const float saving = first.notFired - first.fired;
            Add(3, "stock Eclipse, nitro level 0 saves", "0.30 - 0.80 s", Format("%.2f s", saving),
                saving >= 0.3f - 1e-4f && saving <= 0.8f + 1e-4f);
            bool rising = true;
            std::string savings;
            for (std::size_t i = 0; i < report_.nitro.size(); ++i) {
                const NitroRow& n = report_.nitro[i];
                savings += (i ? ", " : "") + Format("%.2f", n.notFired - n.fired);
                if (i > 0) {
                    const NitroRow& below = report_.nitro[i - 1];
                    rising = rising && n.notFired - n.fired > below.notFired - below.fired;
                }
            }
            Add(3, "each nitro level saves more than the one below", "rising", savings + " s",
                rising);
        }
        // 4: words, as sold and with power parts only; weight-saving parts apart.
        for (const bool weight : {false, true}) {
            std::map<std::string, std::pair<int, int>> tally;  // word -> cases, failures
            std::map<std::string, const WordCase*> worst;
            for (const WordCase& w : report_.words) {
                const bool saves = w.state == "full" || w.state == "weight";
                if (saves != weight) continue;
                const std::string key =
                    w.word + (w.playerShouldWin ? " (player wins)" : " (opponent wins)");
                auto& t = tally[key];
                ++t.first;
                if (!w.pass) ++t.second;
                if (!worst[key] || w.Margin() < worst[key]->Margin()) worst[key] = &w;
            }
            for (const auto& [key, t] : tally) {
                const WordCase& w = *worst[key];
                char detail[256];
                std::snprintf(detail, sizeof detail,
                              "%d of %d fail; closest: %s %s p %d vs %s h %.0f, %s, %.2f vs %.2f s",
                              t.second, t.first, w.car.c_str(), w.state.c_str(), w.power,
                              w.opponent.c_str(), w.horsePower, w.strategy.c_str(), w.playerTime,
                              w.opponentTime);
                Add(4, key + (weight ? ", weight-saving parts fitted" : ""), "all", detail,
                    t.second == 0);
            }
        }
        // 5: same power, different bodies.
        for (const char* strategy : {"perfect", "good", "average"}) {
            const SpreadRow* widest = nullptr;
            for (const SpreadRow& row : report_.spread) {
                if (row.strategy != strategy) continue;
                if (!widest || row.Percent() > widest->Percent()) widest = &row;
            }
            if (!widest) continue;
            Add(5, std::string("same power, other model, ") + strategy, "<= 1.5 %",
                Format("max %.2f %%", widest->Percent()) + " (p " + std::to_string(widest->power) +
                    ": " + widest->fastest + " " + Format("%.2f", widest->fastestTime) + " s, " +
                    widest->slowest + " " + Format("%.2f s", widest->slowestTime) + ")",
                widest->Percent() <= 1.5f + 1e-3f);
        }
        // 6: the last bosses.
        for (int chapter = 0; chapter < ProgressData::kChapterCount; ++chapter) {
            const BossRow* closest = nullptr;
            int failures = 0, cases = 0;
            for (const BossRow& row : report_.bosses) {
                if (row.chapter != chapter) continue;
                ++cases;
                if (!row.pass) ++failures;
                if (!closest ||
                    row.bossTime - row.playerTime < closest->bossTime - closest->playerTime) {
                    closest = &row;
                }
            }
            if (!closest) continue;
            char detail[200];
            std::snprintf(detail, sizeof detail, "%d of %d lose; closest: %s %.2f vs %s %.2f s",
                          failures, cases, closest->car.c_str(), closest->playerTime,
                          closest->boss.c_str(), closest->bossTime);
            Add(6,
                "chapter " + std::to_string(chapter) + " last boss, last race (h " +
                    Format("%.0f", closest->horsePower) + ")",
                "full upgrade, perfect with nitro wins", detail, failures == 0);
        }
    }

    bool Has(const std::string& id) const {
        for (const CatalogueCar& c : cars_) {
            if (c.id == id) return true;
        }
        return false;
    }

    struct FastestRun {
        std::string id;
        std::string state;
        RaceResult result;
        PlayerCar car;
    };

    RaceHarness& harness_;
    std::vector<CatalogueCar> cars_;
    std::vector<FastestRun> fastestRuns_;
    std::map<std::string, std::vector<std::pair<float, float>>> botCurves_;
    Report report_;
};

}  // namespace

Report RunBalanceSuite(RaceHarness& harness, const SuiteOptions& options) {
    return Suite(harness, options).Run();
}

}  // namespace balance
