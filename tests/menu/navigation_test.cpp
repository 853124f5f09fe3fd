// Holding the menu screen together: one panel at a time, buttons that need
// a car, the bottom panel's figures, tab groups, the orbiting camera and the
// settings panel.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/audio/audio_engine.h"
#include "engine/core/transform.h"
#include "engine/ui/input.h"
#include "engine/ui/sprite.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "engine/ui/ui_system.h"
#include "menu/bot_panel_ui_new.h"
#include "menu/club_camera.h"
#include "menu/main_panel_controller.h"
#include "menu/menu_ui.h"
#include "menu/settings_ui.h"
#include "menu/tab.h"
#include "menu/tab_manager.h"
#include "menu/top_panel_ui.h"
#include "menu/workshop_manager.h"
#include "menu_test_support.h"
#include "uikit/x_localize.h"

namespace {

using menu_test::MakeButton;
using menu_test::MakeImage;
using menu_test::MakeText;
using menu_test::Object;

TEST(MenuUI, ShowsExactlyThePanelItsNameSelects) {
    menu_test::MenuWorld menu;
    engine::GameObject* root = Object("Menu");
    // Unlike the four panels below, this one is not assigned to a field of the component; it is
    // already a child of the root when the component is added.
    engine::GameObject* main = Object("MainPanel", root);
    MenuUI* ui = root->AddComponent<MenuUI>();
    ui->racePanel = Object("racePanel", root);
    ui->salonPanel = Object("salonPanel", root);
    ui->workshopPanel = Object("workshopPanel", root);
    ui->garagePanel = Object("garagePanel", root);
    struct Case {
        const char* name;
        engine::GameObject* shown;
    };
    // Names match by exact case: "Salon" with a capital, an empty name and a name without a panel
    // of its own all lead to the main panel.
    const Case cases[] = {{"race", ui->racePanel.Get()},
                          {"salon", ui->salonPanel.Get()},
                          {"workshop", ui->workshopPanel.Get()},
                          {"garage", ui->garagePanel.Get()},
                          {"Salon", main},
                          {"", main},
                          {"settings", main}};
    // Nothing is reset between cases, so each one also checks that the panel left open by the case
    // before it is closed.
    for (const Case& c : cases) {
        ui->ChangeDisplayingPanel(c.name);
        for (engine::GameObject* panel : {main, ui->racePanel.Get(), ui->salonPanel.Get(),
                                          ui->workshopPanel.Get(), ui->garagePanel.Get()}) {
            EXPECT_EQ(panel->activeSelf(), panel == c.shown) << c.name << " / " << panel->Name();
        }
    }
}

TEST(MainPanelController, OnlyTheSalonOpensWithoutACar) {
    menu_test::MenuWorld menu;
    engine::GameObject* panel = Object("MainPanel");
    // The panel stays inactive until every button is assigned, so the component's activation code
    // finds them in place.
    panel->SetActive(false);
    MainPanelController* c = panel->AddComponent<MainPanelController>();
    c->storeButton = MakeButton("storeButton", panel);
    c->raceButton = MakeButton("raceButton", panel);
    c->workshopButton = MakeButton("workshopButton", panel);
    c->garageButton = MakeButton("garageButton", panel);
    c->settingsButton = MakeButton("settingsButton", panel);
    c->fuelButton = MakeButton("fuelButton", panel);
    int salonClicks = 0;
    int raceClicks = 0;
    // These click events are static and outlive the panel, and the handlers capture local counters
    // by reference. The tokens are kept so both can be unsubscribed before the counters go out of
    // scope.
    auto salonToken = MainPanelController::OnCarSalonClick.Subscribe([&] { ++salonClicks; });
    auto raceToken = MainPanelController::OnRacePanelClick.Subscribe([&] { ++raceClicks; });

    panel->SetActive(true);
    EXPECT_TRUE(c->storeButton->interactable());
    for (auto* b : {&c->raceButton, &c->workshopButton, &c->garageButton, &c->settingsButton,
                    &c->fuelButton}) {
        EXPECT_FALSE((*b)->interactable()) << (*b)->Name();
    }
    // Raising onClick directly passes over the interactable flag: the race button is disabled at
    // this point, yet its click is still announced and counted.
    c->storeButton->onClick.Raise();
    c->raceButton->onClick.Raise();
    EXPECT_EQ(salonClicks, 1);
    EXPECT_EQ(raceClicks, 1);

    menu.UseCar(menu.Car("Eclipse"));
    // Hiding and showing the panel makes it look again for a car in use; the buttons are checked
    // only after that.
    panel->SetActive(false);
    panel->SetActive(true);
    for (auto* b : {&c->raceButton, &c->workshopButton, &c->garageButton, &c->settingsButton,
                    &c->fuelButton}) {
        EXPECT_TRUE((*b)->interactable()) << (*b)->Name();
    }
    MainPanelController::OnCarSalonClick.Unsubscribe(salonToken);
    MainPanelController::OnRacePanelClick.Unsubscribe(raceToken);
}

TEST(BotPanelUI_new, ShowsUpgradedFiguresAndFollowsPurchases) {
    menu_test::MenuWorld menu;
    ZK_CarTemplate* car = menu.UseCar(menu.Car("Eclipse"));
    engine::GameObject* panel = Object("BotPanel");
    panel->SetActive(false);
    BotPanelUI_new* ui = panel->AddComponent<BotPanelUI_new>();
    ui->MarkValue = MakeText("MarkValue", panel);
    ui->EngineValue = MakeText("EngineValue", panel);
    ui->GearValue = MakeText("GearValue", panel);
    ui->GripValue = MakeText("GripValue", panel);
    ui->EngineSliderValue = MakeImage("EngineSliderValue", panel);
    ui->GearSliderValue = MakeImage("GearSliderValue", panel);
    ui->GripSliderValue = MakeImage("GripSliderValue", panel);
    panel->SetActive(true);
    EXPECT_EQ(ui->EngineValue->text, std::to_string(car->EngineValue));
    EXPECT_EQ(ui->MarkValue->text,
              std::to_string(CarMark(car->EngineValue, car->GearBoxValue, car->FakeWeight)));

    // A workshop purchase changes the current values and shows at once.
    car->EngineValue = 300;
    // With the engine value of 300 this puts the slider at 300 / 400 = 0.75.
    car->MaxEngineValue = 400;
    car->GearBoxValue = 240;
    car->FakeWeight = 1999;
    // The figures above were written straight into the car, so it is this event that has the panel
    // read them again.
    WorkshopManager::OnUpgradeBought.Raise(car);
    EXPECT_EQ(ui->EngineValue->text, "300");
    EXPECT_FLOAT_EQ(ui->EngineSliderValue->fillAmount(), 0.75f);
    EXPECT_EQ(ui->GripValue->text, "1999");
    EXPECT_EQ(ui->MarkValue->text, "179");  // (300 + 240 - 1) / 3
}

TEST(CarMark, TruncatesEachDivision) {
    struct Case {
        int engine, gear, weight, mark;
    };
    // Weight counts as weight / 1000, truncated before it is subtracted. 1250 and 1999 both give
    // 1, so (300 + 240 - 1) / 3 = 179, while 999 gives 0 and 540 / 3 = 180. In the last case 2 / 3
    // truncates to 0.
    for (const Case& c : {Case{300, 240, 1250, 179}, Case{300, 240, 999, 180},
                          Case{300, 240, 1999, 179}, Case{1, 1, 0, 0}}) {
        EXPECT_EQ(CarMark(c.engine, c.gear, c.weight), c.mark) << c.engine << " " << c.weight;
    }
}

// Three tabs whose toggles share a group, as the scene lays them out.
class Tabs : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::GameObject* root = Object("Tabs");
        // Inactive while it is wired, so that neither the group nor the manager starts with a
        // partly filled tab list.
        root->SetActive(false);
        auto* group = root->AddComponent<engine::ToggleGroup>();
        manager = root->AddComponent<TabManager>();
        manager->SelectedTabIndex = 1;
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* o = Object("Tab" + std::to_string(i), root);
            Tab* tab = o->AddComponent<Tab>();
            auto* toggle = o->AddComponent<engine::Toggle>();
            // Only toggle 1 starts on, in step with SelectedTabIndex above. It is set without
            // notifying because a toggle change flips its tab, and this is the starting state, not
            // a change.
            toggle->SetIsOnWithoutNotify(i == 1);
            toggle->SetGroup(group);
            tab->TabToggle = toggle;
            tab->TabHeader = MakeText("Header", o);
            tab->Content = Object("Content", o);
            tab->EnabledHeaderColor = engine::Color{1, 0.5f, 0, 1};
            tab->DisabledHeaderColor = engine::Color{0.5f, 0.5f, 0.5f, 1};
            manager->Tabs.push_back(tab);
        }
        root->SetActive(true);
        // One frame lets the components finish starting up before a test looks at them.
        menu.world->Frames(1);
    }
    // Tells for each tab, in order, whether its content is active. Comparing the whole list
    // catches a second open tab as well as a wrong one.
    std::vector<bool> Open() {
        std::vector<bool> open;
        for (auto& tab : manager->Tabs) open.push_back(tab->Content->activeSelf());
        return open;
    }

    // Members are built before SetUp runs, so the world already exists when SetUp creates its
    // objects.
    menu_test::MenuWorld menu;
    TabManager* manager = nullptr;
};

TEST_F(Tabs, OneTabIsOpenAndEveryToggleChangeFlipsItsTab) {
    EXPECT_EQ(manager->Size, 3);
    EXPECT_EQ(Open(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(manager->Tabs[1]->CurrentState(), Tab::State::Active);

    // Switching toggle 2 on makes the group switch toggle 1 off. Both toggles change, so both tabs
    // flip: 2 opens and 1 closes.
    manager->Tabs[2]->TabToggle->SetIsOn(true);
    EXPECT_EQ(Open(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(manager->Tabs[2]->TabHeader->color, manager->Tabs[2]->EnabledHeaderColor);
    EXPECT_EQ(manager->Tabs[1]->TabHeader->color, manager->Tabs[1]->DisabledHeaderColor);

    // Whatever the new value says, a raise flips the tab.
    manager->Tabs[0]->OnTabBtnClick(false);
    // Tab 0 was closed, so the flip opens it although the argument was false; tab 2 closes in
    // turn, which keeps a single tab open.
    EXPECT_EQ(Open(), (std::vector<bool>{true, false, false}));
}

TEST(ZK_ClubCamera, ClampAngleFoldsOneTurnThenClamps) {
    struct Case {
        float angle, expected;
    };
    // One turn at most is added or removed before clamping to -20..80. 370 becomes 10, and 500
    // becomes 140 and is clamped to 80. -725 becomes only -365 and so ends at -20; folding it
    // fully would give -5, which lies inside the limits.
    for (const Case& c : {Case{-370, -10}, Case{370, 10}, Case{500, 80}, Case{-100, -20},
                          Case{45, 45}, Case{-725, -20}}) {
        EXPECT_FLOAT_EQ(ZK_ClubCamera::ClampAngle(c.angle, -20, 80), c.expected) << c.angle;
    }
}

TEST(ZK_ClubCamera, DragOrbitsTheTargetWithinThePitchLimits) {
    menu_test::MenuWorld menu;
    // Declared after the world it is built on, so it is destroyed first.
    engine::UiSystem ui(*menu.world);
    engine::GameObject* target = engine::GameObject::Create("CarStand");
    target->transform()->SetPosition({0, 1, 0});
    engine::GameObject* cam = engine::GameObject::Create("Camera");
    // The orbit takes its start from these angles with the axes swapped: the turn of 30 about the
    // vertical becomes x and the pitch of 10 becomes y.
    cam->transform()->SetEulerAngles({10, 30, 0});
    auto* orbit = cam->AddComponent<ZK_ClubCamera>();
    orbit->target = target->transform();
    menu.world->Frames(1);
    EXPECT_NEAR(orbit->x, 30, 1e-3);
    EXPECT_NEAR(orbit->y, 10, 1e-3);
    // The camera may turn about the stand but must keep its distance, so this is measured both at
    // the start and after the hardest drags.
    auto distanceToTarget = [&] {
        engine::Vector3 d = cam->transform()->Position() - target->transform()->Position();
        return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    };
    EXPECT_NEAR(distanceToTarget(), orbit->distance, 1e-3);

    // Moving without the button held does nothing.
    engine::Input::QueuePointerMove(600, 300);
    menu.world->Frames(1);
    engine::Input::QueuePointerMove(700, 300);
    menu.world->Frames(1);
    EXPECT_NEAR(orbit->x, 30, 1e-3);

    // Pressed where the pointer already is, so the press brings no travel of its own into the
    // measured drag.
    engine::Input::QueuePointerDown(700, 300);
    menu.world->Frames(1);
    EXPECT_TRUE(orbit->IsInRotationMode);
    engine::Input::QueuePointerMove(710, 300);
    menu.world->Frames(1);
    // 10 px × 0.1 × 120 × 8 × 0.02
    EXPECT_NEAR(orbit->x, 30 + 19.2f, 1e-3);
    // Far up and far down: pitch stays within its limits.
    engine::Input::QueuePointerMove(710, -3000);
    menu.world->Frames(1);
    // Going from y 300 to -3000 raises the pitch, far past the upper limit; the way back down to
    // 3000 ends at the lower one.
    EXPECT_FLOAT_EQ(orbit->y, 80);
    engine::Input::QueuePointerMove(710, 3000);
    menu.world->Frames(1);
    EXPECT_FLOAT_EQ(orbit->y, -20);
    EXPECT_NEAR(distanceToTarget(), orbit->distance, 1e-3);

    engine::Input::QueuePointerUp(710, 3000);
    menu.world->Frames(1);
    EXPECT_FALSE(orbit->IsInRotationMode);
}

TEST(SettingsUI, OpensFromTheTopStripAndShowsTheMuteState) {
    menu_test::MenuWorld menu;
    engine::GameObject* holder = Object("Settings");
    holder->SetActive(false);
    auto* settings = holder->AddComponent<SettingsUI>();
    settings->SettingsPanel = Object("SettingsPanel", holder);
    // Only the panel is hidden. The component sits on the holder, which becomes active below, so
    // it can hear the top strip while its panel is closed.
    settings->SettingsPanel->SetActive(false);
    settings->SoundImage = MakeImage("SoundImage", settings->SettingsPanel.Get());
    // Two sprites made separately, so the checks can tell which of them the icon uses although
    // their textures have the same size.
    settings->SoundOnSprite = engine::Sprite::Create(std::make_shared<engine::Texture2D>(2, 2));
    settings->SoundOffSprite = engine::Sprite::Create(std::make_shared<engine::Texture2D>(2, 2));
    holder->SetActive(true);
    menu.world->Frames(1);

    TopPanelUI::ButtonSettingsClicked.Raise();
    EXPECT_TRUE(settings->SettingsPanel->activeSelf());
    EXPECT_EQ(settings->SoundImage->overrideSprite, settings->SoundOnSprite);

    // Flips the mute kept in the DataManager, and the icon has to follow at once, without the
    // panel being opened again.
    settings->ChangeAudioStatus();
    EXPECT_TRUE(menu.data->soundMuted);
    EXPECT_EQ(settings->SoundImage->overrideSprite, settings->SoundOffSprite);

    // The listener switch reads "on" on a first run, so its first press is "off".
    settings->ButtonSoundClickHandler();
    EXPECT_FALSE(ZK_GameData::IsGameSoundActive());

    settings->ButtonBackClickHandler();
    EXPECT_FALSE(settings->SettingsPanel->activeSelf());

    // A destroyed settings screen no longer answers the top strip.
    engine::DestroyImmediate(holder);
    // No check follows because the call itself is the test: a subscription left behind by the
    // destroyed component would be run here.
    TopPanelUI::ButtonSettingsClicked.Raise();
}

// With no sound device there is no sound to switch: the icon says off and
// the caption says why, whatever the mute holds.
TEST(SettingsUI, ShowsTheSoundUnavailableWithoutADevice) {
    menu_test::MenuWorld menu;
    // Built on the world and declared after it, so it goes away before the world does.
    engine::AudioEngine audio(*menu.world);
    // Set before the settings screen becomes active, so the screen finds the device missing from
    // its first frame.
    audio.SetDevice(engine::AudioEngine::Device::Missing);
    engine::GameObject* holder = Object("Settings");
    holder->SetActive(false);
    auto* settings = holder->AddComponent<SettingsUI>();
    settings->SettingsPanel = Object("SettingsPanel", holder);
    settings->SoundImage = MakeImage("SoundImage", settings->SettingsPanel.Get());
    settings->SoundOnSprite = engine::Sprite::Create(std::make_shared<engine::Texture2D>(2, 2));
    settings->SoundOffSprite = engine::Sprite::Create(std::make_shared<engine::Texture2D>(2, 2));
    settings->SoundCaption = XLocalize::Attach(*Object("SoundCaption", holder), "menu.sound");
    holder->SetActive(true);
    menu.world->Frames(1);

    // With the mute off, an icon that followed the mute alone would show the "on" sprite. The
    // "off" sprite expected below can therefore only come from the missing device.
    ASSERT_FALSE(menu.data->soundMuted);
    TopPanelUI::ButtonSettingsClicked.Raise();
    EXPECT_EQ(settings->SoundImage->overrideSprite, settings->SoundOffSprite);
    // The key is compared rather than the text, which keeps the check independent of the language.
    EXPECT_EQ(settings->SoundCaption->Key, SettingsUI::kUnavailableKey);
    // Pressing the button must not bring the "on" icon back while there is still no device.
    settings->ButtonSoundClickHandler();
    EXPECT_EQ(settings->SoundImage->overrideSprite, settings->SoundOffSprite);
}

}  // namespace
