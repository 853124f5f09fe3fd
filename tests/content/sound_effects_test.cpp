// The short sounds: none clips or clicks, each sits below the engine, and
// each says what it means by its pitch (Go above the count, perfect above
// late), since a cue is heard as well as seen.

#include "content/sound_effects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/sounds.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"
#include "support/clip_tone.h"

using namespace engine;

namespace {

float Peak(const AudioClip& clip) {
    float peak = 0.0f;
    for (int i = 0; i < clip.samples(); ++i) peak = std::max(peak, std::fabs(clip.data()[i]));
    return peak;
}

// The frequency that carries most of the clip, searched on a grid.
double Dominant(const AudioClip& clip, double from, double to, double step) {
    double best = from, bestPower = -1.0;
    for (double hz = from; hz <= to; hz += step) {
        const double power = support::TonePower(clip, hz);
        if (power > bestPower) {
            bestPower = power;
            best = hz;
        }
    }
    return best;
}

// Mean rate of sign changes per second: a rough brightness.
double Crossings(const AudioClip& clip) {
    int n = 0;
    for (int i = 1; i < clip.samples(); ++i) n += (clip.data()[i] < 0) != (clip.data()[i - 1] < 0);
    return n / 2.0 / clip.length();
}

TEST(SoundEffects, OneShotsStartAndEndInSilenceBelowTheEngine) {
    Resources::Clear();
    content::RegisterSoundEffects();
    content::RegisterCarSounds();
    const float engineLevel = Peak(*Resources::Load<AudioClip>(content::kEngineSoundPath));
    for (const char* path :
         {content::kClickSoundPath, content::kPurchaseSoundPath, content::kKeyClickSoundPath,
          content::kCountdownBeepPath, content::kCountdownGoPath, content::kPerfectShiftSoundPath,
          content::kLateShiftSoundPath}) {
        auto clip = Resources::Load<AudioClip>(path);
        ASSERT_NE(clip, nullptr) << path;
        ASSERT_GT(clip->samples(), 100) << path;
        const float* s = clip->data();
        EXPECT_LT(std::fabs(s[0]), 0.02f) << path;
        EXPECT_LT(std::fabs(s[clip->samples() - 1]), 0.02f) << path;
        EXPECT_LE(Peak(*clip), content::kEffectPeak) << path;
        EXPECT_GT(Peak(*clip), 0.2f) << path;
        EXPECT_LT(Peak(*clip), engineLevel) << path;
        EXPECT_LT(clip->length(), 1.0f) << path;
    }
    Resources::Clear();
}

TEST(SoundEffects, CuesAreToldApartByPitch) {
    auto beep = content::GenerateCountdownClip(false);
    auto go = content::GenerateCountdownClip(true);
    EXPECT_NEAR(Dominant(*beep, 200, 3000, 20), content::kCountdownBeepHz, 20);
    EXPECT_NEAR(Dominant(*go, 200, 3000, 20), content::kCountdownGoHz, 20);
    EXPECT_GT(Crossings(*content::GenerateShiftBlipClip(true)),
              4.0 * Crossings(*content::GenerateShiftBlipClip(false)));
}

TEST(SoundEffects, NitroLoopsWithoutASeamAndStaysAudibleWhenPitchedUp) {
    auto nitro = content::GenerateNitroClip();
    ASSERT_EQ(nitro->channels(), 1);
    const float* s = nitro->data();
    const int n = nitro->samples();
    float largestStep = 0.0f;
    for (int i = 1; i < n; ++i) largestStep = std::max(largestStep, std::fabs(s[i] - s[i - 1]));
    EXPECT_LE(std::fabs(s[0] - s[n - 1]), largestStep);
    EXPECT_LE(Peak(*nitro), content::kNitroPeak + 1e-4f);
    // The hiss at the top pitch (2.5) must stay under hearing's top end.
    const double hiss = Dominant(*nitro, 500, 8000, 100);
    EXPECT_GT(hiss, 1500);
    EXPECT_LT(hiss * 2.5, 16000);
}

}  // namespace
