// A fixed race on the test strip with its figures pinned: engine speed,
// speed and position of both cars at fixed physics steps, and both finish
// times. Any drift of the drivetrain, the wheels or the integrator shows here
// first. When a change of the physics is meant, rerun with
// SHIFTPOINT_PRINT_GOLDEN=1, check the new figures make sense, and paste them.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "engine/core/engine.h"
#include "race/flow/bot.h"
#include "race/rigs/test_strip.h"
#include "race_test_support.h"

namespace {

using race_test::RaceWorld;

struct Sample {
    int step;
    float playerRpm, playerSpeed, playerZ, opponentZ;
};

// Gas from step 0, launch at step 60 (1.2 s of revving), every up-shift at
// 6450 rev/min; the opponent's own driver runs beside it.
class GoldenRaceTest : public RaceWorld {
  protected:
    std::vector<Sample> Run(float& playerFinish, float& opponentFinish) {
        TestStrip strip = BuildTestStrip();
        CarRigSpec playerSpec;
        CarRig player = SpawnCarRig(playerSpec, strip.PlayerStart(), "Player");
        CarRigSpec opponentSpec;
        opponentSpec.carType = ZK_DragCarController::CarType::Bot;
        opponentSpec.layer = engine::Layers::kGhost;
        opponentSpec.withBot = true;
        opponentSpec.peak = 265.0f;
        CarRig opponent = SpawnCarRig(opponentSpec, strip.BotStart(), "Opponent");

        std::vector<Sample> samples;
        player.car->StepOnGas();
        for (int step = 1; step <= 1200; ++step) {
            if (step == 60) {
                player.car->Launch();
                opponent.bot->Launch();
            }
            if (player.car->IsLaunched() && player.car->CurrnetRPM() >= 6450.0f) {
                player.car->ShiftUp();
            }
            Steps(1);
            if (step % 100 == 0) {
                samples.push_back({step, player.car->CurrnetRPM(), player.car->Speed(),
                                   player.root->transform()->Position().z,
                                   opponent.root->transform()->Position().z});
            }
            if (player.car->FinishTime() > 0.0f && opponent.bot->FinishTime > 0.0f) break;
        }
        playerFinish = player.car->FinishTime() - player.car->LaunchTime();
        opponentFinish = opponent.bot->raceTime();
        return samples;
    }
};

// Figures of RelWithDebInfo, Debug and sanitizer builds alike: the math is
// plain IEEE float without fused operations, so only a change of the model
// moves them.
constexpr float kPlayerFinish = 13.599999f;
constexpr float kOpponentFinish = 13.780000f;
const Sample kSamples[] = {
    {100, 4199.981445f, 11.977905f, 2.749988f, 2.849092f},
    {200, 5207.822266f, 35.192513f, 30.436853f, 30.812248f},
    {300, 5749.071777f, 48.573231f, 77.486885f, 77.218430f},
    {400, 5762.692871f, 58.331207f, 137.167725f, 135.743484f},
    {500, 5665.762207f, 66.012367f, 206.428055f, 203.493439f},
    {600, 6187.233398f, 72.191963f, 283.327332f, 278.643097f},
    {700, 6610.159668f, 77.236755f, 366.449005f, 359.829468f},
};

TEST_F(GoldenRaceTest, AFixedRaceRunsAsPinned) {
    float playerFinish = 0.0f, opponentFinish = 0.0f;
    const std::vector<Sample> samples = Run(playerFinish, opponentFinish);
    if (std::getenv("SHIFTPOINT_PRINT_GOLDEN")) {
        std::printf("constexpr float kPlayerFinish = %.6ff;\n", playerFinish);
        std::printf("constexpr float kOpponentFinish = %.6ff;\n", opponentFinish);
        for (const Sample& s : samples) {
            std::printf("    {%d, %.6ff, %.6ff, %.6ff, %.6ff},\n", s.step, s.playerRpm,
                        s.playerSpeed, s.playerZ, s.opponentZ);
        }
    }
    // A relative tolerance far below anything a change of the model makes,
    // far above what a different compiler's last bit makes.
    auto expectClose = [](float actual, float pinned, const char* what, int step) {
        EXPECT_NEAR(actual, pinned, 1e-4f * (1.0f + std::abs(pinned))) << what << " at " << step;
    };
    expectClose(playerFinish, kPlayerFinish, "player finish", 0);
    expectClose(opponentFinish, kOpponentFinish, "opponent finish", 0);
    ASSERT_EQ(samples.size(), std::size(kSamples));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const Sample& s = samples[i];
        const Sample& pinned = kSamples[i];
        ASSERT_EQ(s.step, pinned.step);
        expectClose(s.playerRpm, pinned.playerRpm, "rpm", s.step);
        expectClose(s.playerSpeed, pinned.playerSpeed, "speed", s.step);
        expectClose(s.playerZ, pinned.playerZ, "player z", s.step);
        expectClose(s.opponentZ, pinned.opponentZ, "opponent z", s.step);
    }
}

}  // namespace
