// The sense of speed over whole races, as the game loads and drives them:
// the field of view follows the speed and the nitro, each up-shift spits a
// flame, the nitro's flame burns exactly while the nitro does, the air
// streaks only at speed, the tyres smoke after a launch over the band and
// not after one in it, the flames are tapered, unlit shapes that fade at
// their tips, and with the preference off none of it is built.

#include "presentation/race_effects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "content/race/race_visuals.h"
#include "data/car_part.h"
#include "data/car_template.h"
#include "engine/core/engine.h"
#include "engine/io/preference_store.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "race/drivetrain/drag_car_controller.h"
#include "race_scene_fixture.h"

namespace {

using Controller = ZK_GamePlayController;
using State = Controller::RaceState;

// Whether any of the effects' pieces of this name shows.
bool Active(const std::string& name) {
    engine::GameObject* root = engine::GameObject::Find("RaceEffects");
    if (!root) return false;
    for (const engine::Transform* piece : root->transform()->Children()) {
        if (piece->gameObject()->Name() == name && piece->gameObject()->activeInHierarchy()) {
            return true;
        }
    }
    return false;
}

// Whether a streak shows within the effects' clearance of the lens.
bool StreakByTheLens(const engine::Vector3& eye) {
    engine::GameObject* root = engine::GameObject::Find("RaceEffects");
    if (!root) return false;
    for (const engine::Transform* piece : root->transform()->Children()) {
        if (piece->gameObject()->Name() != "Streak" || !piece->gameObject()->activeInHierarchy())
            continue;
        const engine::Vector3 at = piece->Position();
        const float halfLength = 0.5f * piece->LocalScale().z;
        if (std::hypot(at.x - eye.x, at.y - eye.y) < RaceEffects::kStreakClearOfLens &&
            std::abs(at.z - eye.z) < halfLength + RaceEffects::kStreakClearOfLens)
            return true;
    }
    return false;
}

// What the effects did, frame by frame from the line to the finish.
struct Seen {
    float lineFieldOfView = -1.0f;
    float widestBeside = 0.0f;  // field of view less the speed's share
    float widestAtSpeed = 0.0f;
    int streaksAtTheLine = 0;
    int streaksAtSpeed = 0;
    int streaksByTheLens = 0;  // frames with a streak the camera flies through
    int fastFrames = 0;
    int shifts = 0;
    int shiftsWithoutFlame = 0;
    int nitroFrames = 0;
    int nitroFlameWrong = 0;
    int smokeFrames = 0;
};

class EffectsProbe : public engine::Component {
  public:
    Seen seen;
    float restFieldOfView = 0.0f;

    void LateUpdate() override {
        Controller* race = Controller::Instance();
        ZK_DragCarController* car = race ? race->Player() : nullptr;
        const engine::Camera* lens = engine::Camera::main();
        if (!car || !lens || race->State() == State::Finished) return;
        if (car != hooked_) {
            hooked_ = car;
            car->OnShift.Subscribe([this](const ShiftEvent& shift) {
                if (shift.kind == ShiftEvent::Kind::Up) ++pendingShifts_;
            });
        }
        const float speed = car->CurrentVelocity();
        const bool nitro = car->nitroBoost > 0.0f;
        const bool streaks = Active("Streak");
        if (StreakByTheLens(lens->transform()->Position())) ++seen.streaksByTheLens;
        if (race->State() == State::Line) {
            seen.lineFieldOfView = lens->fieldOfView;
            if (streaks) ++seen.streaksAtTheLine;
        }
        if (speed > RaceEffects::kStreakSpeed + 4.0f) {
            ++seen.fastFrames;
            if (streaks) ++seen.streaksAtSpeed;
        }
        seen.widestAtSpeed = std::max(seen.widestAtSpeed, lens->fieldOfView);
        seen.widestBeside =
            std::max(seen.widestBeside, lens->fieldOfView - restFieldOfView -
                                            RaceEffects::kFieldOfViewPerSpeed * speed);
        // A shift heard during this frame's physics shows its flame now.
        if (pendingShifts_ > 0 && !nitro) {
            seen.shifts += pendingShifts_;
            if (!Active("ShiftFlame")) seen.shiftsWithoutFlame += pendingShifts_;
        }
        pendingShifts_ = 0;
        if (nitro) ++seen.nitroFrames;
        if (Active("NitroFlame") != nitro) ++seen.nitroFlameWrong;
        if (Active("Smoke")) ++seen.smokeFrames;
    }
    const char* TypeName() const override { return "EffectsProbe"; }

  private:
    ZK_DragCarController* hooked_ = nullptr;
    int pendingShifts_ = 0;
};

class RaceEffectsTest : public RaceSceneFixture {
  protected:
    Seen Race(const std::string& strategy) {
        if (!LoadToLine("ZK_City_Night", 25)) return {};
        auto* probe = engine::GameObject::Create("EffectsProbe")->AddComponent<EffectsProbe>();
        probe->restFieldOfView = content::kRaceFieldOfView;
        world->RunFor(0.5, kFrame);
        EXPECT_TRUE(Drive(strategy)) << out.str();
        return probe->seen;
    }
    void GiveNitro() {
        data->currentlyUsingCar->FindPart(CarPart::PartType::Nitro)->upgradeLevel = 2;
    }
};

TEST_F(RaceEffectsTest, GrowWithSpeedShiftsAndNitroAndSmokeOnlyAfterALateLaunch) {
    GiveNitro();
    struct Case {
        const char* strategy;
        bool smoke;  // the held-gas launch is over the band
        bool nitro;
        int shifts;  // up-shifts seen without the nitro burning, at least
    } cases[] = {{"perfect+nitro", false, true, 1}, {"average", true, false, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strategy);
        const Seen s = Race(c.strategy);
        EXPECT_FLOAT_EQ(s.lineFieldOfView, content::kRaceFieldOfView);
        EXPECT_GT(s.widestAtSpeed, content::kRaceFieldOfView + 8.0f);
        EXPECT_EQ(s.streaksAtTheLine, 0);
        EXPECT_GT(s.fastFrames, 100);
        EXPECT_EQ(s.streaksAtSpeed, s.fastFrames);
        EXPECT_EQ(s.streaksByTheLens, 0);
        EXPECT_GE(s.shifts, c.shifts);
        EXPECT_EQ(s.shiftsWithoutFlame, 0);
        EXPECT_EQ(s.nitroFrames > 0, c.nitro);
        EXPECT_EQ(s.nitroFlameWrong, 0);
        EXPECT_EQ(s.smokeFrames > 30, c.smoke) << s.smokeFrames;
        // Only the nitro widens the view beyond what the speed does.
        EXPECT_EQ(s.widestBeside > RaceEffects::kFieldOfViewNitro * 0.5f, c.nitro)
            << s.widestBeside;
    }
}

TEST_F(RaceEffectsTest, ThePreferenceOffLeavesThemOut) {
    engine::PreferenceStore::Instance().SetInt(RaceEffects::kPreferenceKey, 0);
    const Seen s = Race("perfect");
    EXPECT_EQ(engine::FindObjectOfType<RaceEffects>(), nullptr);
    EXPECT_FLOAT_EQ(s.widestAtSpeed, content::kRaceFieldOfView);
    EXPECT_EQ(s.streaksAtSpeed, 0);
    EXPECT_EQ(s.smokeFrames, 0);
}

TEST_F(RaceEffectsTest, FlamesTaperFromTheExhaustToATipThatFadesOut) {
    ASSERT_TRUE(LoadToLine("ZK_City_Night", 25));
    engine::GameObject* root = engine::GameObject::Find("RaceEffects");
    ASSERT_NE(root, nullptr);
    for (const char* name : {"ShiftFlame", "NitroFlame", "NitroGlow"}) {
        SCOPED_TRACE(name);
        const engine::Transform* piece = nullptr;
        for (const engine::Transform* child : root->transform()->Children()) {
            if (child->gameObject()->Name() == name) piece = child;
        }
        ASSERT_NE(piece, nullptr);
        const auto* filter = piece->gameObject()->GetComponent<engine::MeshFilter>();
        ASSERT_TRUE(filter && filter->mesh);
        const engine::Mesh& mesh = *filter->mesh;
        // Unlit: all of its colour is emitted, and no lamp is paid for.
        EXPECT_TRUE(mesh.normals().empty());
        // The local Z runs from the root (+0.5) to the tip (-0.5): the girth
        // at each vertex must not grow past the widest point near the root.
        float widestAt = 0.0f, widest = 0.0f, tipAlpha = 1.0f, tipGirth = 1.0f;
        for (std::size_t i = 0; i < mesh.vertexCount(); ++i) {
            const engine::Vector3 p = mesh.positions()[i];
            const float girth = std::sqrt(p.x * p.x + p.y * p.y);
            if (girth > widest) widest = girth, widestAt = p.z;
            if (p.z <= -0.5f + 1e-4f) {
                tipAlpha = std::min(tipAlpha, mesh.colors()[i].a);
                tipGirth = std::min(tipGirth, girth);
            }
        }
        EXPECT_GT(widestAt, 0.0f);
        EXPECT_FLOAT_EQ(tipGirth, 0.0f);
        EXPECT_FLOAT_EQ(tipAlpha, 0.0f);
        // From the widest ring back to the tip the flame only narrows.
        std::map<float, float, std::greater<>> girthAt;  // root first
        for (const engine::Vector3& p : mesh.positions()) {
            float& g = girthAt[p.z];
            g = std::max(g, std::sqrt(p.x * p.x + p.y * p.y));
        }
        float previous = widest;
        for (const auto& [z, girth] : girthAt) {
            if (z >= widestAt) continue;
            EXPECT_LT(girth, previous) << "at " << z;
            previous = girth;
        }
    }
}

}  // namespace
