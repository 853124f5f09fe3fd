/*
 * Feeds UI script commands as text lines to a ScriptDriver and checks two things for each: the
 * JSON reply, and the engine state the command leaves behind, such as selection state, recorded
 * clicks, input and screen size. The fixture holds the driver and its output stream, while the
 * world, the canvas and the click record come from its base. Commands in one test build on one
 * another: keys, fingers and clicks persist between lines, so reordering the checks changes what
 * they mean.
 */
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/automation/script_driver.h"
#include "engine/automation/ui_script_commands.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_fixture.h"

namespace ui_test {
namespace {

class UiCommandsTest : public UiFixture {
  protected:
    // Members are built before this body runs, so the driver exists first; the commands are still
    // registered before a test body runs its first line.
    UiCommandsTest() { RegisterUiCommands(); }

    // Declared ahead of the driver, which writes to it: members are constructed in this order and
    // destroyed in reverse.
    std::ostringstream out;
    ScriptDriver driver{world, out};

    // Runs one line and returns its result line.
    nlohmann::json Run(const std::string& line) {
        // Emptied before each line, because parse throws if an earlier reply is still in front of
        // the new one.
        out.str("");
        driver.RunLine(line);
        return nlohmann::json::parse(out.str());
    }
};

TEST_F(UiCommandsTest, ClickGoesThroughTheDispatchAndRefusesWhatAPlayerCouldNotClick) {
    Button* buy = MakeButton("Buy", canvas, {-300, 0});
    Button* hidden = MakeButton("Hidden", canvas, {0, 0});
    Button* locked = MakeButton("Locked", canvas, {300, 0});
    MakeButton("Covered", canvas, {0, 200});
    MakeButton("Cover", canvas, {0, 200});  // later sibling: drawn over "Covered"
    hidden->gameObject()->SetActive(false);
    locked->SetInteractable(false);

    struct Case {
        const char* line;
        bool ok;
        const char* errorPart;
    };
    const Case cases[] = {
        {"click Canvas/Buy", true, ""},
        {"click Canvas/Hidden", false, "inactive"},
        {"click Canvas/Locked", false, "not interactable"},
        {"click Canvas/Covered", false, "covered by 'Canvas/Cover'"},
        {"click Canvas/Nowhere", false, "no object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const nlohmann::json r = Run(c.line);
        EXPECT_EQ(r["ok"], c.ok);
        if (!c.ok) {
            EXPECT_NE(r["error"].get<std::string>().find(c.errorPart), std::string::npos) << r;
        }
    }
    // Five click commands ran but one click was recorded, so a refusal has to stop the press as
    // well as report an error.
    EXPECT_EQ(clicks, std::vector<std::string>{"Buy"});

    // A press held over frames, then released: the press is the player's.
    EXPECT_TRUE(Run("press Canvas/Buy")["ok"]);
    EXPECT_EQ(buy->currentSelectionState(), SelectionState::Pressed);
    EXPECT_TRUE(Run("release Canvas/Buy")["ok"]);
    // The record is not cleared in between: the first "Buy" is from the click command, the second
    // from press and release. The outer parentheses keep the macro from splitting the list at its
    // comma.
    EXPECT_EQ(clicks, (std::vector<std::string>{"Buy", "Buy"}));
    EXPECT_FALSE(Run("release Canvas/Buy")["ok"]) << "nothing is pressed any more";
}

TEST_F(UiCommandsTest, GetReportsWhatTheWidgetShows) {
    Button* b = MakeButton("Gauge", canvas);
    auto* image = b->GetComponent<Image>();
    image->type = ImageType::Filled;
    image->SetFillAmount(0.25f);
    image->sprite = Sprite::Create(std::make_shared<Texture2D>(4, 4, Color::White(), "Nitro"));
    image->color = {1, 0, 0, 1};
    b->SetInteractable(false);
    GameObject* label = GameObject::Create("Label", b->transform());
    Widget(label, {0, 0}, {100, 20});
    label->AddComponent<Text>()->text = "In usage";

    const nlohmann::json g = Run("get Canvas/Gauge");
    ASSERT_TRUE(g["ok"]) << g;
    // 0.25 is exact in binary, so the float survives the trip through JSON and can be compared for
    // equality.
    EXPECT_EQ(g["fillAmount"], 0.25);
    EXPECT_EQ(g["sprite"], "Nitro");
    EXPECT_EQ(g["interactable"], false);
    EXPECT_EQ(g["color"], nlohmann::json::array({1.0, 0.0, 0.0, 1.0}));
    EXPECT_EQ(g["activeInHierarchy"], true);
    EXPECT_EQ(Run("get Canvas/Gauge/Label")["text"], "In usage");

    label->SetActive(false);
    const nlohmann::json l = Run("get Canvas/Gauge/Label");
    EXPECT_EQ(l["activeSelf"], false);
    EXPECT_EQ(l["drawn"], false);
}

// Sums the pointer's horizontal movement while held, as the menu's orbit camera does.
struct Orbit : Component {
    float sum = 0.0f;
    int presses = 0;
    void Update() override {
        if (Input::GetMouseButtonDown(0)) ++presses;
        // Movement counts only while the button is held, so the pointer-move that positions the
        // pointer adds nothing to the sum.
        if (Input::GetMouseButton(0)) sum += Input::GetAxis("Mouse X");
    }
};

TEST_F(UiCommandsTest, KeysAndDragsReachTheGameOverFrames) {
    EXPECT_TRUE(Run("key down W")["ok"]);
    EXPECT_TRUE(Input::GetKey(KeyCode::W));
    EXPECT_FALSE(Run("key down w")["ok"]) << "already held";
    EXPECT_TRUE(Run("key up W")["ok"]);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
    // Starts with a valid key name, so matching on a prefix would wrongly accept it.
    EXPECT_FALSE(Run("key down Warp")["ok"]);

    auto* orbit = GameObject::Create("Camera")->AddComponent<Orbit>();
    EXPECT_TRUE(Run("pointer-move 100 100")["ok"]);
    EXPECT_TRUE(Run("pointer-drag 120 -40")["ok"]);
    EXPECT_EQ(orbit->presses, 1);
    EXPECT_NEAR(orbit->sum, 120 * Input::kMouseAxisSensitivity, 1e-4f);
    EXPECT_FALSE(Input::GetMouseButton(0)) << "a drag it pressed for, it releases";
    // Start plus drag: 100 + 120 = 220 and 100 - 40 = 60.
    EXPECT_EQ(Input::mousePosition(), (Vector3{220, 60, 0}));

    // An infinite drag once reached a float-to-int cast.
    for (const char* line : {"pointer-drag 3e38 3e38", "pointer-drag 1e39 0", "pointer-move 5 nan",
                             "pointer-move 1e6 0", "pointer-drag 1 2x"}) {
        // 3e38 still fits in a float while 1e39 does not, so both sides of that limit are tried,
        // along with nan and trailing text.
        EXPECT_FALSE(Run(line)["ok"]) << line;
    }
    // Refused commands must leave the pointer where the good drag ended and add no press.
    EXPECT_EQ(Input::mousePosition(), (Vector3{220, 60, 0}));
    EXPECT_EQ(orbit->presses, 1);
}

}  // namespace
}  // namespace ui_test

namespace ui_test {
namespace {

TEST_F(UiCommandsTest, FingersGoThroughTheSameQueueAndRefuseWhatAFingerCannotDo) {
    Button* shift = MakeButton("Shift", canvas, {300, 0});
    MakeButton("Gas", canvas, {-300, 0});
    const Vector2 gas = FromCentre({-300, 0}), up = FromCentre({300, 0});
    auto at = [](const char* what, int id, Vector2 p) {
        // to_string writes floats in fixed notation with six decimals, so the command never
        // receives an exponent.
        return std::string("touch ") + what + " " + std::to_string(id) + " " + std::to_string(p.x) +
               " " + std::to_string(p.y);
    };
    const nlohmann::json held = Run(at("down", 1, gas));
    EXPECT_EQ(held["holds"], "Canvas/Gas") << held;
    EXPECT_TRUE(Run(at("down", 2, up))["ok"]);
    EXPECT_EQ(shift->currentSelectionState(), SelectionState::Pressed);
    EXPECT_TRUE(Run("touch up 2")["ok"]);
    // Finger 2 clicks on lifting while finger 1 still holds Gas, which therefore has no click yet.
    EXPECT_EQ(clicks, std::vector<std::string>{"Shift"});
    EXPECT_TRUE(Input::IsPointerDown(1)) << "the other finger is still down";

    struct Case {
        std::string line;
        const char* errorPart;
    };
    // The first two rows rely on the state above: finger 1 is down and finger 2 has been lifted.
    const Case cases[] = {
        {at("down", 1, gas), "already down"},
        {"touch up 2", "not down"},
        {"touch cancel 7", "not down"},
        {at("move", 9, gas), "not down"},
        {"touch down 3 10", "usage"},
        {"touch up", "usage"},
        {"touch lift 1", "usage"},
        {"touch down -1 10 10", "out of range"},
        {"touch down 3 x 10", "usage"},
        {"window 1280", "usage"},
        {"window 1280x", "usage"},
        {"window 0x720", "out of range"},
        {"window 99999x720", "out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const nlohmann::json r = Run(c.line);
        EXPECT_FALSE(r["ok"]);
        EXPECT_NE(r["error"].get<std::string>().find(c.errorPart), std::string::npos) << r;
    }
    EXPECT_EQ(clicks.size(), 1u) << "a refused command pressed nothing";

    // Ten fingers at most, as a window follows.
    for (int id = 10; id < 19; ++id) EXPECT_TRUE(Run(at("down", id, FromCentre({0, 300})))["ok"]);
    EXPECT_NE(Run(at("down", 30, up))["error"].get<std::string>().find("10 fingers"),
              std::string::npos);

    Run("touch cancel 1");
    EXPECT_FALSE(Input::IsPointerDown(1));

    const nlohmann::json resized = Run("window 2340x1080");
    EXPECT_EQ(resized["width"], 2340);
    EXPECT_EQ(Screen::width(), 2340);
    EXPECT_EQ(Screen::height(), 1080);
}

}  // namespace
}  // namespace ui_test
