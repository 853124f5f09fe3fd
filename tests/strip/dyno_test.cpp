// The dyno shows what the race drives with: every plotted point of every
// chart is the drivetrain's own curve value at that engine speed, read off a
// car the race itself set up and launched (the player's car with its part
// levels, an enemy, a boss after two wins), and the painted line goes
// through it. The workshop shows the level the buy button would buy before
// it is bought; the race panel's page shows the player's car and the chosen
// opponent on one scale.

#include "strip/dyno.h"

#include <gtest/gtest.h>

#include <cstring>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "content/game_content.h"
#include "content/ui_builder.h"
#include "data/car_template.h"
#include "data/cars_data.h"
#include "data/data_manager.h"
#include "data/game_config.h"
#include "data/game_data.h"
#include "data/player_data.h"
#include "data/progress_data.h"
#include "engine/automation/script_driver.h"
#include "engine/automation/ui_script_commands.h"
#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/texture2d.h"
#include "harness/headless_game.h"
#include "launcher/race_commands.h"
#include "launcher/service_commands.h"
#include "race/assembly/car_factory.h"
#include "race/drivetrain/drag_car_controller.h"
#include "race/flow/bot.h"
#include "race/sim/run_simulation.h"
#include "strip/dyno_chart.h"
#include "strip/dyno_panels.h"
#include "strip/screens.h"

namespace strip {
namespace {

using driving::RunCar;

// The menu past the tutorial with the first car bought.
constexpr const char* kCarBought = R"(pref set FirstTutorialRun int 0
pref set MenuTutorialFinished int 1
load-scene ZK_Garage
wait-scene ZK_Garage 10
wait 1
click MenuCanvas/Menu/MainPanel/storeButton
wait 0.5
click MenuCanvas/Menu/salonPanel/SalonCard/BuyCarButton
click PurchaseCanvas/Question/Card/ConfirmBuy
wait 0.2
click MenuCanvas/Menu/salonPanel/backButton
wait 0.2)";

// Compares bits, with no tolerance: a value that went through a slightly different calculation
// fails even when it would print the same. Unlike ==, it also tells 0 from -0.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Takes its engine speeds from DynoRevs, so two lists for the same MaxRPM match point by point and
// can be compared by index. The car must have been set up first, because the curves are read as
// they are at this moment.
std::vector<DynoPoint> CurvesOf(const ZK_DragCarController& car) {
    std::vector<DynoPoint> points;
    for (float rpm : DynoRevs(car.MaxRPM))
        points.push_back({rpm, car.TorgueCureve.Evaluate(rpm), car.PowerCurve.Evaluate(rpm)});
    return points;
}

// Reads the car's curves at its first launched physics step.
class LaunchProbe : public engine::Component {
  public:
    // Belongs to the caller and has to outlive the probe's steps. It is set only after the
    // component has been added, so the probe does nothing while it is null.
    std::vector<DynoPoint>* out = nullptr;

    // Expects the controller on the same object as the probe; without one, nothing is ever read.
    void Awake() override { car_ = GetComponent<ZK_DragCarController>(); }
    void FixedUpdate() override {
        // Waits for the launch so that whatever the race does to the car during setup is already
        // in the curves. The flag then keeps later steps from overwriting that first reading.
        if (taken_ || !out || !car_ || !car_->IsLaunched()) return;
        taken_ = true;
        *out = CurvesOf(*car_);
    }
    const char* TypeName() const override { return "LaunchProbe"; }

  private:
    ZK_DragCarController* car_ = nullptr;
    bool taken_ = false;
};

// The player's car of `car` as a race sets it up and launches it.
std::vector<DynoPoint> RaceCurves(const RunCar& car) {
    // Filled by the probe while Record runs, which is why it is captured by reference. If the car
    // never launches the list stays empty, and ExpectSameCurves fails on its first line.
    std::vector<DynoPoint> points;
    driving::RunSimulation sim;
    driving::RecordedRun run;
    sim.Record(car, driving::Strategy::Perfect(false), run, [&points](ZK_DragCarController& c) {
        c.gameObject()->AddComponent<LaunchProbe>()->out = &points;
    });
    return points;
}

// The chosen race's opponent as the opponent's manager loads it, the
// factory sets it up and the race launches it; its peak too.
std::vector<DynoPoint> OpponentRaceCurves(const std::string& model, float* multiplier) {
    // A world apart from the game under test, so this opponent never joins the player's scene. The
    // scope makes it the current world, so that the prefab is created in it, and all of it goes
    // away on return; the curves are copied out before that.
    engine::World world(engine::World::kBackground);
    std::vector<DynoPoint> points;
    engine::World::Scope scope(world);
    engine::PhysicsWorld physics(world);
    auto prefab = engine::Resources::Load<engine::Prefab>(
        std::string(ZK_GameConfig::RESOURCES_CARS_PATH) + model);
    // Without a prefab the list is empty and the multiplier is left untouched, so callers give it
    // a starting value.
    if (!prefab) return points;
    engine::GameObject* object =
        engine::Instantiate(*prefab, engine::Vector3{}, engine::Quaternion::Identity());
    auto* car = object->GetComponent<ZK_DragCarController>();
    // Setup comes before the launch, in the order of a race, and the multiplier and the curves are
    // read only after both.
    ZK_CarFactory::SetupOpponentCar(*object, *car);
    object->GetComponent<ZK_Bot>()->Launch();
    *multiplier = car->Multiplayer;
    return CurvesOf(*car);
}

// Writes the run's part levels into the entry of the caller's catalogue, so the dyno and the
// simulated race start from the same car. The pointer returned leads into that catalogue and is
// valid only as long as it lives; an unknown id gives null.
ZK_CarTemplate* CatalogueCar(CarsData& catalogue, const RunCar& car) {
    ZK_CarTemplate* entry = catalogue.FindById(car.id);
    if (!entry) return nullptr;
    for (CarPart& part : entry->parts)
        part.upgradeLevel = car.levels[static_cast<std::size_t>(part.partType)];
    return entry;
}

void ExpectSameCurves(const std::vector<DynoPoint>& race, const DynoCurves& shown) {
    // An empty list means the race never delivered a reading. Without this check, two empty lists
    // would pass as equal.
    ASSERT_FALSE(race.empty());
    // The loop indexes both lists by the race's length, so their sizes must agree first. A fatal
    // failure leaves only this helper, and the calling test goes on.
    ASSERT_EQ(race.size(), shown.points.size());
    for (std::size_t i = 0; i < race.size(); ++i) {
        const DynoPoint& r = race[i];
        const DynoPoint& s = shown.points[i];
        EXPECT_TRUE(SameBits(r.rpm, s.rpm) && SameBits(r.torque, s.torque) &&
                    SameBits(r.power, s.power))
            << "at " << r.rpm << " rpm the race has torque " << r.torque << ", power " << r.power
            << "; the chart " << s.torque << ", " << s.power;
    }
}

// The painted power line goes through every plotted point in its colour.
void ExpectPaintedThroughEveryPoint(const DynoChart& chart) {
    ASSERT_TRUE(chart.plot && chart.plot->texture);
    const engine::Texture2D& picture = *chart.plot->texture;
    const DynoScale& s = chart.Scale();
    // Only a chart with a single line can be checked this way, as a second line might be painted
    // over the first.
    ASSERT_EQ(chart.Lines().size(), 1u);
    const DynoLine& line = chart.Lines().front();
    for (const DynoPoint& p : line.curves.points) {
        // Scale coordinates become pixel indices. The clamp keeps a point on the far edge inside
        // the picture: in one 580 pixels wide, an X of 580 would read column 579.
        const int x = std::min(static_cast<int>(s.X(p.rpm)), picture.width() - 1);
        const int y = std::min(static_cast<int>(s.Y(p.power)), picture.height() - 1);
        const engine::Color c = picture.GetPixel(x, y);
        // Allows for colours stored in whole steps: 0.02 is about five steps of 255.
        EXPECT_NEAR(c.r, line.colour.r, 0.02f) << "power line missed " << p.rpm << " rpm";
        EXPECT_NEAR(c.g, line.colour.g, 0.02f) << "power line missed " << p.rpm << " rpm";
        EXPECT_NEAR(c.b, line.colour.b, 0.02f) << "power line missed " << p.rpm << " rpm";
    }
}

// Registers the content and the script commands once for the whole suite, then boots a game named
// after the current test. Tests either build charts directly or drive the menus by script through
// Run.
class DynoTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        engine::Log::SetEchoLevel(engine::LogLevel::Error);
        content::RegisterGameContent();
        engine::RegisterUiCommands();
        launcher::RegisterRaceCommands();
        launcher::RegisterServiceCommands();
        Install();
    }
    void SetUp() override {
        game.emplace("dyno-" +
                     std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        data = game->Boot();
    }
    void TearDown() override {
        // The driver was built on the game's world, so it has to go before the game does.
        driver.reset();
        game.reset();
    }

    // A chart of its own in the test's world, showing `curves`.
    DynoChart* Chart(const DynoCurves& curves) {
        // Each call makes a new canvas and chart, so a test that loops over cars never reads a
        // picture left by the car before.
        engine::GameObject* canvas = content::CreateCanvas("TestCanvas");
        DynoChart* chart = BuildDynoChart(canvas->transform(), "chart", "dyno.title", {0.5f, 0.5f},
                                          {580, 480}, {});
        chart->Show({DynoLine{curves, engine::Color{1.0f, 0.54f, 0.12f, 1.0f}, "test"}});
        return chart;
    }

    // Runs every line even after one has failed, and returns true only if all succeeded. The
    // driver is made on first use and kept for the rest of the test, so later calls carry on from
    // the same menu state.
    bool Run(const std::string& lines) {
        if (!driver) driver.emplace(game->world(), out);
        std::istringstream in(lines);
        bool ok = true;
        for (std::string line; std::getline(in, line);) ok &= driver->RunLine(line);
        return ok;
    }

    std::optional<harness::HeadlessGame> game;
    DataManager* data = nullptr;
    // Collects the output of all commands, which the assertions print on failure. Declared before
    // the driver that writes to it, so it is destroyed after it.
    std::ostringstream out;
    std::optional<engine::ScriptDriver> driver;
};

// Covers a car without upgrades, the same car with some, one with level 4 in every part and a
// mixed one. Levels count from 0, and -1 stands for a part with none bought.
TEST_F(DynoTest, ThePlayersCarIsChartedAsTheRaceDrivesIt) {
    // Levels by part type: wheels, nitro, engine, turbo, gearbox, exhaust, body.
    const RunCar cars[] = {
        {"Eclipse", {-1, -1, -1, -1, -1, -1, -1}},
        {"Eclipse", {-1, -1, 2, 1, 3, 0, -1}},
        {"Corvette", {4, 4, 4, 4, 4, 4, 4}},
        {"Supra", {3, 0, 2, 4, 1, -1, 2}},
    };
    // One bench serves all the cars in turn, so levels left over from the one before would show up
    // as different curves.
    DynoBench bench;
    for (const RunCar& car : cars) {
        SCOPED_TRACE(car.id + " engine level " + std::to_string(car.levels[2]));
        CarsData catalogue;
        ZK_CarTemplate* entry = CatalogueCar(catalogue, car);
        ASSERT_NE(entry, nullptr);
        const std::optional<DynoCurves> shown = bench.PlayerCar(*entry);
        ASSERT_TRUE(shown.has_value());
        EXPECT_EQ(shown->car, car.id);
        // The race is compared first with what the bench worked out and then with what the chart
        // holds after Show, so a failure tells which of the two steps changed the values.
        ExpectSameCurves(RaceCurves(car), *shown);
        DynoChart* chart = Chart(*shown);
        ExpectSameCurves(RaceCurves(car), chart->Lines().front().curves);
        ExpectPaintedThroughEveryPoint(*chart);
    }
}

TEST_F(DynoTest, TheChosenOpponentIsChartedAsTheRaceDrivesIt) {
    struct Case {
        const char* name;
        DataManager::RaceType type;
        int chapter;
        // Unique only within a chapter's enemies or bosses, so it is always looked up together
        // with the chapter.
        int ranking;  // the enemy's, or the boss's
        int bossWins;
    };
    const Case cases[] = {
        {"the first enemy", DataManager::RaceType::Enemy, 0, 25, 0},
        {"an enemy of the last chapter", DataManager::RaceType::Enemy, 2, 3, 0},
        {"a boss after two wins", DataManager::RaceType::Boss, 1, 1, 2},
    };
    DynoBench bench;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The opponent is not passed to the bench: race type, chapter and ranking in the game's
        // data are the choice, and they must be set before OpponentCarName and Opponent are
        // called.
        data->raceType = c.type;
        data->currentChapter = c.chapter;
        float peak = 0.0f;
        if (c.type == DataManager::RaceType::Boss) {
            data->currentBoss = c.ranking;
            ProgressData::Boss* boss = data->ProgressData->FindBossByRanking(c.chapter, c.ranking);
            ASSERT_NE(boss, nullptr);
            boss->Wins = c.bossWins;
            // Wins index the boss's list of figures: with two wins the third entry counts. at()
            // throws if the list is shorter, which fails the test instead of reading past the end.
            peak = boss->HorsePower.at(static_cast<std::size_t>(c.bossWins));
        } else {
            data->currentRanking = c.ranking;
            ProgressData::Enemy* enemy =
                data->ProgressData->FindEnemyByRanking(c.chapter, c.ranking);
            ASSERT_NE(enemy, nullptr);
            peak = enemy->HorsePower;
        }
        const std::optional<std::string> model = OpponentCarName();
        ASSERT_TRUE(model.has_value());
        const std::optional<DynoCurves> shown = bench.Opponent();
        ASSERT_TRUE(shown.has_value());
        float multiplier = 0.0f;
        ExpectSameCurves(OpponentRaceCurves(*model, &multiplier), *shown);
        // The race's own figure for this opponent: the wins pick the boss's entry.
        EXPECT_FLOAT_EQ(shown->PeakTorque(), peak * multiplier);
        ExpectPaintedThroughEveryPoint(*Chart(*shown));
    }
    // In the tutorial the bench offers no opponent, even though a chapter and a ranking are still
    // set from the last case.
    data->raceType = DataManager::RaceType::Tutorial;
    EXPECT_FALSE(bench.Opponent().has_value());
}

TEST_F(DynoTest, TheWorkshopShowsTheLevelOnOfferBeforeItIsBought) {
    const std::string M = "MenuCanvas/Menu";
    ASSERT_TRUE(Run(kCarBought)) << out.str();
    ASSERT_TRUE(Run("click " + M + "/MainPanel/workshopButton\nwait 0.3")) << out.str();
    // The player's own entry and not a copy: the purchase below changes it, and the last step sets
    // its engine level directly.
    ZK_CarTemplate* car = ZK_PlayerData::Instance().GetCarTemplate(ZK_GameData::MenuCarId());
    ASSERT_NE(car, nullptr);
    // A copy of the levels as they stand before anything is bought. All later expectations are
    // built from it and not from the live entry.
    RunCar now{car->Id()};
    for (const CarPart& part : car->parts)
        now.levels[static_cast<std::size_t>(part.partType)] = part.upgradeLevel;
    // Takes the car by value, so the base levels stay as they were and each expectation differs
    // from them in a single part.
    auto with = [](RunCar c, CarPart::PartType type, int level) {
        c.levels[static_cast<std::size_t>(type)] = level;
        return c;
    };
    // Fetches the lines afresh each time, as every click may redraw the chart. Without a panel or
    // a chart it returns an empty list, so the size check fails before anything is indexed.
    auto shown = [] {
        WorkshopDyno* dyno = engine::FindObjectOfType<WorkshopDyno>();
        return dyno && dyno->chart ? dyno->chart->Lines() : std::vector<DynoLine>{};
    };

    // The workshop opens on the engine: now, and with its first level.
    std::vector<DynoLine> lines = shown();
    ASSERT_EQ(lines.size(), 2u);
    ExpectSameCurves(RaceCurves(now), lines[0].curves);
    const RunCar engineUp = with(now, CarPart::PartType::Engine, 0);
    ExpectSameCurves(RaceCurves(engineUp), lines[1].curves);
    // Guards against a chart that draws the same car twice: the first engine level has to raise
    // the peak.
    EXPECT_GT(lines[1].curves.PeakPower(), lines[0].curves.PeakPower());

    // A part that only saves weight leaves the curves as they are, and says so.
    ASSERT_TRUE(Run("click " + M + "/workshopPanel/partsPanel/Wheels\nwait 0.1")) << out.str();
    lines = shown();
    ASSERT_EQ(lines.size(), 2u);
    // The second line is still drawn, and its caption has to tell the player that the two lie on
    // top of each other.
    EXPECT_TRUE(lines[1].curves.SameAs(lines[0].curves));
    EXPECT_NE(lines[1].caption.find("same curves"), std::string::npos) << lines[1].caption;

    // Bought, the level is now and the next one is on offer.
    ASSERT_TRUE(Run("click " + M + "/workshopPanel/partsPanel/Engine\nwait 0.1")) << out.str();
    ASSERT_TRUE(Run("click " + M + "/workshopPanel/WorkshopCard/buyButton\n" +
                    "click PurchaseCanvas/Question/Card/ConfirmBuy\nwait 0.2"))
        << out.str();
    lines = shown();
    ASSERT_EQ(lines.size(), 2u);
    ExpectSameCurves(RaceCurves(engineUp), lines[0].curves);
    ExpectSameCurves(RaceCurves(with(now, CarPart::PartType::Engine, 1)), lines[1].curves);

    // At the top level nothing is on offer: the chart shows the car alone.
    car->FindPart(CarPart::PartType::Engine)->upgradeLevel = CarPart::kMaxLevel;
    // The level was set behind the menu's back, with no click to announce it, so the panel needs
    // some frames to notice the change.
    ASSERT_TRUE(Run("frames 2")) << out.str();
    lines = shown();
    ASSERT_EQ(lines.size(), 1u);
    ExpectSameCurves(RaceCurves(with(now, CarPart::PartType::Engine, CarPart::kMaxLevel)),
                     lines[0].curves);
}

TEST_F(DynoTest, TheRacePanelShowsBothCarsOnOneScale) {
    const std::string M = "MenuCanvas/Menu";
    ASSERT_TRUE(Run(kCarBought)) << out.str();
    // Goes the player's way: race panel, career ranking, dyno button. Choosing the ranking comes
    // before the page is opened, since the page needs an opponent to show.
    ASSERT_TRUE(Run("click " + M + "/MainPanel/raceButton\nwait 1")) << out.str();
    ASSERT_TRUE(Run("click " + M + "/racePanel/Chapter0/Career/RankingButton\nwait 0.5"))
        << out.str();
    ASSERT_TRUE(Run("click " + M + "/racePanel/Chapter0/bottomPanel/DynoButton\nwait 0.2"))
        << out.str();
    RaceDynoPage* page = engine::FindObjectOfType<RaceDynoPage>();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->page && page->page->activeInHierarchy());
    ASSERT_TRUE(page->player && page->opponent);
    ASSERT_EQ(page->player->Lines().size(), 1u);
    ASSERT_EQ(page->opponent->Lines().size(), 1u);

    ZK_CarTemplate* car = ZK_PlayerData::Instance().GetCarTemplate(ZK_GameData::MenuCarId());
    ASSERT_NE(car, nullptr);
    // Built from the levels the player really owns, so the simulated race drives the same car as
    // the one on the page.
    RunCar mine{car->Id()};
    for (const CarPart& part : car->parts)
        mine.levels[static_cast<std::size_t>(part.partType)] = part.upgradeLevel;
    ExpectSameCurves(RaceCurves(mine), page->player->Lines().front().curves);
    // Names the opponent chosen by the clicks above, so the expected curves follow the menu's
    // choice and not a fixed car.
    const std::optional<std::string> model = OpponentCarName();
    ASSERT_TRUE(model.has_value());
    float multiplier = 0.0f;
    ExpectSameCurves(OpponentRaceCurves(*model, &multiplier),
                     page->opponent->Lines().front().curves);
    // Both limits must be equal, or the same height or width would mean different values on the
    // two charts and the weaker car could look like the stronger one.
    EXPECT_EQ(page->player->Scale().maxValue, page->opponent->Scale().maxValue);
    EXPECT_EQ(page->player->Scale().maxRPM, page->opponent->Scale().maxRPM);

    // The driver closes and opens the page and reads the points the
    // charts plotted, every one of them.
    ASSERT_TRUE(Run("dyno close")) << out.str();
    EXPECT_FALSE(page->page->activeInHierarchy());
    // Drops the output of the earlier commands, so that what is parsed below is the reply to the
    // open command alone.
    out.str("");
    ASSERT_TRUE(Run("dyno open")) << out.str();
    EXPECT_TRUE(page->page->activeInHierarchy());
    const nlohmann::json reply = nlohmann::json::parse(out.str());
    bool sawPlayer = false, sawOpponent = false;
    for (const nlohmann::json& shown : reply.at("charts")) {
        const DynoChart* chart = nullptr;
        // Charts are matched by the path of their object, not by their position in the reply.
        // Others that the reply may list are passed over.
        if (shown.at("path") == engine::PathOf(*page->player->gameObject())) {
            chart = page->player.Get();
            sawPlayer = true;
        } else if (shown.at("path") == engine::PathOf(*page->opponent->gameObject())) {
            chart = page->opponent.Get();
            sawOpponent = true;
        } else {
            continue;
        }
        const DynoCurves& curves = chart->Lines().front().curves;
        const nlohmann::json& points = shown.at("lines").at(0).at("points");
        // Must hold before the loop, which reads both lists by the same index.
        ASSERT_EQ(points.size(), curves.points.size());
        for (std::size_t i = 0; i < points.size(); ++i) {
            // Compared exactly, so the reply has to carry the plotted values without rounding them
            // on their way through text.
            EXPECT_EQ(points[i].at("rpm").get<float>(), curves.points[i].rpm);
            EXPECT_EQ(points[i].at("torque").get<float>(), curves.points[i].torque);
            EXPECT_EQ(points[i].at("power").get<float>(), curves.points[i].power);
        }
    }
    // Without this, a reply that listed neither chart would pass, because the loop would have
    // compared nothing.
    EXPECT_TRUE(sawPlayer && sawOpponent) << reply.dump();
}

}  // namespace
}  // namespace strip
