// A race won with two hands at once, through the script driver: one thumb
// (or the mouse) holds the gas pedal from the line to the finish while the
// other works the gears and the nitro. The car must see the gas held in
// every single frame between.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <sstream>
#include <string>

#include "content/game_content.h"
#include "data/car_template.h"
#include "data/data_manager.h"
#include "data/game_data.h"
#include "data/player_data.h"
#include "engine/automation/script_driver.h"
#include "engine/automation/ui_script_commands.h"
#include "engine/core/engine.h"
#include "engine/core/engine_system.h"
#include "engine/ui/rect_transform.h"
#include "harness/headless_game.h"
#include "launcher/race_commands.h"
#include "race/drivetrain/drag_car_controller.h"
#include "race/flow/game_play_controller.h"
#include "race/sim/scripted_driver.h"

namespace {

using Controller = ZK_GamePlayController;

// Looks at the player's car at the end of every frame, whoever ran it.
class ThrottleWatch final : public engine::EngineSystem {
  public:
    explicit ThrottleWatch(engine::World& world) : world_(world) { world_.AddSystem(this); }
    ~ThrottleWatch() override { world_.RemoveSystem(this); }
    ThrottleWatch(const ThrottleWatch&) = delete;
    ThrottleWatch& operator=(const ThrottleWatch&) = delete;

    void FrameEnd(double) override {
        if (!watching) return;
        const Controller* race = Controller::Instance();
        const ZK_DragCarController* car = race ? race->Player() : nullptr;
        ++frames;
        if (!car || !car->IsGasPressed()) ++framesWithoutGas;
    }

    bool watching = false;
    int frames = 0;
    int framesWithoutGas = 0;

  private:
    engine::World& world_;
};

class TwoThumbsTest : public ::testing::Test {
  public:
    // Screen pixels of a control's centre, as the driver's "X Y".
    std::string At(const char* control) {
        engine::GameObject* o = engine::GameObject::Find(control);
        EXPECT_NE(o, nullptr) << control;
        if (!o) return "0 0";
        const engine::Vector2 c = o->GetComponent<engine::RectTransform>()->ScreenRect().center();
        return std::to_string(c.x) + " " + std::to_string(c.y);
    }

  protected:
    static void SetUpTestSuite() {
        engine::Log::SetEchoLevel(engine::LogLevel::Error);
        content::RegisterGameContent();
        launcher::RegisterRaceCommands();
        engine::RegisterUiCommands();
    }

    void SetUp() override {
        game.emplace("two-thumbs-" +
                     std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        world = &game->world();
        data = game->Boot();
        driver.emplace(*world, out);
        watch.emplace(*world);
    }
    void TearDown() override {
        watch.reset();
        driver.reset();
        game.reset();
    }

    void Run(const std::string& line) { ASSERT_TRUE(driver->RunLine(line)) << out.str(); }

    std::optional<harness::HeadlessGame> game;
    engine::World* world = nullptr;
    std::ostringstream out;
    std::optional<engine::ScriptDriver> driver;
    std::optional<ThrottleWatch> watch;
    DataManager* data = nullptr;
};

struct Hands {
    const char* what;
    std::function<std::string(TwoThumbsTest&)> hold, lift;
    std::vector<std::function<std::string(TwoThumbsTest&)>> shift, nitro;
};

TEST_F(TwoThumbsTest, OneHandHoldsTheGasToTheLineWhileTheOtherShiftsAndFiresTheNitro) {
    const Hands hands[] = {
        {"a thumb on the pedal, a finger on the buttons",
         [](TwoThumbsTest& t) { return "touch down 1 " + t.At("Gas"); },
         [](TwoThumbsTest&) { return std::string("touch up 1"); },
         {[](TwoThumbsTest& t) { return "touch down 2 " + t.At("GearUp"); },
          [](TwoThumbsTest&) { return std::string("touch up 2"); }},
         {[](TwoThumbsTest& t) { return "touch down 2 " + t.At("Nitro"); },
          [](TwoThumbsTest&) { return std::string("touch up 2"); }}},
        {"the mouse on the pedal, keys for the rest",
         [](TwoThumbsTest&) { return std::string("press RaceCanvas/Gas"); },
         [](TwoThumbsTest&) { return std::string("release RaceCanvas/Gas"); },
         {[](TwoThumbsTest&) { return std::string("key down E"); },
          [](TwoThumbsTest&) { return std::string("key up E"); }},
         {[](TwoThumbsTest&) { return std::string("key down N"); },
          [](TwoThumbsTest&) { return std::string("key up N"); }}},
    };
    for (const Hands& h : hands) {
        SCOPED_TRACE(h.what);
        data->raceType = DataManager::RaceType::Enemy;
        data->currentChapter = 0;
        data->currentRanking = 25;
        // A nitro fitted, so the nitro has work to do.
        ZK_CarTemplate* menuCar =
            ZK_PlayerData::Instance().GetCarTemplate(ZK_GameData::MenuCarId());
        ASSERT_NE(menuCar, nullptr);
        menuCar->FindPart(CarPart::PartType::Nitro)->upgradeLevel = 0;
        Run("load-scene ZK_City_Night");
        Run("wait-scene ZK_City_Night");
        Controller* race = nullptr;
        for (int i = 0; i < 120 && !race; ++i) {
            Run("frames 1");
            Controller* r = Controller::Instance();
            if (r && r->State() == Controller::RaceState::Line) race = r;
        }
        ASSERT_NE(race, nullptr);
        ZK_DragCarController* car = race->Player();
        ASSERT_EQ(car->NitroLevel, 0);

        int graded = 0, perfect = 0;
        const engine::EventToken token = car->OnShift.Subscribe([&](const ShiftEvent& shift) {
            if (shift.verdict == ShiftVerdict::None) return;
            ++graded;
            if (shift.verdict == ShiftVerdict::Perfect) ++perfect;
        });

        watch->frames = watch->framesWithoutGas = 0;
        Run(h.hold(*this));
        watch->watching = true;
        int shifts = 0, nitros = 0;
        const int gears = static_cast<int>(car->Gears.size());
        for (int frame = 0; frame < 60 * 60 && car->FinishTime() == 0.0f; ++frame) {
            if (car->IsLaunched() && car->CurrentGear() < gears &&
                car->CurrnetRPM() >= driving::Strategy::kPerfectShift) {
                const int from = car->CurrentGear();
                for (const auto& step : h.shift) Run(step(*this));
                // A tap is taken by the next physics step, which a frame
                // may not have: the hand waits for it, as a player sees
                // the needle drop, before it reads the revs again.
                for (int wait = 0; wait < 3 && car->CurrentGear() == from; ++wait) Run("frames 1");
                ++shifts;
            } else if (car->IsLaunched() && car->CurrentGear() >= 2 && !car->nitroUsed &&
                       nitros == 0) {
                for (const auto& step : h.nitro) Run(step(*this));
                ++nitros;
            } else {
                Run("frames 1");
            }
        }
        watch->watching = false;
        EXPECT_EQ(watch->framesWithoutGas, 0) << "of " << watch->frames << " frames";
        EXPECT_GT(watch->frames, 300) << "the race took a while";
        Run(h.lift(*this));
        // Past the line the drivetrain takes no more controls; the pedal's own
        // record says the finger let go.
        EXPECT_FALSE(car->controls.gas);

        // The stock car with its nitro reaches fourth gear at least.
        EXPECT_GE(shifts, 3);
        EXPECT_EQ(car->CurrentGear(), 1 + shifts) << "every tap shifted";
        // The launch is graded too: late, with the gas held through the
        // countdown; so is every shift but the one into the top gear.
        const int gradedShifts = std::min(shifts, gears - 2);
        EXPECT_EQ(graded, gradedShifts + 1) << "the launch and every graded shift";
        EXPECT_EQ(perfect, gradedShifts);
        EXPECT_EQ(nitros, 1);
        EXPECT_TRUE(car->nitroUsed);
        Run("wait 1");
        EXPECT_EQ(race->State(), Controller::RaceState::Finished);
        EXPECT_TRUE(race->Won());
        car->OnShift.Unsubscribe(token);
    }
}

// A finger reaches its widget in the frame after it lands, as a click does,
// and a frame where nobody touches costs the pointers no memory.
TEST_F(TwoThumbsTest, AFingerReachesThePedalInTheNextPhysicsStep) {
    data->raceType = DataManager::RaceType::Enemy;
    data->currentChapter = 0;
    data->currentRanking = 25;
    Run("load-scene ZK_City_Night");
    Run("wait-scene ZK_City_Night");
    Controller* race = nullptr;
    for (int i = 0; i < 120 && !race; ++i) {
        world->Frame(1.0 / 60.0);
        Controller* r = Controller::Instance();
        if (r && r->State() == Controller::RaceState::Line) race = r;
    }
    ASSERT_NE(race, nullptr);
    ZK_DragCarController* car = race->Player();
    const float idle = car->CurrnetRPM();
    const engine::Vector2 gas = engine::GameObject::Find("Gas")
                                    ->GetComponent<engine::RectTransform>()
                                    ->ScreenRect()
                                    .center();
    engine::Input::QueueTouchDown(3, gas.x, gas.y);
    world->Frame(engine::Time::kFixedDeltaTime);
    EXPECT_TRUE(car->IsGasPressed());
    EXPECT_FLOAT_EQ(car->CurrnetRPM(), idle + 130.0f);
    engine::Input::QueueTouchUp(3, gas.x, gas.y);
    world->Frame(engine::Time::kFixedDeltaTime);
    EXPECT_FALSE(car->IsGasPressed());
}

}  // namespace
