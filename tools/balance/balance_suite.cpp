/*
 * Races the selected catalogue cars in simulation and turns the times into report tables and pass
 * or fail checks of the game's balance. Each stage of Suite appends its rows to one shared report,
 * and Checks runs last because it judges the rows stored before it. CarTable has to run before
 * Gears, which repeats the fastest runs that CarTable saved. Solo races of real catalogue cars
 * also feed running statistics on spin, acceleration and shifts, while races against opponents and
 * at invented powers call the harness directly and stay out of them.
 */
#include "balance/balance_suite.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "content/cars/car_models.h"
#include "data/cars_data.h"
#include "data/progress_data.h"
#include "race/drivetrain/drag_car_controller.h"

namespace balance {

// The order of this list is part of the data: perfectAt, averageAt, averageLateAt, fired and
// firedAt hold one entry per moment in this order, and bestMoment is an index into it. Checks also
// walks it backwards to find the latest moment told by gear, so the gear moments must stay in
// ascending order.
const std::vector<NitroMoment>& NitroMoments() {
    static const std::vector<NitroMoment> moments = {
        {"at the launch", 1, false}, {"entering 2nd", 2, false}, {"entering 3rd", 3, false},
        {"entering 4th", 4, false},  {"boost over", 2, true},
    };
    return moments;
}

// Works on a copy, so the caller's strategy is unchanged. It turns nitro on even when the strategy
// passed in was made without it.
Strategy AtMoment(Strategy strategy, const NitroMoment& moment) {
    strategy.nitro = true;
    strategy.nitroGear = moment.gear;
    strategy.nitroAfterBoost = moment.afterBoost;
    return strategy;
}

namespace {

// Every car races with the same rev limit, so one band serves the catalogue.
constexpr RevBand kBand = ShiftBandsFor(ZK_DragCarController::kRaceMaxRPM).perfectShift;

// Tiers count from 1 and chapters from 0, so a tier 2 car has chapter 1 as its own. The loops
// below rely on this when they start at tier - 1.
struct CatalogueCar {
    std::string id;
    int tier = 0;
};

// An empty list in the options selects the whole catalogue. Otherwise the result follows catalogue
// order, not the order of the options, and an id that the catalogue lacks simply adds nothing.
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
        // insert reports true only the first time a family is seen, so the first model met stands
        // for its family. The set holds views of the family names, not copies, and depends on
        // those names outliving it.
        if (families.insert(model->family->name).second) names.push_back(name);
    };
    // Enemies go first, so when an enemy and a boss share a family, the enemy's model represents
    // it.
    for (const auto& enemy : career.chapterEnemies[chapter]) consider(enemy.CarName);
    for (const auto& boss : career.chapterBosses[chapter]) consider(boss.CarName);
    return names;
}

// An unknown model or one without a family gives 0, which makes the loops over graded shifts run
// zero times instead of failing.
int GearCount(const std::string& id) {
    const content::CarModel* model = content::FindCarModel(id);
    return model && model->family ? static_cast<int>(model->family->drivetrain.gears.size()) : 0;
}

// The format must contain exactly one floating-point conversion. Results longer than 63 characters
// are cut, since the buffer also holds the terminator.
std::string Format(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// The revs over which a family's torque curve holds its peak: one point where
// the curve falls away on both sides, or a flat top up to the key at 5252
// where the horsepower peak lies below it, so that key takes the peak's
// value. Read off the drivetrain's own curve, so the figure follows the rule
// that builds it.
struct PeakRange {
    float low = 0.0f;
    float high = 0.0f;
    std::string Text() const {
        return low == high ? Format("at %.0f", low)
                           : Format("from %.0f", low) + Format(" to %.0f", high);
    }
};

PeakRange TorquePeakOf(const content::CarDrivetrain& d) {
    // This controller never races; it is set up just far enough to build the curve. The maxima can
    // be 1 because the scan below compares the curve with its own peak value and not with a real
    // torque.
    ZK_DragCarController car;
    car.Torgue.RPM = d.torqueRPM;
    car.Torgue.MaxTorque = 1.0f;
    car.Horsepower.RPM = d.horsepowerRPM;
    car.Horsepower.MaxHorsepower = 1.0f;
    car.UpdatePowerCurve();
    PeakRange range{static_cast<float>(d.torqueRPM), static_cast<float>(d.torqueRPM)};
    // Within a thousandth of the peak counts as the peak: the curve is flat
    // at every key, so a point peak still reads as a few rpm either side.
    constexpr float kStep = 10.0f;
    const float peak = car.TorgueCureve.Evaluate(range.low);
    // Both ends start at the torque peak and move outwards in steps of 10 rpm while the next point
    // is still within a thousandth of the peak. The first bound keeps low above zero. The second
    // is tested before the step, so high can pass the race limit by less than one step.
    while (range.low > kStep && car.TorgueCureve.Evaluate(range.low - kStep) >= 0.999f * peak) {
        range.low -= kStep;
    }
    while (range.high < ZK_DragCarController::kRaceMaxRPM &&
           car.TorgueCureve.Evaluate(range.high + kStep) >= 0.999f * peak) {
        range.high += kStep;
    }
    return range;
}

// An unfinished race becomes -1, so callers can tell it from a real time by its sign, as Spread
// does.
float TimeOf(const RaceResult& r) { return r.playerFinished ? r.playerTime : -1.0f; }

// The upgrade states the checks look at: as sold; every part that adds
// power and saves no weight; only the parts that save weight; everything.
PlayerCar Upgraded(const std::string& id, const std::string& state) {
    // Any state text not matched here gives the stock car, "stock" included, so a misspelt state
    // would quietly race as stock.
    if (state == "power") return PlayerCar::PowerUpgraded(id);
    if (state == "weight") return PlayerCar::WeightUpgraded(id);
    if (state == "full") return PlayerCar::FullyUpgraded(id);
    return PlayerCar::Stock(id);
}

// Meant for a single run: Run moves the report out at its end, and the saved runs are not cleared.
// The harness is held by reference and must outlive the suite.
class Suite {
  public:
    Suite(RaceHarness& harness, const SuiteOptions& options)
        : harness_(harness), cars_(CatalogueCars(options)) {}

    Report Run() {
        const auto start = std::chrono::steady_clock::now();
        // The harness keeps a running count that may include earlier races, so the report takes
        // the difference between the two readings.
        const long long racesBefore = harness_.Races();
        CarTable();
        Gears();
        Nitro();
        Launches();
        Words();
        Equivalents();
        Spread();
        Bosses();
        Checks();
        report_.races = harness_.Races() - racesBefore;
        report_.seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // A member is not moved implicitly on return, so without std::move the whole report would
        // be copied.
        return std::move(report_);
    }

  private:
    // Passing no opponent makes the car run alone. Going through here rather than calling the
    // harness is what gets a race into the statistics.
    RaceResult Race(const PlayerCar& car, const Strategy& strategy) {
        RaceResult r = harness_.Run(car, strategy, std::nullopt);
        Note(car, strategy, r);
        return r;
    }

    // Every race the player drives feeds the tyre, speed and shift figures.
    void Note(const PlayerCar& car, const Strategy& strategy, const RaceResult& r) {
        // An aborted race could have few shifts and would distort the minimum of graded shifts, so
        // it is left out altogether.
        if (!r.playerFinished) return;
        // Held-gas launches are kept apart because they are judged by different rules: Checks
        // limits wheel spin after a timed launch but merely reports it after a late one.
        RunStats& stats =
            strategy.launch == Strategy::Launch::HeldGas ? report_.lateLaunch : report_.timedLaunch;
        const std::string name = car.id + " " + StateOf(car) + " " + strategy.name +
                                 (strategy.nitro ? " (nitro " + MomentOf(strategy) + ")" : "");
        if (r.log.longestSpin > stats.longestSpin) {
            stats.longestSpin = r.log.longestSpin;
            stats.spinRace = name;
        }
        // A time of zero or less is no measurement and would win the minimum at once, so it is
        // skipped. The strict comparison leaves the record with the first race when two are equal.
        if (r.log.time100 > 0.0f && r.log.time100 < stats.quickest100) {
            stats.quickest100 = r.log.time100;
            stats.quickest100Race = name;
        }
        // Probe runs let one gear run on to measure its band crossing, so their shift count says
        // nothing about normal play.
        if (strategy.probeGear == 0 && r.log.gradedShifts < stats.fewestGraded) {
            stats.fewestGraded = r.log.gradedShifts;
            stats.fewestGradedRace = name;
        }
    }

    static std::string StateOf(const PlayerCar& car) {
        // A level below zero means the part is not fitted, so level 0 already counts as an
        // upgrade. A car with nitro level 2 and nothing else reads "stock, nitro 2", whereas one
        // different part alone reads "upgraded".
        int upgraded = 0;
        for (int level : car.levels) upgraded += level >= 0 ? 1 : 0;
        if (upgraded == 0) return "stock";
        if (upgraded == PlayerCar::kPartCount) return "full";
        return upgraded == 1 && car.NitroLevel() >= 0
                   ? "stock, nitro " + std::to_string(car.NitroLevel())
                   : "upgraded";
    }

    // The reverse of AtMoment. Both fields have to match, because "entering 2nd" and "boost over"
    // share gear 2 and differ only in the boost flag.
    static std::string MomentOf(const Strategy& strategy) {
        for (const NitroMoment& m : NitroMoments()) {
            if (m.gear == strategy.nitroGear && m.afterBoost == strategy.nitroAfterBoost)
                return m.name;
        }
        return "?";
    }

    // The cost of one shift moved off the perfect point, by graded shift.
    std::vector<float> ShiftCosts(const PlayerCar& car, const Strategy& base, float baseTime,
                                  float rpm) {
        std::vector<float> costs;
        // Each pass spoils exactly one shift and leaves the others as in the base strategy, so the
        // difference to baseTime is the price of that shift alone. With six gears the loop takes
        // gears 1 to 4 and returns four costs, entry 0 being the shift out of first. A positive
        // cost means time lost.
        for (int gear = 1; gear + 1 < GearCount(car.id); ++gear) {
            Strategy s = base;
            s.offShiftGear = gear;
            s.offShiftRPM = rpm;
            costs.push_back(TimeOf(Race(car, s)) - baseTime);
        }
        return costs;
    }

    void CarTable() {
        const auto& moments = NitroMoments();
        for (const CatalogueCar& c : cars_) {
            for (const bool full : {false, true}) {
                const PlayerCar car =
                    full ? PlayerCar::FullyUpgraded(c.id) : PlayerCar::Stock(c.id);
                // The firing moments are measured on stock cars too, so a car without the part
                // borrows its first level here. Power, nitroLevel and the runs without nitro still
                // describe the car as it is.
                const PlayerCar withNitro = car.NitroLevel() >= 0 ? car : car.WithNitro(0);
                CarRow row;
                row.id = c.id;
                row.tier = c.tier;
                row.state = full ? "full" : "stock";
                row.power = RaceHarness::PowerOf(car);
                row.nitroLevel = car.NitroLevel();
                const RaceResult perfect = Race(car, Strategy::Perfect(false));
                row.perfect = TimeOf(perfect);
                row.time100 = perfect.log.time100;
                row.trapSpeed = perfect.log.trapSpeed;
                row.good = TimeOf(Race(car, Strategy::Good(false)));
                row.average = TimeOf(Race(car, Strategy::Average(false)));
                row.averageLate = TimeOf(Race(car, Strategy::AverageLate(false)));
                row.heldGasLaunch = TimeOf(Race(car, Strategy::HeldGasLaunch()));
                RaceResult fastest = perfect;
                float best = 1e9f;
                // One entry is appended per moment whether or not the race finished, which keeps
                // the position in these lists equal to the position in moments.
                for (std::size_t m = 0; m < moments.size(); ++m) {
                    const RaceResult r =
                        Race(withNitro, AtMoment(Strategy::Perfect(true), moments[m]));
                    row.perfectAt.push_back(TimeOf(r));
                    row.averageAt.push_back(
                        TimeOf(Race(withNitro, AtMoment(Strategy::Average(true), moments[m]))));
                    row.averageLateAt.push_back(
                        TimeOf(Race(withNitro, AtMoment(Strategy::AverageLate(true), moments[m]))));
                    if (r.playerFinished && r.playerTime < best) {
                        best = r.playerTime;
                        row.bestMoment = static_cast<int>(m);
                        // Only a car that really has the part may count a nitro run as its
                        // fastest. For the others the borrowed part must not reach the gear
                        // figures, so the perfect run without nitro stays.
                        if (row.nitroLevel >= 0) fastest = r;
                    }
                }
                if (row.nitroLevel >= 0) {
                    row.perfectNitro = TimeOf(Race(car, Strategy::Perfect(true)));
                    row.goodNitro = TimeOf(Race(car, Strategy::Good(true)));
                    row.averageNitro = TimeOf(Race(car, Strategy::Average(true)));
                }
                row.lateCost =
                    ShiftCosts(car, Strategy::Perfect(false), row.perfect, Strategy::kLateShift);
                row.earlyCost =
                    ShiftCosts(car, Strategy::Perfect(false), row.perfect, Strategy::kLowShift);
                // The reference for these costs is the best nitro run, with the same car and
                // firing moment. Measuring against row.perfect would mix the gain of the shot into
                // the price of the shift.
                if (row.bestMoment >= 0) {
                    const Strategy bestNitro =
                        AtMoment(Strategy::Perfect(true), moments[row.bestMoment]);
                    row.lateCostNitro =
                        ShiftCosts(withNitro, bestNitro, best, Strategy::kLateShift);
                    row.earlyCostNitro =
                        ShiftCosts(withNitro, bestNitro, best, Strategy::kLowShift);
                }
                report_.cars.push_back(row);
                // Result, car and strategy must describe the same run, because Gears replays it.
                // The condition therefore mirrors the choice of fastest: a nitro strategy goes
                // with a fitted part and a finished nitro run, and otherwise the plain perfect
                // strategy is stored.
                fastestRuns_.push_back(
                    {c.id, row.state, fastest, car,
                     row.nitroLevel >= 0 && row.bestMoment >= 0
                         ? AtMoment(Strategy::Perfect(true), moments[row.bestMoment])
                         : Strategy::Perfect(false)});
            }
        }
    }

    // Each gear of the quickest way to drive each car, and how long its revs
    // take through the perfect band when the driver lets them.
    void Gears() {
        for (const FastestRun& run : fastestRuns_) {
            const int count = GearCount(run.id);
            for (const GearRecord& g : run.result.gears) {
                GearRow row;
                row.car = run.id;
                row.state = run.state;
                row.gear = g.gear;
                row.shifted = g.leftAt >= 0.0f;
                // A negative leftAt means the gear was held to the line, so the finish time closes
                // it. Entered at 9.0 s and never left in a race of 12.4 s, it lasted 3.4 s.
                row.duration = (g.leftAt >= 0.0f ? g.leftAt : run.result.playerTime) - g.enteredAt;
                // Every gear with a graded shift out of it.
                if (g.gear >= 1 && g.gear + 1 < count) {
                    // The crossing needs a race of its own, since the fastest run shifts out
                    // inside the band and never shows the whole of it. Gears that are not probed
                    // keep the default crossing, and Checks reads only values from zero up.
                    Strategy probe = run.strategy;
                    probe.probeGear = g.gear;
                    row.bandCrossing = Race(run.car, probe).minBandCrossing;
                }
                report_.gears.push_back(row);
            }
        }
    }

    // Every car as sold with the nitro part at each level, fired at each
    // moment: a higher level must always be worth more.
    void Nitro() {
        const auto& moments = NitroMoments();
        for (const CatalogueCar& c : cars_) {
            // Levels must be stored in ascending order and car by car, because Checks compares
            // each row with the one directly before it.
            for (int level = 0; level <= 4; ++level) {
                const PlayerCar car = PlayerCar::Stock(c.id).WithNitro(level);
                NitroRow row;
                row.car = c.id;
                row.level = level;
                row.power = RaceHarness::PowerOf(car);
                // The reference run carries the same part without firing it, so a saving later
                // measures the shot and not the effect of having the part on board.
                row.notFired = TimeOf(Race(car, Strategy::Perfect(false)));
                for (const NitroMoment& m : moments) {
                    const RaceResult r = Race(car, AtMoment(Strategy::Perfect(true), m));
                    row.fired.push_back(TimeOf(r));
                    row.firedAt.push_back(r.nitroFiredAt);
                }
                report_.nitro.push_back(row);
            }
        }
    }

    // Launches from well below the window to well above it: the verdict
    // must call perfect only the launches that are as quick as the car's
    // quickest, and every other must cost a player something he feels.
    void Launches() {
        static constexpr float kHolds[] = {3900.0f, 4200.0f, 4400.0f, 4600.0f, 4800.0f,
                                           5000.0f, 5200.0f, 5400.0f, 5600.0f, 5800.0f};
        for (const CatalogueCar& c : cars_) {
            for (const bool full : {false, true}) {
                const PlayerCar car =
                    full ? PlayerCar::FullyUpgraded(c.id) : PlayerCar::Stock(c.id);
                LaunchRow row;
                row.car = c.id;
                row.state = full ? "full" : "stock";
                for (const float hold : kHolds) {
                    // Shifts stay perfect, so differences in time between these races come from
                    // the launch alone.
                    Strategy s = Strategy::Perfect(false);
                    s.launchHold = hold;
                    const RaceResult r = Race(car, s);
                    if (!r.playerFinished) continue;
                    const RevBand window = ShiftBandsFor(ZK_DragCarController::kRaceMaxRPM).launch;
                    // The verdict is taken from the revs the car actually launched at, not from
                    // the hold that was asked for, since the two may differ.
                    row.launches.push_back(
                        {hold, r.launchRPM, window.Holds(r.launchRPM), r.playerTime});
                }
                const RaceResult held = Race(car, Strategy::HeldGasLaunch());
                if (held.playerFinished) {
                    // A hold of 0 marks the held-gas launch. It is filed as not perfect whatever
                    // its revs, so it always counts among the launches that must lose time.
                    row.launches.push_back({0.0f, held.launchRPM, false, held.playerTime});
                }
                report_.launches.push_back(row);
            }
        }
    }

    // Races one claim and records whether it came true. The pass flag compares the outcome with
    // the claim, so a lost race is a pass when the opponent was meant to win.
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
        // The extremes start inverted. A chapter without opponents would return them that way, and
        // with a lowest power above the highest none of the word conditions can hold. A boss
        // carries several powers, and each of them widens the range.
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
                        // Fitting nitro can change the power figure, and the word depends on the
                        // gap in power, so the nitro case works from its own value instead of p.
                        const float pn = static_cast<float>(RaceHarness::PowerOf(withNitro));
                        auto race = [&](const char* word, const PlayerCar& player, float h,
                                        const Strategy& strategy, bool playerWins) {
                            WordRace(word, c, s, player, chapter, opponent, h, strategy,
                                     playerWins);
                        };
                        // Easy means a gap of 81 or more. For p 400 in a chapter of 250 to 380,
                        // the strongest easy opponent has 319. Were p 500, the edge of 419 would
                        // be cut to the chapter's 380, which is still easy.
                        if (p - 81.0f >= hmin) {
                            race("Easy", car, std::min(p - 81.0f, hmax), Strategy::Average(false),
                                 true);
                        }
                        // Medium covers gaps of 41 to 80. The chapter and the word overlap only if
                        // the upper end is not below the lower: with p 400 and 250 to 380, that is
                        // 359 against 320, so 359 is raced.
                        if (std::min(p - 41.0f, hmax) >= std::max(p - 80.0f, hmin)) {
                            race("Medium", car, std::min(p - 41.0f, hmax), Strategy::Perfect(false),
                                 true);
                        }
                        // Hard is tested from both sides, because it promises that average play
                        // loses and perfect play with nitro wins. For p 400 and a chapter of 250
                        // to 380, the average driver meets the weakest hard opponent, 360.
                        if (std::max(p - 40.0f, hmin) <= std::min(p - 11.0f, hmax)) {
                            race("Hard", car, std::max(p - 40.0f, hmin), Strategy::Average(false),
                                 false);
                        }
                        // The other side of the same word: with pn 400 the strongest hard opponent
                        // would be 389, but the chapter ends at 380, so 380 is raced.
                        if (std::min(pn - 11.0f, hmax) >= std::max(pn - 40.0f, hmin)) {
                            race("Hard", withNitro, std::min(pn - 11.0f, hmax),
                                 Strategy::Perfect(true), true);
                        }
                        // Crazy begins 10 above the player. With p 400 that is 410, and in a
                        // chapter that ends at 380 there is no such opponent, so nothing is raced.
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
        // Curves are cached by model and chapter because one can cost 79 races, from 120 to 900 in
        // steps of 10. The returned reference stays valid while further curves are added, since a
        // std::map does not move its elements. An empty curve counts as not yet computed.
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

    // Expects the curve in ascending power with times that fall as power grows. Times outside the
    // curve are clamped to its first or last power. In between it interpolates: with 300 at 13.0 s
    // and 310 at 12.8 s, a time of 12.9 s gives 300 + 10 * 0.1 / 0.2 = 305.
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

    // Expresses driving skill as power: for each way of driving, it finds the opponent power that
    // would tie and subtracts the player's own.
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
                // The player's time does not depend on the chapter, so three races serve both
                // chapters below. The table refers to the cars by pointer, which works because
                // both cars live until the end of this pass.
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
                            // A player with 400 whose time ties with an opponent of 430 gets +30.
                            // A negative figure means that he already ties with a weaker opponent.
                            const float d =
                                PowerForTime(BotCurve(opponent, chapter), r.playerTime) -
                                static_cast<float>(r.playerPower);
                            // The first opponent sets both ends unconditionally, so the default
                            // values in the row never compete with real figures. The comma joins
                            // the power and the name into one statement, so both are updated or
                            // neither.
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
                    // A model takes part only between its stock and fully upgraded power. One that
                    // goes from 320 to 540 appears at 350, 400, 450 and 500.
                    if (power < range[c.id].first || power > range[c.id].second) continue;
                    PlayerCar car = PlayerCar::Stock(c.id);
                    car.power = power;
                    // Not a car the catalogue sells: kept out of the race statistics.
                    const float t = TimeOf(harness_.Run(car, strategy, std::nullopt));
                    if (t < 0.0f) continue;
                    // While models is still 0 this car is the first to finish, and it becomes both
                    // fastest and slowest. The counter must therefore be raised after both
                    // comparisons.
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
                // One model alone has no spread, so such a row would always look perfect.
                if (row.models >= 2) report_.spread.push_back(row);
            }
        }
    }

    void Bosses() {
        ProgressData career;
        for (int chapter = 0; chapter < ProgressData::kChapterCount; ++chapter) {
            const ProgressData::Boss* last = nullptr;
            for (const auto& boss : career.chapterBosses[chapter]) {
                // Ranking 1 marks the boss that ends the chapter. The position in the list does
                // not matter, and a chapter without that ranking is skipped.
                if (boss.Ranking == 1) last = &boss;
            }
            if (!last) continue;
            Opponent o;
            o.carName = last->CarName;
            o.chapter = chapter;
            o.bossRanking = last->Ranking;
            // Sets up the deciding race: for a boss that takes three wins, the player already has
            // two. The power is not given here but read back from the result.
            o.wins = last->WinsToDefeat - 1;
            for (const CatalogueCar& c : cars_) {
                // Only cars of the chapter's own tier are tried, such as tier 2 cars in chapter 1.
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

    // The measured figure is the first number of its text unless given.
    void Add(int target, std::string name, std::string wanted, std::string measured, bool pass,
             std::optional<double> value = std::nullopt) {
        // From "min 0.31 s (...)" this takes 0.31. A caller whose text has another number earlier
        // must pass the value, as with "entering 2nd, at most 0.03 s behind", which would
        // otherwise be read as 2. Text without a digit or minus sign gives 0.
        if (!value) {
            const std::size_t at = measured.find_first_of("-0123456789");
            if (at != std::string::npos) value = std::strtod(measured.c_str() + at, nullptr);
        }
        report_.checks.push_back({target, std::move(name), std::move(wanted), std::move(measured),
                                  pass, value.value_or(0.0)});
    }

    // Where a stock car's quarter mile belongs, by its class.
    static std::pair<float, float> ClassTimes(const std::string& id, int tier, std::string& name) {
        const content::CarModel* model = content::FindCarModel(id);
        const bool hatch = model && model->family && model->family->name == "HotHatch";
        // The comma operator first stores the class name in the output argument and then yields
        // the pair, so each return sets both. Any tier other than 1 or 2 ends up in the last
        // class.
        if (tier == 1 && hatch) return name = "tier-1 hot hatches", std::make_pair(13.5f, 15.0f);
        if (tier == 1) return name = "tier-1 coupes and muscle cars", std::make_pair(12.5f, 14.0f);
        if (tier == 2) return name = "tier 2", std::make_pair(12.0f, 13.5f);
        return name = "tier 3", std::make_pair(10.0f, 11.5f);
    }

    // The smallest of a set of figures and where it was seen.
    struct Least {
        float value = 1e9f;
        std::string where;
        void See(float v, const std::string& at) {
            if (v < value) value = v, where = at;
        }
        std::string Text(const char* format) const {
            return Format(format, value) + " (" + where + ")";
        }
    };

    // A measurement without any rows usually adds no check, so a run limited to a few cars does
    // not fail for lack of data. Many of the limits are widened by 1e-4 so that a figure lying
    // exactly on a limit is not failed by float rounding.
    void Checks() {
        const auto& moments = NitroMoments();
        // 1: gearboxes.
        {
            int fewest = 99, most = 0;
            float farthest = 0.0f;
            std::string farthestAt;
            for (const content::CarFamily& f : content::CarFamilies()) {
                const auto& g = f.drivetrain.gears;
                fewest = std::min(fewest, static_cast<int>(g.size()));
                most = std::max(most, static_cast<int>(g.size()));
                const PeakRange peak = TorquePeakOf(f.drivetrain);
                for (std::size_t i = 0; i + 1 < g.size(); ++i) {
                    // Road speed is the same before and after a shift, so the revs fall by the
                    // ratio of the two gears: from 6900 with ratios 3.0 and 2.0 they land at 4600.
                    // Against a peak from 3800 to 4200 that is 400 off, while landing inside the
                    // range counts as zero.
                    const float land = kBand.high * g[i + 1] / g[i];
                    const float off = std::max({0.0f, peak.low - land, land - peak.high});
                    if (off > farthest) {
                        farthest = off;
                        farthestAt = std::string(f.name) + ", " + std::to_string(i + 1) + " to " +
                                     std::to_string(i + 2) + ": " + Format("%.0f", land) +
                                     " against a peak " + peak.Text();
                    }
                }
            }
            Add(1, "forward gears, every model", "5 - 6",
                std::to_string(fewest) + " - " + std::to_string(most), fewest >= 5 && most <= 6);
            Add(1, "revs after a shift at the top of the band, off the torque peak", "<= 500 rpm",
                Format("max %.0f rpm", farthest) + " (" + farthestAt + ")", farthest <= 500.0f);
        }
        Least band, firstBand, length;
        for (const GearRow& g : report_.gears) {
            const std::string at = g.car + " " + g.state + ", gear " + std::to_string(g.gear);
            // First gear has a lower limit of its own, so its crossings are collected apart.
            // Negative values belong to gears that were not probed.
            if (g.bandCrossing >= 0.0f) (g.gear == 1 ? firstBand : band).See(g.bandCrossing, at);
            // The gear the line cuts short asks nothing more of the driver.
            if (g.gear >= 2 && g.shifted) length.See(g.duration, at);
        }
        if (!firstBand.where.empty()) {
            Add(1, "revs across the perfect band, first gear, quickest play", ">= 0.25 s",
                firstBand.Text("min %.2f s"), firstBand.value >= 0.25f - 1e-4f);
        }
        if (!band.where.empty()) {
            Add(1, "revs across the perfect band, second gear up, quickest play", ">= 0.35 s",
                band.Text("min %.2f s"), band.value >= 0.35f - 1e-4f);
        }
        if (!length.where.empty()) {
            Add(1, "every gear's length from second up, quickest play (the one at the line apart)",
                ">= 0.80 s", length.Text("min %.2f s"), length.value >= 0.8f - 1e-4f);
        }
        for (const RunStats* stats : {&report_.timedLaunch, &report_.lateLaunch}) {
            if (stats->fewestGradedRace.empty()) continue;
            Add(1,
                std::string("graded shifts in a race, ") +
                    (stats == &report_.timedLaunch ? "launch in the window" : "held-gas launch"),
                ">= 3",
                "min " + std::to_string(stats->fewestGraded) + " (" + stats->fewestGradedRace + ")",
                stats->fewestGraded >= 3);
        }
        // 2: skill always pays.
        Least late, early, lateNitro, earlyNitro, skill, skillLate, nitroSkill;
        std::map<int, int> bestMoments;
        // Indexed by firing moment, so NitroMoments may not grow beyond these eight slots.
        float worstForMoment[8] = {0, 0, 0, 0, 0, 0, 0, 0};
        for (const CarRow& row : report_.cars) {
            const std::string at = row.id + " " + row.state;
            // Both cost lists come from ShiftCosts for the same car and have equal length, so one
            // index serves both.
            for (std::size_t i = 0; i < row.lateCost.size(); ++i) {
                const std::string shift = at + ", shift " + std::to_string(i + 1);
                late.See(row.lateCost[i], shift);
                early.See(row.earlyCost[i], shift);
            }
            for (std::size_t i = 0; i < row.lateCostNitro.size(); ++i) {
                const std::string shift = at + ", shift " + std::to_string(i + 1);
                lateNitro.See(row.lateCostNitro[i], shift);
                earlyNitro.See(row.earlyCostNitro[i], shift);
            }
            skill.See(row.average - row.perfect, at);
            skillLate.See(row.averageLate - row.perfect, at);
            const float best =
                row.bestMoment >= 0 ? row.perfectAt[static_cast<std::size_t>(row.bestMoment)] : 0;
            for (std::size_t m = 0; m < moments.size(); ++m) {
                const std::string when = at + ", " + moments[m].name;
                // Once the boost is over means at once for a driver who never
                // earns it and near the line for one who always does: not one
                // moment for both.
                if (!moments[m].afterBoost) {
                    nitroSkill.See(row.averageAt[m] - row.perfectAt[m], when + ", average");
                    nitroSkill.See(row.averageLateAt[m] - row.perfectAt[m], when + ", late shifts");
                }
                // Keeps, for each moment, the largest loss against a car's own best moment. If the
                // best is 12.00 s and this moment gives 12.03 s, the loss is 0.03 s, and it stands
                // unless another car loses more.
                worstForMoment[m] = std::max(worstForMoment[m], row.perfectAt[m] - best);
            }
            ++bestMoments[row.bestMoment];
        }
        if (!late.where.empty()) {
            Add(2, "one shift made late (7250) loses to a perfect one", ">= 0.03 s",
                late.Text("min %.2f s"), late.value >= 0.03f - 1e-4f);
            Add(2, "one shift made early (6000) loses to a perfect one", ">= 0.03 s",
                early.Text("min %.2f s"), early.value >= 0.03f - 1e-4f);
        }
        if (!lateNitro.where.empty()) {
            Add(2, "the same with nitro fired at the best moment, late", ">= 0.03 s",
                lateNitro.Text("min %.2f s"), lateNitro.value >= 0.03f - 1e-4f);
            Add(2, "the same with nitro fired at the best moment, early", ">= 0.03 s",
                earlyNitro.Text("min %.2f s"), earlyNitro.value >= 0.03f - 1e-4f);
        }
        if (!skill.where.empty()) {
            Add(2, "perfect beats average (held gas, shifts at 6100)", ">= 0.40 s",
                skill.Text("min %.2f s"), skill.value >= 0.4f - 1e-4f);
            Add(2, "perfect beats average with late shifts (held gas, shifts at 7250)", ">= 0.40 s",
                skillLate.Text("min %.2f s"), skillLate.value >= 0.4f - 1e-4f);
            Add(2, "perfect + nitro beats average + nitro, same firing moment by the gear",
                ">= 0.30 s", nitroSkill.Text("min %.2f s"), nitroSkill.value >= 0.3f - 1e-4f);
            // The moment to teach: the one that costs least where it is not
            // the best. Within a physics step of that, one a player tells by
            // the gear alone, the latest, whose shot the boost hides least.
            std::size_t teach = 0;
            // Picks the moment whose worst case is mildest, not the one that is best for the
            // largest number of cars.
            for (std::size_t m = 1; m < moments.size(); ++m) {
                if (worstForMoment[m] < worstForMoment[teach]) teach = m;
            }
            // Skips the boost moment and tests only the last gear moment, as the break ends the
            // loop either way. If the mildest worst loss is 0.01 s, entering 4th is taught instead
            // as long as its own is no more than about 0.03 s. The decrement inside the condition
            // lets the unsigned index reach 0 without wrapping in the body.
            for (std::size_t m = moments.size(); m-- > 0;) {
                if (moments[m].afterBoost) continue;
                if (worstForMoment[m] <= worstForMoment[teach] + 0.02f + 1e-4f) teach = m;
                break;
            }
            report_.bestMoment = moments[teach].name;
            Least taught;
            for (const CarRow& row : report_.cars) {
                const std::string at = row.id + " " + row.state;
                taught.See(row.averageAt[teach] - row.perfectAt[teach], at + ", average");
                taught.See(row.averageLateAt[teach] - row.perfectAt[teach], at + ", late shifts");
            }
            Add(0,
                std::string("the same, nitro fired ") + moments[teach].name +
                    " (the moment to teach)",
                ">= 0.30 s", taught.Text("min %.2f s"), taught.value >= 0.3f - 1e-4f);
            Add(2, "one firing moment is best for every car (within 0.04 s)", "one moment",
                std::string(moments[teach].name) +
                    Format(", at most %.2f s behind", worstForMoment[teach]),
                worstForMoment[teach] <= 0.04f + 1e-4f, worstForMoment[teach]);
        }
        // 3: nitro levels, every car as sold, every moment.
        if (!report_.nitro.empty()) {
            int cases = 0, failures = 0, toTheLine = 0;
            std::string first;
            for (std::size_t i = 1; i < report_.nitro.size(); ++i) {
                const NitroRow& n = report_.nitro[i];
                const NitroRow& below = report_.nitro[i - 1];
                // At a change of car the previous row is the top level of another car, which is no
                // basis for comparison.
                if (n.car != below.car) continue;
                for (std::size_t m = 0; m < moments.size(); ++m) {
                    // A level is a second more of the shot: where the shot of
                    // the level below already burns to the line, there is no
                    // second more to give.
                    const float burnsOut = below.firedAt[m] + static_cast<float>(below.level + 5);
                    if (below.firedAt[m] < 0.0f || burnsOut >= below.fired[m]) {
                        ++toTheLine;
                        continue;
                    }
                    ++cases;
                    // Each level is measured against its own unfired run, so a difference in power
                    // between the levels cancels out. If the lower level saves 0.40 s, this one
                    // has to save 0.42 s.
                    const float saving = n.notFired - n.fired[m];
                    const float saved = below.notFired - below.fired[m];
                    if (saving >= saved + 0.02f - 1e-4f) continue;
                    ++failures;
                    if (first.empty()) {
                        first = n.car + " " + moments[m].name + ": level " +
                                std::to_string(below.level) + Format(" %.2f s", saved) +
                                ", level " + std::to_string(n.level) + Format(" %.2f s", saving);
                    }
                }
            }
            Add(3, "each nitro level saves more than the one below, every car and moment it can",
                ">= 0.02 s a level",
                std::to_string(failures) + " of " + std::to_string(cases) + " do not" +
                    (first.empty() ? "" : "; first: " + first) + " (" + std::to_string(toTheLine) +
                    " more where the shot below reaches the line)",
                failures == 0);
        }
        // 3: the nitro is a decision: where to fire it depends on the car,
        // and no sensible moment wastes most of the shot.
        {
            std::set<int> bests;
            Least share;
            for (const CarRow& row : report_.cars) {
                if (row.bestMoment < 0) continue;
                bests.insert(row.bestMoment);
                float most = 0.0f, least = 1e9f;
                std::string leastAt;
                for (std::size_t m = 0; m < moments.size(); ++m) {
                    // Waiting for the boost to run out gains nothing now that
                    // the two add: no player would choose it.
                    if (moments[m].afterBoost) continue;
                    // A car sold without nitro was raced here with a borrowed first level, so its
                    // saving is taken against the same car without the part.
                    const float saved = row.perfect - row.perfectAt[m];
                    most = std::max(most, saved);
                    if (saved < least) {
                        least = saved;
                        leastAt = moments[m].name;
                    }
                }
                // If the best moment saves 0.50 s and the worst 0.30 s, the share is 0.60. A car
                // that gains nothing at any of these moments is left out, which also avoids
                // dividing by zero.
                if (most > 0.0f) share.See(least / most, row.id + " " + row.state + ", " + leastAt);
            }
            std::string names;
            for (const int m : bests) {
                names += (names.empty() ? "" : ", ") + std::string(moments[m].name);
            }
            Add(3, "the quickest firing moment differs between cars", ">= 2 moments",
                std::to_string(bests.size()) + " (" + names + ")", bests.size() >= 2);
            if (!share.where.empty()) {
                Add(3,
                    "the worst firing moment by the gear saves at least half of what the best "
                    "saves",
                    ">= 0.50", share.Text("min %.2f"), share.value >= 0.5f - 1e-4f);
            }
        }
        // 7: the launch tells the truth.
        if (!report_.launches.empty()) {
            Least inside, outside;
            for (const LaunchRow& row : report_.launches) {
                float fastest = 1e9f, slowestPerfect = 0.0f, quickestOther = 1e9f;
                float slowAt = 0.0f, otherAt = 0.0f;
                for (const LaunchRow::Launch& l : row.launches) {
                    fastest = std::min(fastest, l.time);
                    if (l.perfect && l.time > slowestPerfect) {
                        slowestPerfect = l.time;
                        slowAt = l.launchRPM;
                    }
                    if (!l.perfect && l.time < quickestOther) {
                        quickestOther = l.time;
                        otherAt = l.launchRPM;
                    }
                }
                const std::string at = row.car + " " + row.state;
                // A positive time shows that at least one launch was called perfect. The gap is
                // stored negated so that Least keeps the largest: perfect launches of 12.00 s and
                // 12.02 s, with nothing quicker, give 0.02 s.
                if (slowestPerfect > 0.0f) {
                    inside.See(-(slowestPerfect - fastest),
                               at + Format(", launch at %.0f", slowAt));
                }
                // Needs a launch of each kind. With a best time of 12.00 s and the quickest launch
                // outside the window at 12.15 s, the verdict costs 0.15 s, which meets the limit
                // of 0.10 s.
                if (slowestPerfect > 0.0f && quickestOther < 1e9f) {
                    const float best = std::min(fastest, slowestPerfect);
                    outside.See(quickestOther - best, at + Format(", launch at %.0f", otherAt));
                }
            }
            if (!inside.where.empty()) {
                Add(7, "every launch called perfect is within this of the car's quickest launch",
                    "<= 0.03 s", Format("max %.2f s", -inside.value) + " (" + inside.where + ")",
                    -inside.value <= 0.03f + 1e-4f);
            }
            if (!outside.where.empty()) {
                Add(7, "a launch the verdict does not call perfect loses to the quickest",
                    ">= 0.10 s", outside.Text("min %.2f s"), outside.value >= 0.1f - 1e-4f);
            }
        }
        // 4: tyres.
        if (!report_.timedLaunch.spinRace.empty()) {
            Add(4, "driven wheel past slip 0.5, launch in the window", "<= 0.30 s",
                Format("max %.2f s", report_.timedLaunch.longestSpin) + " (" +
                    report_.timedLaunch.spinRace + ")",
                report_.timedLaunch.longestSpin <= 0.3f + 1e-4f);
        } else {
            Add(4, "driven wheel past slip 0.5, launch in the window", "<= 0.30 s", "none", true);
        }
        // Passed as true whatever the figure: the spin after a late launch is wanted, so it is
        // shown but not judged.
        Add(0, "driven wheel past slip 0.5 after a late launch (the visible penalty)", "short",
            report_.lateLaunch.spinRace.empty()
                ? std::string("none")
                : Format("max %.2f s", report_.lateLaunch.longestSpin) + " (" +
                      report_.lateLaunch.spinRace + ")",
            true);
        // 5: class times, trap speeds, 0-100.
        {
            std::map<std::string, std::pair<Least, Least>> classes;  // fastest, slowest (negated)
            std::map<std::string, std::pair<float, float>> bands;
            std::vector<std::string> order;
            Least product, productHigh, quick100;
            for (const CarRow& row : report_.cars) {
                const std::string at = row.id + " " + row.state;
                if (row.trapSpeed > 0.0f) {
                    product.See(row.perfect * row.trapSpeed, at);
                    productHigh.See(-row.perfect * row.trapSpeed, at);
                }
                // The product of time and trap speed above covers both upgrade states, whereas the
                // class times apply to cars as sold.
                if (row.state != "stock") continue;
                std::string name;
                const auto times = ClassTimes(row.id, row.tier, name);
                // Remembers classes in the order they are met, since the map would sort them by
                // name. The test has to come before the assignment below, which inserts the name.
                if (!bands.count(name)) order.push_back(name);
                bands[name] = times;
                classes[name].first.See(row.perfect, row.id);
                classes[name].second.See(-row.perfect, row.id);
            }
            for (const std::string& name : order) {
                const auto [lo, hi] = bands[name];
                const auto& [fast, slow] = classes[name];
                Add(5, "stock " + name + ", perfect", Format("%.1f", lo) + Format(" - %.1f s", hi),
                    Format("%.2f", fast.value) + " (" + fast.where + ") to " +
                        Format("%.2f s", -slow.value) + " (" + slow.where + ")",
                    fast.value >= lo - 1e-4f && -slow.value <= hi + 1e-4f);
            }
            if (!product.where.empty()) {
                Add(5, "quarter-mile time x trap speed, perfect", "2080 - 2300 km/h s",
                    product.Text("%.0f") + " to " + Format("%.0f", -productHigh.value) + " (" +
                        productHigh.where + ")",
                    product.value >= 2080.0f && -productHigh.value <= 2300.0f);
            }
            for (const RunStats* stats : {&report_.timedLaunch, &report_.lateLaunch})
                if (!stats->quickest100Race.empty())
                    quick100.See(stats->quickest100, stats->quickest100Race);
            if (!quick100.where.empty()) {
                Add(5, "0 - 100 km/h, every race", ">= 2.40 s", quick100.Text("min %.2f s"),
                    quick100.value >= 2.4f - 1e-4f);
            }
        }
        // 6: what held before.
        for (const CarRow& row : report_.cars) {
            if (row.id == "Eclipse" && row.state == "stock") {
                Add(6, "stock Eclipse, perfect, no nitro", "12.5 - 14.5 s",
                    Format("%.2f s", row.perfect), row.perfect >= 12.5f && row.perfect <= 14.5f);
            }
        }
        {
            Least fast, slow;
            for (const CarRow& row : report_.cars) {
                if (row.tier != 3 || row.state != "full") continue;
                fast.See(row.perfectNitro, row.id);
                slow.See(-row.perfectNitro, row.id);
            }
            if (!fast.where.empty()) {
                Add(6, "fully upgraded tier 3, perfect with nitro", "9.0 - 11.5 s",
                    fast.Text("%.2f") + " to " + Format("%.2f s", -slow.value) + " (" + slow.where +
                        ")",
                    fast.value >= 9.0f && -slow.value <= 11.5f);
            }
        }
        // Words, as sold and with power parts only; the weight-saving parts
        // apart, for reference.
        for (const bool weight : {false, true}) {
            std::map<std::string, std::pair<int, int>> tally;  // word -> cases, failures
            std::map<std::string, const WordCase*> worst;
            for (const WordCase& w : report_.words) {
                // The first pass takes "stock" and "power", the second "weight" and "full".
                const bool saves = w.state == "full" || w.state == "weight";
                if (saves != weight) continue;
                // The expected winner is part of the key because Hard makes a claim in both
                // directions and the two must be counted apart.
                const std::string key =
                    w.word + (w.playerShouldWin ? " (player wins)" : " (opponent wins)");
                auto& t = tally[key];
                ++t.first;
                if (!w.pass) ++t.second;
                // The first access creates a null pointer, which the first case replaces. Pointing
                // into the word list works because no words are added while the checks run.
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
                // The pass with weight-saving parts is filed under target 0, the group used for
                // figures given for reference.
                Add(weight ? 0 : 6, key + (weight ? ", weight-saving parts fitted" : ""), "all",
                    detail, t.second == 0);
            }
        }
        // These texts have to equal the names that Spread copied from the strategies. A name
        // without a match finds no row and silently adds no check.
        for (const char* strategy : {"perfect", "good", "average"}) {
            const SpreadRow* widest = nullptr;
            for (const SpreadRow& row : report_.spread) {
                if (row.strategy != strategy) continue;
                if (!widest || row.Percent() > widest->Percent()) widest = &row;
            }
            if (!widest) continue;
            Add(6, std::string("same power, other model, ") + strategy, "<= 1.5 %",
                Format("max %.2f %%", widest->Percent()) + " (p " + std::to_string(widest->power) +
                    ": " + widest->fastest + " " + Format("%.2f", widest->fastestTime) + " s, " +
                    widest->slowest + " " + Format("%.2f s", widest->slowestTime) + ")",
                widest->Percent() <= 1.5f + 1e-3f);
        }
        for (int chapter = 0; chapter < ProgressData::kChapterCount; ++chapter) {
            const BossRow* closest = nullptr;
            int failures = 0, cases = 0;
            for (const BossRow& row : report_.bosses) {
                if (row.chapter != chapter) continue;
                ++cases;
                if (!row.pass) ++failures;
                // The lead is negative when the player loses, so the worst defeat wins over a
                // narrow victory: 10.6 s against a boss at 10.5 s gives -0.1 and replaces a lead
                // of 0.3.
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

    // Keeps the car and the strategy beside the result so that the same run can be repeated with
    // one gear probed.
    struct FastestRun {
        std::string id;
        std::string state;
        RaceResult result;
        PlayerCar car;
        Strategy strategy;
    };

    RaceHarness& harness_;
    std::vector<CatalogueCar> cars_;
    std::vector<FastestRun> fastestRuns_;
    std::map<std::string, std::vector<std::pair<float, float>>> botCurves_;
    Report report_;
};

}  // namespace

// Each call builds a fresh Suite, so no opponent curves or saved runs carry over from an earlier
// call.
Report RunBalanceSuite(RaceHarness& harness, const SuiteOptions& options) {
    return Suite(harness, options).Run();
}

}  // namespace balance
