#include "content/sounds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "content/cars/car_models.h"
#include "content/sine_sum.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "race/drivetrain/drag_car_controller.h"
#include "support/clip_tone.h"

using namespace engine;

namespace {

// Strength of one frequency in a clip, as an amplitude.
double Strength(const AudioClip& clip, double hz) { return support::ToneStrength(clip, hz); }

// Played round and round, the step from the last sample back to the first is
// no bigger than the clip's steps inside itself: no click at the seam.
void ExpectSeamless(const AudioClip& clip) {
    ASSERT_EQ(clip.channels(), 1);
    ASSERT_GT(clip.samples(), 1000);
    const float* s = clip.data();
    float largest = 0.0f, loudest = 0.0f;
    for (int i = 1; i < clip.samples(); ++i)
        largest = std::max(largest, std::fabs(s[i] - s[i - 1]));
    for (int i = 0; i < clip.samples(); ++i) loudest = std::max(loudest, std::fabs(s[i]));
    EXPECT_LE(std::fabs(s[0] - s[clip.samples() - 1]), largest);
    EXPECT_LE(loudest, 1.0f);
    EXPECT_GT(loudest, 0.5f);
}

TEST(CarSounds, TheSumOfSinesStepsAsTheSinesThemselvesRun) {
    // Eleven sines, so one group of lanes is part-filled, over more samples
    // than one run between fresh starts, from a low hum to near the limit.
    std::vector<content::Sine> sines;
    for (int k = 0; k < 11; ++k) sines.push_back({35.0 + 977.0 * k, 1.0 / (k + 1), 0.7 * k - 2.0});
    constexpr int kRate = 22050, kFrames = 2600;
    const std::vector<double> sum = content::SumOfSines(sines, kRate, kFrames);
    ASSERT_EQ(sum.size(), static_cast<std::size_t>(kFrames));
    double worst = 0.0;
    for (int i = 0; i < kFrames; ++i) {
        double direct = 0.0;
        for (const content::Sine& s : sines)
            direct += s.amplitude * std::sin(6.283185307179586 * s.hz * i / kRate + s.phase);
        worst = std::max(worst, std::fabs(sum[static_cast<std::size_t>(i)] - direct));
    }
    EXPECT_LT(worst, 1e-9);
    EXPECT_TRUE(content::SumOfSines({}, kRate, 4) == std::vector<double>(4, 0.0));
}

TEST(CarSounds, EngineIsALoopingFiringNoteWithItsHarmonics) {
    Resources::Clear();
    content::RegisterCarSounds();
    auto clip = Resources::Load<AudioClip>(content::kEngineSoundPath);
    ASSERT_NE(clip, nullptr);
    ExpectSeamless(*clip);
    const double f = content::kEngineFiringHz;
    // The note and its low harmonics carry it; the half orders give it its
    // rumble; far above, between the harmonics, there is little.
    for (double k : {1.0, 2.0, 3.0}) EXPECT_GT(Strength(*clip, f * k), 0.05) << k;
    EXPECT_GT(Strength(*clip, f * 0.5), 0.02);
    EXPECT_GT(Strength(*clip, f), 10.0 * Strength(*clip, 5000.0));
    EXPECT_GT(Strength(*clip, f * 2.0), 5.0 * Strength(*clip, f * 2.0 + 20.0));
    Resources::Clear();
}

TEST(CarSounds, TurboIsALoopingWhistle) {
    Resources::Clear();
    content::RegisterCarSounds();
    auto clip = Resources::Load<AudioClip>(content::kTurboSoundPath);
    ASSERT_NE(clip, nullptr);
    ExpectSeamless(*clip);
    const double whistle = Strength(*clip, content::kTurboWhineHz);
    for (double hz : {200.0, 1000.0, 3000.0, 12000.0})
        EXPECT_GT(whistle, 10.0 * Strength(*clip, hz)) << hz;
    Resources::Clear();
}

// What the drivetrain makes of the clips: at pitch, the engine note is what a
// four-cylinder fires at those revs (twice per turn), and the whistle stays
// in the range a turbo is heard in.
TEST(CarSounds, TheDrivetrainsPitchGivesAFourCylindersNote) {
    Resources::Clear();
    content::RegisterCarSounds();
    content::RegisterCarModels();
    World world;
    auto prefab = Resources::Load<Prefab>("Prefabs/Cars/Eclipse");
    ASSERT_NE(prefab, nullptr);
    GameObject* car = Instantiate(*prefab);
    auto* drivetrain = car->GetComponent<ZK_DragCarController>();
    ASSERT_NE(drivetrain, nullptr);
    ASSERT_NE(drivetrain->engine, nullptr);
    ASSERT_NE(drivetrain->turbo, nullptr);
    for (float rpm : {2000.0f, 3500.0f, 5000.0f, 6500.0f, 7300.0f}) {
        drivetrain->SetCurrnetRPM(rpm);
        drivetrain->FixedUpdate();
        const float revs = drivetrain->CurrnetRPM();
        const float heard = content::kEngineFiringHz * drivetrain->engine->pitch;
        EXPECT_NEAR(heard / (revs / 60.0f * 2.0f), 1.0f, 0.12f) << revs;
    }
    drivetrain->SetCurrnetRPM(7300.0f + 65.0f);
    drivetrain->FixedUpdate();
    const float whistle = content::kTurboWhineHz * drivetrain->turbo->pitch;
    EXPECT_GT(whistle, 2000.0f);
    EXPECT_LT(whistle, 5000.0f);
    Resources::Clear();
}

}  // namespace
