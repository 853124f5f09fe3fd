// The dashboard: what each reading shows, the needle's swing, the lights'
// thresholds on the line and in the race, and the revs it announces.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "presentation/dashboard_controller.h"
#include "race/assembly/car_rig.h"
#include "race/drivetrain/drag_car_controller.h"
#include "support/temp_data_folder.h"
#include "uikit/figures.h"

namespace {

constexpr float kMax = 7300.0f;

class DashboardTest : public ::testing::Test {
  protected:
    DashboardTest() {
        engine::GameObject* root = engine::GameObject::Create("Dashboard");
        dash = root->AddComponent<DashboardController>();
        dash->GearValue = Label("GearValue");
        dash->SpeedValue = Label("SpeedValue");
        dash->RMPValue = Label("RMPValue");
        dash->RPMArrow = engine::GameObject::Create("RPMArrow")->AddComponent<engine::Image>();
        dash->nitroFill = engine::GameObject::Create("nitroFill")->AddComponent<engine::Image>();
        for (int i = 0; i < 4; ++i) {
            dash->signalLigts.push_back(engine::GameObject::Create("Light" + std::to_string(i)));
        }
        dash->warningLight = engine::GameObject::Create("warningLight");
        dash->gasPedal = engine::GameObject::Create("gasPedal");
    }
    ~DashboardTest() override { DashboardController::OnRpmUpdate.Clear(); }

    static engine::Text* Label(const std::string& name) {
        return engine::GameObject::Create(name)->AddComponent<engine::Text>();
    }
    // "0110" for lights 0..3, then "!" when the warning light is on.
    std::string Lit() const {
        std::string s;
        for (engine::GameObject* light : dash->signalLigts) s += light->activeSelf() ? '1' : '0';
        if (dash->warningLight->activeSelf()) s += '!';
        return s;
    }

    engine::LogCapture log;
    engine::World world;
    support::TempDataFolder folder;  // the speed unit is a preference
    DashboardController* dash = nullptr;
};

TEST_F(DashboardTest, LightsFollowTheThresholdsOfTheLineAndTheRace) {
    struct Case {
        float rpm;
        bool launched;
        const char* lit;
    } cases[] = {
        // In the race: the perfect band starts where light 1 comes on and
        // ends where light 2 does; each comparison is strict.
        {kMax - 2500, true, "0000"},
        {kMax - 2499, true, "1000"},
        {kMax - 1000, true, "1000"},
        {kMax - 999, true, "1100"},
        {kMax - 500, true, "1100"},
        {kMax - 499, true, "1110"},
        {kMax - 1, true, "1110"},
        {kMax, true, "1110!"},
        {kMax + 400, true, "1110!"},
        // On the line the same lights come on far lower.
        {kMax - 3300, false, "0000"},
        {kMax - 3299, false, "1000"},
        {kMax - 2799, false, "1100"},
        {kMax - 1799, false, "1110"},
        {kMax - 1301, false, "1110"},
        {kMax - 1300, false, "1110!"},
        // A fraction below a threshold is cut off before the comparison.
        {kMax - 499.5f, true, "1100"},
    };
    for (const Case& c : cases) {
        dash->Show({0.0f, 1, c.rpm, kMax, c.launched});
        EXPECT_EQ(Lit(), c.lit) << c.rpm << (c.launched ? " launched" : " on the line");
    }
    // Recomputed every step: lights go out as soon as the revs fall.
    dash->Show({0.0f, 1, kMax, kMax, true});
    dash->Show({0.0f, 2, 3000.0f, kMax, true});
    EXPECT_EQ(Lit(), "0000");
}

TEST_F(DashboardTest, ReadoutsShowWholeNumbersAndNeutralAndTheSpeedInTheChosenUnit) {
    struct Case {
        float metresPerSecond;
        int gear;
        float rpm;
        const char* kmh;
        const char* mph;
        const char* gearText;
        const char* rpmText;
    } cases[] = {
        {0.0f, 0, 1000.0f, "0", "0", "N", "1000"},
        {12.99f, 1, 6499.9f, "46", "29", "1", "6499"},
        // The trap speed of a quarter mile: the slip's 154.7 km/h / 96.1 mph.
        {42.97f, 4, 6700.0f, "154", "96", "4", "6700"},
        {0.1f, 0, 999.99f, "0", "0", "N", "999"},
    };
    dash->SpeedUnit = Label("SpeedUnit");
    for (const figures::SpeedUnit unit : {figures::SpeedUnit::Kmh, figures::SpeedUnit::Mph}) {
        const bool mph = unit == figures::SpeedUnit::Mph;
        figures::SetSpeedUnit(unit);
        dash->AttachCar(nullptr);  // the unit is taken when a car is attached
        EXPECT_EQ(dash->SpeedUnit->text, mph ? "mph" : "km/h");
        for (const Case& c : cases) {
            dash->Show({c.metresPerSecond, c.gear, c.rpm, kMax, true});
            EXPECT_EQ(dash->SpeedValue->text, mph ? c.mph : c.kmh) << c.metresPerSecond;
            EXPECT_EQ(dash->GearValue->text, c.gearText);
            EXPECT_EQ(dash->RMPValue->text, c.rpmText);
        }
    }
}

TEST_F(DashboardTest, NeedleSwingsAFifthOfTheWayEachStepWithoutWrapping) {
    EXPECT_FLOAT_EQ(DashboardController::NeedleTarget(1000), 403.57144f);
    float expected = 0.0f;
    for (int step = 0; step < 30; ++step) {
        dash->Show({0.0f, 0, 1000.0f, kMax, false});
        expected += (403.57144f - expected) * 0.2f;
        EXPECT_NEAR(dash->rotationValue, expected, 1e-3f) << "step " << step;
    }
    // Past a whole turn the value is kept as it is; the image turns the same.
    EXPECT_GT(dash->rotationValue, 360.0f);
    const float drawn = dash->RPMArrow->transform()->LocalEulerAngles().z;
    EXPECT_NEAR(drawn, std::fmod(dash->rotationValue, 360.0f), 1e-2f);
}

TEST_F(DashboardTest, RevsAreAnnouncedInSubscriptionOrderWithTheShownValues) {
    std::vector<std::string> calls;
    DashboardController::OnRpmUpdate.Subscribe([&](float max, float rpm, bool launched) {
        calls.push_back("a " + std::to_string(int(max)) + " " + std::to_string(int(rpm)) +
                        (launched ? " L" : ""));
    });
    DashboardController::OnRpmUpdate.Subscribe([&](float max, float rpm, bool launched) {
        calls.push_back("b " + std::to_string(int(max)) + " " + std::to_string(int(rpm)) +
                        (launched ? " L" : ""));
    });
    dash->Show({50.0f, 2, 5100.8f, kMax, true});
    EXPECT_EQ(calls, (std::vector<std::string>{"a 7300 5100 L", "b 7300 5100 L"}));
}

TEST_F(DashboardTest, LaunchHidesTheGasHint) {
    dash->Launch();
    EXPECT_FALSE(dash->gasPedal->activeSelf());
}

TEST_F(DashboardTest, InstanceIsTheNewestAndGoesWithIt) {
    EXPECT_EQ(DashboardController::Instance, dash);
    auto* second = engine::GameObject::Create("Second")->AddComponent<DashboardController>();
    EXPECT_EQ(DashboardController::Instance, second);
    engine::DestroyImmediate(second->gameObject());
    // The older dashboard is not the instance again, and none dangles.
    EXPECT_EQ(DashboardController::Instance, nullptr);
}

// With a real car: nothing before a car is attached, one redraw and one
// announcement per physics step after, none while the dashboard is hidden.
class DashboardWithCarTest : public DashboardTest {
  protected:
    engine::PhysicsWorld physics{world};
};

TEST_F(DashboardWithCarTest, FollowsTheAttachedCarEveryPhysicsStep) {
    int raised = 0;
    DashboardController::OnRpmUpdate.Subscribe([&](float, float, bool) { ++raised; });
    CarRig rig = SpawnCarRig(CarRigSpec{}, {0, 0, 0});
    ZK_DragCarController* car = rig.car;

    world.Frames(3, 0.02);
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(dash->GearValue->text, "");

    dash->AttachCar(car);
    world.Frames(5, 0.02);
    EXPECT_EQ(raised, 5);
    EXPECT_EQ(dash->GearValue->text, "N");
    EXPECT_EQ(dash->RMPValue->text, std::to_string(int(std::trunc(car->CurrnetRPM()))));

    dash->gameObject()->SetActive(false);
    world.Frames(5, 0.02);
    EXPECT_EQ(raised, 5);
    dash->gameObject()->SetActive(true);
    EXPECT_EQ(dash->_AttachedCar(), car);

    // A car that goes away leaves the dashboard drawing nothing.
    engine::DestroyImmediate(rig.root);
    world.Frames(2, 0.02);
    EXPECT_EQ(raised, 5);
}

TEST_F(DashboardWithCarTest, TheGaugeFollowsTheAttachedCarOnly) {
    CarRig first = SpawnCarRig(CarRigSpec{}, {0, 0, 0});
    CarRig second = SpawnCarRig(CarRigSpec{}, {0, 0, 20});
    dash->nitroFill->SetFillAmount(1.0f);
    // A car without nitro empties its gauge at set-up, before any dashboard
    // has it: the dashboard shows that once the car is attached.
    first.car->NitroLevel = -1;
    first.car->SetupNitro();
    EXPECT_FLOAT_EQ(dash->nitroFill->fillAmount(), 1.0f);
    dash->AttachCar(first.car);
    EXPECT_FLOAT_EQ(dash->nitroFill->fillAmount(), 0.0f);

    dash->nitroFill->SetFillAmount(0.75f);
    second.car->SetupNitro();  // not the attached car
    EXPECT_FLOAT_EQ(dash->nitroFill->fillAmount(), 0.75f);
    first.car->SetupNitro();
    EXPECT_FLOAT_EQ(dash->nitroFill->fillAmount(), 0.0f);

    // Handed another car, the dashboard lets go of the first.
    dash->nitroFill->SetFillAmount(0.5f);
    dash->AttachCar(second.car);
    EXPECT_FLOAT_EQ(dash->nitroFill->fillAmount(), 0.0f);  // the second's own set-up
    dash->nitroFill->SetFillAmount(0.5f);
    first.car->SetupNitro();
    EXPECT_FLOAT_EQ(dash->nitroFill->fillAmount(), 0.5f);

    // A dashboard that goes leaves the car raising to nobody.
    engine::DestroyImmediate(dash->gameObject());
    EXPECT_FALSE(second.car->OnNitroGaugeChanged.HasSubscribers());
}

}  // namespace
