// Every screen of the game laid out on screens of many shapes and sizes, from
// 4:3 to 21:9 and 640x360 to 3840x2160, checked by walking the UI tree: the
// controls a player can reach do not overlap, stay inside the safe margin
// and are big enough for a thumb on a phone; no text is cut off.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "content/game_content.h"
#include "content/quit_dialog.h"
#include "content/services/service_objects.h"
#include "content/ui_builder.h"
#include "data/data_manager.h"
#include "engine/automation/script_driver.h"
#include "engine/automation/ui_script_commands.h"
#include "engine/core/engine.h"
#include "engine/core/screen.h"
#include "engine/io/preference_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_interfaces.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_draw_order.h"
#include "harness/headless_game.h"
#include "launcher/race_commands.h"
#include "launcher/service_commands.h"
#include "race/flow/game_play_controller.h"
#include "race/sim/run_simulation.h"
#include "strip/challenge_file.h"
#include "strip/challenges.h"
#include "strip/screens.h"

namespace {

// A purchase asks once; the yes buys.
const std::string kConfirmPurchase = "click PurchaseCanvas/Question/Card/ConfirmBuy\nwait 0.3\n";

using engine::GameObject;
using engine::Rect;
using engine::Vector2;

struct Shape {
    const char* name;
    int width, height;
    engine::ScreenInsets insets{};  // what the platform says is covered
};

// The aspect ratios a landscape phone, tablet or monitor has, each from the
// smallest window the game supports to 4K.
const Shape kShapes[] = {
    {"4:3 small", 640, 480},
    {"4:3", 1440, 1080},
    {"4:3 large", 2880, 2160},
    {"16:10 small", 640, 400},
    {"16:10", 1680, 1050},
    {"16:10 large", 3456, 2160},
    {"16:9 smallest", 640, 360},
    {"16:9", 1920, 1080},
    {"16:9 4K", 3840, 2160},
    {"19.5:9 small", 780, 360},
    {"19.5:9 phone", 2548, 1176},
    {"19.5:9 large", 3840, 1772},
    {"21:9 small", 840, 360},
    {"21:9", 2520, 1080},
    {"21:9 large", 3840, 1646},
    // A phone held landscape with its camera cut-out on the left, rounded
    // corners and the home bar at the bottom.
    {"19.5:9 phone with a cut-out", 2548, 1176, {132, 88, 0, 63}},
};

// A 6.1-inch phone at 19.5:9 and 460 dpi is 2548 x 1176 pixels; a thumb
// needs 7 mm on it.
constexpr float kPhoneDpi = 460.0f;
constexpr float kThumbMillimetres = 7.0f;
constexpr float kThumbPixels = kThumbMillimetres / 25.4f * kPhoneDpi;
// The safe margin at the edges, in layout units of the 1280x720 design.
constexpr float kSafeMargin = 24.0f;
// Font sizes below this (in layout units) are not in the house sizes.
constexpr int kSmallestText = 14;

GameObject* ParentOf(const GameObject* o) {
    const engine::Transform* p = o->transform()->Parent();
    return p ? p->gameObject() : nullptr;
}

bool TakesPointer(const GameObject* o) {
    for (const auto& c : o->Components()) {
        if (!c->IsActiveAndEnabled()) continue;
        auto* raw = c.get();
        if (dynamic_cast<engine::IPointerDownHandler*>(raw) ||
            dynamic_cast<engine::IPointerClickHandler*>(raw)) {
            return true;
        }
    }
    return false;
}

GameObject* Receiver(GameObject* o) {
    for (; o; o = ParentOf(o)) {
        if (TakesPointer(o)) return o;
    }
    return nullptr;
}

bool IsAncestor(const GameObject* a, const GameObject* of) {
    for (const GameObject* o = ParentOf(of); o; o = ParentOf(o)) {
        if (o == a) return true;
    }
    return false;
}

// The part of the object's rectangle that masks above it let show.
std::optional<Rect> VisibleRect(const GameObject* o) {
    Rect r = o->GetComponent<engine::RectTransform>()->ScreenRect();
    for (const GameObject* p = ParentOf(o); p; p = ParentOf(p)) {
        if (!p->GetComponent<engine::RectMask2D>()) continue;
        r = r.Intersect(p->GetComponent<engine::RectTransform>()->ScreenRect());
        if (r.width <= 0.5f || r.height <= 0.5f) return std::nullopt;
    }
    return r;
}

float CanvasScale(const GameObject* o) {
    const GameObject* root = o;
    while (ParentOf(root)) root = ParentOf(root);
    const auto* canvas = root->GetComponent<engine::Canvas>();
    return canvas ? canvas->scaleFactor() : 1.0f;
}

std::string Describe(const Rect& r) {
    std::ostringstream s;
    s << "[" << r.x << ", " << r.y << " " << r.width << "x" << r.height << "]";
    return s.str();
}

// Everything wrong with the screen as it stands, one line per fault.
std::vector<std::string> Faults(const Shape& shape, bool thumbSized) {
    std::vector<std::string> faults;
    const float w = static_cast<float>(shape.width), h = static_cast<float>(shape.height);
    const std::vector<engine::Graphic*> drawn = engine::DrawOrder();

    // The controls a player can reach: drawn, and what a press at their
    // centre reaches.
    struct Control {
        GameObject* object;
        Rect rect;
    };
    std::vector<Control> controls;
    for (engine::Graphic* g : drawn) {
        GameObject* o = Receiver(g->gameObject());
        if (!o || !o->GetComponent<engine::RectTransform>()) continue;
        if (std::any_of(controls.begin(), controls.end(),
                        [&](const Control& c) { return c.object == o; }))
            continue;
        const std::optional<Rect> r = VisibleRect(o);
        if (!r) continue;
        engine::Graphic* hit = engine::RaycastUi(r->center());
        if (!hit || Receiver(hit->gameObject()) != o) continue;
        controls.push_back({o, *r});
    }
    for (const Control& c : controls) {
        const std::string name = engine::PathOf(*c.object);
        const float margin = kSafeMargin * CanvasScale(c.object) - 0.5f;
        const engine::ScreenInsets in = engine::Screen::insets();
        if (c.rect.xMin() < margin + in.left || c.rect.yMin() < margin + in.bottom ||
            c.rect.xMax() > w - margin - in.right || c.rect.yMax() > h - margin - in.top) {
            faults.push_back(name + " " + Describe(c.rect) + " is outside the safe margin");
        }
        // Measured on the plain phone; the cut-out case is there for the margins.
        if (thumbSized && shape.width == 2548 && shape.insets == engine::ScreenInsets{} &&
            std::min(c.rect.width, c.rect.height) < kThumbPixels - 0.5f) {
            faults.push_back(name + " " + Describe(c.rect) + " is smaller than " +
                             std::to_string(kThumbMillimetres) + " mm on a phone");
        }
    }
    for (std::size_t i = 0; i < controls.size(); ++i) {
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            const Control &a = controls[i], &b = controls[j];
            if (IsAncestor(a.object, b.object) || IsAncestor(b.object, a.object)) continue;
            const Rect both = a.rect.Intersect(b.rect);
            if (both.width > 0.5f && both.height > 0.5f) {
                faults.push_back(engine::PathOf(*a.object) + " " + Describe(a.rect) + " overlaps " +
                                 engine::PathOf(*b.object) + " " + Describe(b.rect));
            }
        }
    }

    // Texts: the whole text fits its box, and its size is one of the house's.
    for (engine::Graphic* g : drawn) {
        auto* text = dynamic_cast<engine::Text*>(g);
        if (!text || text->text.empty() || text->drawColor().a <= 0.01f) continue;
        const std::optional<Rect> visible = VisibleRect(text->gameObject());
        if (!visible) continue;
        const std::string name = engine::PathOf(*text->gameObject());
        if (text->fontSize < kSmallestText) {
            faults.push_back(name + " \"" + text->text + "\" is set at " +
                             std::to_string(text->fontSize));
        }
        const Rect box = text->GetComponent<engine::RectTransform>()->rect();
        engine::TextSettings all = text->settings();
        all.verticalOverflow = engine::VerticalWrap::Overflow;
        const engine::TextLayout whole = engine::LayoutText(text->text, all, box);
        const bool tooTall = whole.size.y > box.height + 0.5f;
        bool tooWide = false;
        for (const engine::TextLine& line : whole.lines) tooWide |= line.width > box.width + 0.5f;
        // A wrapped word broken between characters is cut off too.
        if (text->horizontalOverflow == engine::HorizontalWrap::Wrap) {
            std::istringstream words(text->text);
            for (std::string word; words >> word;) {
                all.horizontalOverflow = engine::HorizontalWrap::Overflow;
                tooWide |= engine::LayoutText(word, all, box).size.x > box.width + 0.5f;
            }
        }
        if (tooTall || tooWide) {
            faults.push_back(name + " \"" + text->text + "\" does not fit its box " +
                             Describe(box) + (tooTall ? " (too tall)" : " (too wide)"));
        }
        const Rect r = *visible;
        if (r.xMin() < -0.5f || r.yMin() < -0.5f || r.xMax() > w + 0.5f || r.yMax() > h + 0.5f) {
            // Only a problem if the text itself reaches out.
            const float scale = CanvasScale(text->gameObject());
            const Rect used{r.center().x - whole.size.x * scale / 2,
                            r.center().y - whole.size.y * scale / 2, whole.size.x * scale,
                            whole.size.y * scale};
            if (used.xMin() < 0 || used.yMin() < 0 || used.xMax() > w || used.yMax() > h) {
                faults.push_back(name + " \"" + text->text + "\" runs off the screen");
            }
        }
    }
    return faults;
}

class ScreenShapesTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        engine::Log::SetEchoLevel(engine::LogLevel::Error);
        content::RegisterGameContent();
        engine::RegisterUiCommands();
        launcher::RegisterRaceCommands();
        launcher::RegisterServiceCommands();
        strip::Install();
    }
    void SetUp() override {
        // A folder per test: ctest runs them side by side.
        game.emplace("screen-shapes-" +
                     std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        world = &game->world();
        data = game->Boot();
        driver.emplace(*world, out);
    }
    void TearDown() override {
        driver.reset();
        game.reset();
    }

    bool Run(const std::string& lines) {
        std::istringstream in(lines);
        bool ok = true;
        for (std::string line; std::getline(in, line);) ok &= driver->RunLine(line);
        return ok;
    }
    // The screen as it stands, laid out on every shape in turn. Controls
    // must be thumb-sized on a phone; the controls page binds keys and pad
    // buttons, which a phone has none of, so its grid stays mouse-sized and
    // says so with `thumbSized` false.
    void CheckEveryShape(const char* screen, bool thumbSized = true) {
        for (const Shape& shape : kShapes) {
            engine::Screen::SetSize(shape.width, shape.height);
            engine::Screen::SetInsets(shape.insets);
            world->Frames(2, 1.0 / 60.0);
            for (const std::string& fault : Faults(shape, thumbSized)) {
                ADD_FAILURE() << screen << " at " << shape.name << " (" << shape.width << "x"
                              << shape.height << "): " << fault;
            }
        }
        engine::Screen::SetSize(1280, 720);
        engine::Screen::SetInsets({});
        world->Frames(2, 1.0 / 60.0);
    }

    std::optional<harness::HeadlessGame> game;
    engine::World* world = nullptr;
    std::ostringstream out;
    std::optional<engine::ScriptDriver> driver;
    DataManager* data = nullptr;
};

// The menu's screens in the order a player meets them, each reached as a
// player reaches it.
TEST_F(ScreenShapesTest, TheMenuAndItsPanelsFitEveryShape) {
    const std::string M = "MenuCanvas/Menu";
    ASSERT_TRUE(
        Run("pref set FirstTutorialRun int 0\n"
            "pref set MenuTutorialFinished int 1\n"
            "load-scene ZK_Garage\n"
            "wait-scene ZK_Garage 10\n"
            "wait 1.5"))
        << out.str();
    CheckEveryShape("menu");
    ASSERT_TRUE(Run("click " + M + "/MainPanel/storeButton\nwait 1.5")) << out.str();
    CheckEveryShape("salon");
    ASSERT_TRUE(Run("click " + M + "/salonPanel/SalonCard/BuyCarButton\nwait 0.3\n" +
                    kConfirmPurchase + "click " + M + "/salonPanel/backButton\nwait 1.5"))
        << out.str();
    struct Step {
        const char* screen;
        std::string open, close;
        bool thumbSized = false;
    };
    const Step steps[] = {
        {"garage", "click " + M + "/MainPanel/garageButton",
         "click " + M + "/garagePanel/backButton", true},
        {"workshop", "click " + M + "/MainPanel/workshopButton",
         "click " + M + "/workshopPanel/backButton", true},
        {"race selection", "click " + M + "/MainPanel/raceButton", "", true},
        {"the dyno of both cars", "click " + M + "/racePanel/Chapter0/bottomPanel/DynoButton",
         "click MenuCanvas/RaceDyno/page/DynoCard/DynoClose\nwait 0.5\nclick " + M +
             "/racePanel/BackButton",
         true},
        {"tickets", "click " + M + "/MainPanel/fuelButton",
         "click MenuCanvas/fuelPanel/Card/CloseButton", true},
        {"settings", "click " + M + "/MainPanel/settingsButton", "", true},
        {"controls", "click ControlsButton", "key down Escape\nframes 1\nkey up Escape"},
    };
    for (const Step& step : steps) {
        ASSERT_TRUE(Run(step.open + "\nwait 1.5")) << step.screen << "\n" << out.str();
        CheckEveryShape(step.screen, step.thumbSized);
        if (!step.close.empty()) Run(step.close + "\nwait 1.5");
    }
}

// The bests card's pages with all they can show: a best to export and the
// word of where it went; a folder of more challenges than a page holds,
// one chosen and accepted, so RACE IT and MORE FILES show beside BACK.
TEST_F(ScreenShapesTest, TheBestsCardsPagesFitEveryShape) {
    const std::string M = "MenuCanvas/Menu";
    ASSERT_TRUE(
        Run("pref set FirstTutorialRun int 0\n"
            "pref set MenuTutorialFinished int 1\n"
            "load-scene ZK_Garage\n"
            "wait-scene ZK_Garage 10\n"
            "wait 1.5\n"
            "click " +
            M + "/MainPanel/storeButton\nwait 1.5\nclick " + M +
            "/salonPanel/SalonCard/BuyCarButton\nwait 0.3\n" + kConfirmPurchase + "click " + M +
            "/salonPanel/backButton\nwait 1.5\n"
            "load-scene ZK_City_Night\n"
            "wait-scene ZK_City_Night 10\n"
            "drive perfect\n"
            "load-scene ZK_Garage\n"
            "wait-scene ZK_Garage 10\n"
            "wait 1.5\n"
            "click " +
            M + "/MainPanel/garageButton\nwait 1.5\n"))
        << out.str();
    CheckEveryShape("garage with a best");
    const std::string E = "MenuCanvas/ExportPage/ExportPageCard";
    ASSERT_TRUE(Run("click " + M + "/garagePanel/PersonalBests/ExportButton\nwait 0.5\nclick " + E +
                    "/Best1/Export\nframes 1"))
        << out.str();
    CheckEveryShape("export page");
    ASSERT_TRUE(Run("click " + E + "/ExportPageBack\nwait 0.3")) << out.str();

    driving::RunSimulation sim;
    driving::RunCar car;
    car.id = "Eclipse";
    driving::RecordedRun run;
    ASSERT_TRUE(sim.Record(car, driving::Strategy::Good(false), run).has_value());
    run.track = "ZK_City_Night";
    run.build = strip::BuildId();
    std::filesystem::create_directories(strip::ChallengesFolder());
    for (int i = 1; i <= 6; ++i) {
        std::string error;
        ASSERT_TRUE(strip::WriteRunFile(
            strip::ChallengesFolder() + "/run-" + std::to_string(i) + ".shiftrun", run, &error))
            << error;
    }
    const std::string C = "MenuCanvas/ChallengePage/ChallengePageCard";
    ASSERT_TRUE(Run("click " + M + "/garagePanel/PersonalBests/ChallengesButton\nwait 0.5\nclick " +
                    C + "/File1\nframes 1\nget " + C + "/MoreFiles"))
        << out.str();
    CheckEveryShape("challenges page");
}

TEST_F(ScreenShapesTest, TheQuitQuestionFitsEveryShape) {
    content::BuildQuitDialog();  // the start-up scene's, which Boot() leaves out
    ASSERT_TRUE(
        Run("pref set FirstTutorialRun int 0\n"
            "pref set MenuTutorialFinished int 1\n"
            "load-scene ZK_Garage\n"
            "wait-scene ZK_Garage 10\n"
            "wait 1\n"
            "key down Escape\nframes 1\nkey up Escape\nwait 0.5"))
        << out.str();
    CheckEveryShape("quit dialog");
}

// The race from the line to the result and the time slip.
TEST_F(ScreenShapesTest, TheRaceAndItsResultFitEveryShape) {
    data->raceType = DataManager::RaceType::Enemy;
    data->currentChapter = 0;
    data->currentRanking = 25;
    ASSERT_TRUE(
        Run("pref set FirstTutorialRun int 0\n"
            "load-scene ZK_City_Night\n"
            "wait-scene ZK_City_Night\n"
            "wait 1"))
        << out.str();
    CheckEveryShape("race", true);
    ASSERT_TRUE(Run("drive perfect until 3")) << out.str();
    CheckEveryShape("race under way", true);
    // Fifteen resizes later the race is still on, and a script's resize
    // mid-race leaves it running too: the perfect driving still wins.
    ASSERT_NE(ZK_GamePlayController::Instance(), nullptr);
    EXPECT_EQ(ZK_GamePlayController::Instance()->State(), ZK_GamePlayController::RaceState::Racing);
    ASSERT_TRUE(Run("window 2340x1080\ndrive perfect\nwait 2")) << out.str();
    EXPECT_TRUE(ZK_GamePlayController::Instance()->Won());
    CheckEveryShape("result", true);
    ASSERT_TRUE(Run("click SlipButton\nwait 1")) << out.str();
    CheckEveryShape("time slip");
}

// The rewarded video's card, offered in the tickets panel one ticket short.
TEST_F(ScreenShapesTest, TheAdvertCardFitsEveryShape) {
    content::BuildServiceObjects();  // the start-up scene's, which Boot() leaves out
    const std::string M = "MenuCanvas/Menu";
    // Nine tickets, encoded with their key as the store keeps them.
    ASSERT_TRUE(
        Run("pref set FirstTutorialRun int 0\n"
            "pref set MenuTutorialFinished int 1\n"
            "pref set MULTIPLAYER_TICKETS string TVVMVElQTEFZRVJfVElDS0VUUzk=\n"
            "load-scene ZK_Garage\n"
            "wait-scene ZK_Garage 10\n"
            "wait 1\n"
            "click " +
            M +
            "/MainPanel/storeButton\nwait 0.5\n"
            "click " +
            M + "/salonPanel/SalonCard/BuyCarButton\nwait 0.2\n" + kConfirmPurchase + "click " + M +
            "/salonPanel/backButton\nwait 0.2\n"
            "click " +
            M +
            "/MainPanel/fuelButton\nwait 0.3\n"
            "click MenuCanvas/fuelPanel/Card/RewardVideoButton\nwait 0.5"))
        << out.str();
    ASSERT_NE(world->Find("Rewarded/Card"), nullptr) << "no advert card shown";
    CheckEveryShape("advert card");
}

// A first start: the tutorial race with its hints.
TEST_F(ScreenShapesTest, TheTutorialHintsFitEveryShape) {
    ASSERT_TRUE(Run("load-scene ZK_City_Night\nwait-scene ZK_City_Night\nwait 1")) << out.str();
    CheckEveryShape("tutorial hint", true);
    ASSERT_TRUE(Run("drive perfect until 1")) << out.str();
    CheckEveryShape("tutorial hint under way", true);
}

}  // namespace
