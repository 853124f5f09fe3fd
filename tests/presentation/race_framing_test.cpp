// What the race camera shows over whole races, as the game loads and drives
// them: every frame from the line to the finish the player's car is in the
// picture and large, the rival is in it whenever it is within reach, on the
// line the player's car stands clear of the dashboard and its hint, and the
// top bar's progress strip shows who leads.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "data/progress_data.h"
#include "engine/core/engine.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/rect.h"
#include "engine/ui/rect_transform.h"
#include "presentation/game_top_panel_controller.h"
#include "race/drivetrain/drag_car_controller.h"
#include "race/flow/bot.h"
#include "race/flow/game_play_controller.h"
#include "race/flow/ghost_car_manager.h"
#include "race_scene_fixture.h"

namespace {

using Controller = ZK_GamePlayController;
using State = Controller::RaceState;

// The player's car, measured by its bounds' box, is never smaller than this
// share of the picture's height; the rival is in the picture whenever the
// gap between the cars is within this many metres.
constexpr float kSmallestCar = 0.12f;
constexpr float kRivalReach = 30.0f;

// A car's box in the picture: 0..1 of the screen, from the bottom left.
struct Projected {
    bool inFront = false;  // every corner in front of the camera
    float left = 0, right = 0, bottom = 0, top = 0;
    float Height() const { return std::min(top, 1.0f) - std::max(bottom, 0.0f); }
    float CentreX() const { return (left + right) * 0.5f; }
    float CentreY() const { return (bottom + top) * 0.5f; }
    bool CentreInPicture() const {
        return inFront && CentreX() > 0 && CentreX() < 1 && CentreY() > 0 && CentreY() < 1;
    }
};

engine::Bounds CarBounds(const engine::GameObject& car) {
    engine::Bounds all;
    bool any = false;
    for (const engine::MeshRenderer* r : car.GetComponentsInChildren<engine::MeshRenderer>()) {
        // The car as a player sees it: its body and wheels, not the soft
        // shadow on the road or the lamps' halo round it.
        const std::string& part = r->gameObject()->Name();
        if (part == "Shadow" || part == "HeadGlow" || part == "TailGlow") continue;
        engine::Bounds b;
        if (!r->WorldBounds(b)) continue;
        if (any) {
            all.Encapsulate(b);
        } else {
            all = b;
            any = true;
        }
    }
    return all;
}

Projected Project(const engine::Camera& camera, const engine::Bounds& box) {
    Projected p;
    p.inFront = true;
    p.left = p.bottom = 1e9f;
    p.right = p.top = -1e9f;
    for (int i = 0; i < 8; ++i) {
        const engine::Vector3 corner{(i & 1) ? box.max().x : box.min().x,
                                     (i & 2) ? box.max().y : box.min().y,
                                     (i & 4) ? box.max().z : box.min().z};
        const engine::Vector3 v = camera.WorldToViewportPoint(corner);
        if (v.z <= camera.nearClipPlane) p.inFront = false;
        p.left = std::min(p.left, v.x);
        p.right = std::max(p.right, v.x);
        p.bottom = std::min(p.bottom, v.y);
        p.top = std::max(p.top, v.y);
    }
    return p;
}

// What one race showed, frame by frame from the line to the finish.
struct Framing {
    int frames = 0;
    float smallestCar = 1e9f;
    int carOutOfPicture = 0;
    int rivalFramesInReach = 0;
    int rivalOutOfPicture = 0;
    float widestGapSeen = 0;  // the largest gap at which the rival was looked for
    float widestTurn = 0;     // degrees between the view and the road's line
    int lineFrames = 0;
    int carUnderTheDashboard = 0;
    // Frames where the top bar's dots stood in the wrong order for the
    // cars, or the gap between them showed the wrong leader's colour.
    int stripWrong = 0;
    // The first frame of each kind of fault, said in words.
    std::string carFault, rivalFault, lineFault, stripFault;
};

// Watches the picture after everything else of the frame has run, just
// before it would be drawn.
class FramingProbe : public engine::Component {
  public:
    Framing seen;

    void LateUpdate() override {
        Controller* race = Controller::Instance();
        const engine::Camera* camera = engine::Camera::main();
        if (!race || !camera || !race->Player()) return;
        const State state = race->State();
        if (state != State::Line && state != State::Countdown && state != State::Racing) return;
        ZK_DragCarController* player = race->Player();
        const engine::Bounds own = CarBounds(*player->gameObject());
        const Projected car = Project(*camera, own);
        ++seen.frames;
        const float along = std::fabs(camera->transform()->Forward().z);
        seen.widestTurn = std::max(seen.widestTurn, std::acos(std::min(along, 1.0f)) * 57.29578f);
        const float height = car.inFront ? car.Height() : 0.0f;
        seen.smallestCar = std::min(seen.smallestCar, height);
        const float z = player->transform()->Position().z;
        if (!car.CentreInPicture() || height < kSmallestCar) {
            ++seen.carOutOfPicture;
            Note(seen.carFault, "car at z " + std::to_string(z) + " height " +
                                    std::to_string(height) + " centre " +
                                    std::to_string(car.CentreX()) + "," +
                                    std::to_string(car.CentreY()));
        }
        ZK_GhostCarManager* ghost = race->GhostManager();
        if (ZK_Bot* bot = ghost ? ghost->botRacer.Get() : nullptr) {
            const float gap = bot->transform()->Position().z - z;
            Strip(gap);
            if (std::fabs(gap) <= kRivalReach) {
                ++seen.rivalFramesInReach;
                seen.widestGapSeen = std::max(seen.widestGapSeen, std::fabs(gap));
                if (!Project(*camera, CarBounds(*bot->gameObject())).CentreInPicture()) {
                    ++seen.rivalOutOfPicture;
                    Note(seen.rivalFault, "rival out at gap " + std::to_string(gap) +
                                              ", car at z " + std::to_string(z));
                }
            }
        }
        if (state == State::Line) {
            ++seen.lineFrames;
            const auto w = static_cast<float>(engine::Screen::width());
            const auto h = static_cast<float>(engine::Screen::height());
            const engine::Rect box =
                engine::Rect::MinMax(car.left * w, car.bottom * h, car.right * w, car.top * h);
            for (const char* name : {"Dashboard", "ShiftLights", "gasPedal"}) {
                engine::GameObject* ui = engine::GameObject::Find(name);
                if (!ui || !ui->activeInHierarchy()) continue;
                const engine::Rect rect = ui->GetComponent<engine::RectTransform>()->ScreenRect();
                if (Overlaps(box, rect)) {
                    ++seen.carUnderTheDashboard;
                    Note(seen.lineFault, std::string("car under ") + name + ", its box " +
                                             std::to_string(box.x) + "," + std::to_string(box.y) +
                                             " to " + std::to_string(box.xMax()) + "," +
                                             std::to_string(box.yMax()) + ", its top " +
                                             std::to_string(rect.yMax()));
                }
            }
        }
    }
    const char* TypeName() const override { return "FramingProbe"; }

  private:
    // The strip is redrawn in the frame's Update from the cars as they
    // stood; a metre's gap is more than a pixel of it.
    void Strip(float gap) {
        auto* panel = engine::FindObjectOfType<GameTopPanelController>();
        if (!panel || std::fabs(gap) < 1.0f) return;
        const float own = panel->playerDot->anchoredPosition().x;
        const float rival = panel->rivalDot->anchoredPosition().x;
        const bool leads = gap < 0.0f;
        const engine::Color leader = leads ? engine::Color{0.231f, 0.820f, 0.435f, 1.0f}
                                           : engine::Color{1.0f, 0.231f, 0.231f, 1.0f};
        if ((own > rival) != leads || !(panel->gapFill->color == leader) ||
            std::fabs(panel->gapBar->sizeDelta().x - std::fabs(own - rival)) > 0.01f) {
            ++seen.stripWrong;
            Note(seen.stripFault, "strip at gap " + std::to_string(gap) + ": dots " +
                                      std::to_string(own) + ", " + std::to_string(rival));
        }
    }
    static bool Overlaps(const engine::Rect& a, const engine::Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
               b.y < a.y + a.height;
    }
    static void Note(std::string& first, const std::string& what) {
        if (first.empty()) first = what;
    }
};

class RaceFramingTest : public RaceSceneFixture {
  protected:
    // Drives a whole race with the strategy and returns what the camera
    // showed, after a second on the line before the first gas press.
    Framing Race(const char* scene, int ranking, const std::string& strategy, bool& won) {
        if (!LoadToLine(scene, ranking)) return {};
        auto* probe = engine::GameObject::Create("FramingProbe")->AddComponent<FramingProbe>();
        world->RunFor(1.0, kFrame);
        EXPECT_TRUE(Drive(strategy)) << out.str();
        won = Controller::Instance()->Won();
        return probe->seen;
    }
};

TEST_F(RaceFramingTest, BothCarsStayInThePictureOverWholeRacesWonLostAndClose) {
    struct Case {
        const char* scene;
        int ranking;
        const char* strategy;
        const char* outcome;
    } cases[] = {
        {"ZK_City_Night", 25, "perfect+nitro", "won by far"},
        {"ZK_City_Night", 25, "idle", "lost by far"},
        {"ZK_MCP_Night", 20, "average", "close"},
        {"ZK_DesertTrack", 25, "good", "training"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.strategy);
        bool won = false;
        const Framing f = Race(c.scene, c.ranking, c.strategy, won);
        std::printf(
            "[ framing  ] %-15s rank %2d %-14s %-5s: %d frames, smallest car %.3f, "
            "rival looked for in %d frames (gap up to %.1f m), widest turn %.0f deg\n",
            c.scene, c.ranking, c.strategy, won ? "won" : "lost", f.frames, f.smallestCar,
            f.rivalFramesInReach, f.widestGapSeen, f.widestTurn);
        EXPECT_GT(f.frames, 300);
        EXPECT_GT(f.lineFrames, 30);
        EXPECT_EQ(f.carOutOfPicture, 0) << f.carFault;
        EXPECT_GE(f.smallestCar, kSmallestCar);
        EXPECT_EQ(f.rivalOutOfPicture, 0) << f.rivalFault;
        EXPECT_EQ(f.carUnderTheDashboard, 0) << f.lineFault;
        EXPECT_EQ(f.stripWrong, 0) << f.stripFault;
    }
}

// The lens is the same on every screen, so a narrower one sees less to the
// sides: both cars must still be in it from 4:3 to 21:9. (The race screen's
// own layout at those shapes is its builder's to keep clear of the car.)
TEST_F(RaceFramingTest, BothCarsStayInThePictureOnNarrowAndWideScreens) {
    struct Shape {
        int width, height;
    } shapes[] = {{960, 720}, {1680, 720}};
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        engine::Screen::SetSize(shape.width, shape.height);
        bool won = false;
        const Framing f = Race("ZK_City_Night", 25, "perfect+nitro", won);
        std::printf("[ framing  ] %dx%d: smallest car %.3f\n", shape.width, shape.height,
                    f.smallestCar);
        EXPECT_TRUE(won);
        EXPECT_EQ(f.carOutOfPicture, 0) << f.carFault;
        EXPECT_GE(f.smallestCar, kSmallestCar);
        EXPECT_EQ(f.rivalOutOfPicture, 0) << f.rivalFault;
    }
    engine::Screen::Reset();
}

}  // namespace
