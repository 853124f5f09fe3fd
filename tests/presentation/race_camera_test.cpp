// The race camera: inert without targets, the gap correction's limits, the
// opponent as the look target, and targets that go away.

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "presentation/game_play_camera.h"
#include "race/flow/bot.h"
#include "race/flow/ghost_car_manager.h"

namespace {

const engine::Vector3 kOffset{2.0f, 3.0f, -8.0f};

// The camera starts at (50, 50, 50), well away from any place the offset could take it, so a
// camera that moved and one that stood still cannot be confused. It is given no opponent directly;
// the tests hand it one through the manager's botRacer.
class RaceCameraTest : public ::testing::Test {
  protected:
    RaceCameraTest() {
        engine::GameObject* o = engine::GameObject::Create("Main Camera");
        o->transform()->SetPosition({50, 50, 50});
        lens = o->AddComponent<engine::Camera>();
        camera = o->AddComponent<ZK_GamePlayCamera>();
        camera->positionOffset = kOffset;
        player = engine::GameObject::Create("Player")->transform();
        manager = engine::GameObject::Create("Race")->AddComponent<ZK_GhostCarManager>();
    }

    // Each call replaces the manager's opponent, and the returned transform lets a test move or
    // destroy the car afterwards.
    engine::Transform* Opponent(engine::Vector3 at) {
        engine::GameObject* car = engine::GameObject::Create("Opponent");
        car->transform()->SetPosition(at);
        manager->botRacer = car->AddComponent<ZK_Bot>();
        return car->transform();
    }
    engine::Vector3 Position() const { return camera->transform()->Position(); }
    // Long enough for the 0.1 s smoothing to settle.
    void Settle() { world.Frames(200, 0.02); }

    engine::LogCapture log;
    engine::World world;
    engine::Camera* lens = nullptr;
    ZK_GamePlayCamera* camera = nullptr;
    engine::Transform* player = nullptr;
    ZK_GhostCarManager* manager = nullptr;
};

// A follow target alone is not enough: after 4 s of frames the position is still exactly the
// starting one.
TEST_F(RaceCameraTest, StaysPutWithoutAnOpponentOrALookTarget) {
    camera->SetFollowTarget(player);
    Settle();
    EXPECT_EQ(Position(), engine::Vector3(50, 50, 50));
}

// The player stays at the origin, so the opponent's z is the gap itself. Gaps are limited to the
// range from -10 to 15.
TEST_F(RaceCameraTest, GapCorrectionIsClampedBehindAndAhead) {
    camera->SetFollowTarget(player);
    engine::Transform* opponent = Opponent({4.8f, 0, 0});
    struct Case {
        float gap, sameAs;
    } cases[] = {{20.0f, 15.0f}, {-30.0f, -10.0f}, {5.0f, 5.0f}};
    // Each case settles twice, first at the raw gap and then at the gap it should count as, and
    // both must end at the same z. A gap of 20 counts as 15 and gives -8 - 0.08 - 15 = -23.08,
    // while -30 counts as -10 and gives 1.92.
    for (const Case& c : cases) {
        opponent->SetPosition({4.8f, 0, c.gap});
        Settle();
        const engine::Vector3 far = Position();
        opponent->SetPosition({4.8f, 0, c.sameAs});
        Settle();
        EXPECT_NEAR(far.z, Position().z, 1e-3f) << c.gap;
        // Level cars put the camera at its default offset; a gap slides it
        // back by the clamped gap.
        EXPECT_NEAR(Position().z, kOffset.z - 0.08f - c.sameAs, 1e-3f) << c.gap;
        EXPECT_NEAR(Position().x, kOffset.x, 1e-3f);
        EXPECT_NEAR(Position().y, kOffset.y, 1e-3f);
    }
    EXPECT_EQ(camera->LookTraget.Get(), opponent);
    // It looks at the opponent.
    const engine::Vector3 toOpponent = (opponent->Position() - Position()).Normalized();
    // Both vectors have length one, so a dot product of 1 means they point the same way.
    EXPECT_NEAR(engine::Vector3::Dot(camera->transform()->Forward(), toOpponent), 1.0f, 1e-4f);
}

// The gap is measured to the look target, not to the opponent. The marker at z = 30 is clamped to
// 15 and gives -23.08, where the level opponent would have given -8.08.
TEST_F(RaceCameraTest, ALookTargetSetInTheSceneIsKeptOverTheOpponent) {
    engine::Transform* marker = engine::GameObject::Create("Marker")->transform();
    marker->SetPosition({0, 0, 30});
    camera->LookTraget = marker;
    camera->SetFollowTarget(player);
    Opponent({4.8f, 0, 0});
    Settle();
    EXPECT_EQ(camera->LookTraget.Get(), marker);
    EXPECT_NEAR(Position().z, kOffset.z - 0.08f - 15.0f, 1e-3f);
}

TEST_F(RaceCameraTest, AnOpponentThatGoesAwayLeavesTheCameraWhereItIs) {
    camera->SetFollowTarget(player);
    engine::Transform* opponent = Opponent({4.8f, 0, 0});
    Settle();
    const engine::Vector3 before = Position();
    engine::DestroyImmediate(opponent->gameObject());
    // Moving the player 40 m would drag a working camera along, so an unchanged position shows
    // that it has stopped following.
    player->SetPosition({0, 0, 40});
    Settle();
    EXPECT_EQ(Position(), before);
    // Taken once for the life of the scene: a later opponent is not looked at.
    Opponent({4.8f, 0, 40});
    Settle();
    EXPECT_EQ(Position(), before);
    EXPECT_EQ(camera->LookTraget.Get(), nullptr);
}

TEST_F(RaceCameraTest, UsesTheFastestViewDistances) {
    EXPECT_TRUE(lens->layerCullSpherical);
    EXPECT_FLOAT_EQ(lens->layerCullDistances[0], 250.0f);
}

}  // namespace
