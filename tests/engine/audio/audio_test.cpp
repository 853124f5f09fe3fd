/*
 * Checks what the audio engine mixes by rendering short blocks and comparing the samples with
 * values worked out by hand. The fixture holds a world, an engine, a listener and a mixer with SFX
 * below Master; tests add sources that play constant or ramp clips, so levels and positions can be
 * read straight from the output. Render called on the test's own thread hears changes at once,
 * while another thread hears the state handed over by the last World::Frame. Clip creation and
 * loading as a resource are tested at the end without the fixture.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_engine.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"

using namespace engine;

namespace {

constexpr int kRate = AudioEngine::kDefaultSampleRate;

std::shared_ptr<AudioClip> Constant(float value, float seconds, int rate = kRate) {
    return AudioClip::Generate("Constant", seconds, rate, [value](float) { return value; });
}

// Every sample its own index, so the output shows exactly where playback was.
std::shared_ptr<AudioClip> Ramp(int frames, int rate) {
    std::vector<float> data(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) data[static_cast<std::size_t>(i)] = static_cast<float>(i);
    // Sample values reach 99 for 100 frames, far above the usual range of 1, so tests with this
    // clip rely on the mix not being limited.
    return AudioClip::Create("Ramp", 1, rate, std::move(data));
}

class AudioTest : public ::testing::Test {
  protected:
    AudioTest() {
        GameObject* ears = GameObject::Create("Camera");
        listener = ears->AddComponent<AudioListener>();
        master = mixer.AddGroup("Master");
        sfx = mixer.AddGroup("SFX", master);
        mixer.ExposeParameter("Master_Volume", 0.0f, master);
        mixer.ExposeParameter("SFX_Volume", 0.0f, sfx);
    }
    // Listener volume and pause are static, so without this reset a test that changes them would
    // alter the tests after it.
    ~AudioTest() override {
        AudioListener::SetVolume(1.0f);
        AudioListener::SetPause(false);
    }

    AudioSource* Source(std::shared_ptr<AudioClip> clip, bool loop = true) {
        auto* s = GameObject::Create("Source")->AddComponent<AudioSource>();
        s->clip = std::move(clip);
        s->loop = loop;
        return s;
    }
    std::vector<float> Render(int frames) {
        // Two samples per frame, left then right. The filler value exposes any sample that Render
        // leaves unwritten, so silence has to be written as zeros.
        std::vector<float> out(static_cast<std::size_t>(frames) * 2, -99.0f);
        audio.Render(out.data(), frames);
        return out;
    }

    // Declared before the engine, which takes a reference to it: members are built in this order
    // and destroyed in reverse, so the world outlives the engine.
    World world;
    AudioEngine audio{world};
    AudioMixer mixer;
    AudioMixerGroup* master = nullptr;
    AudioMixerGroup* sfx = nullptr;
    AudioListener* listener = nullptr;
};

void ExpectAll(const std::vector<float>& out, float value, float tolerance = 1e-6f) {
    for (std::size_t i = 0; i < out.size(); ++i) {
        ASSERT_NEAR(out[i], value, tolerance) << "sample " << i;
    }
}

TEST_F(AudioTest, GroupAndMasterLevelsInDecibelsMultiplyAndMinus80IsSilence) {
    AudioSource* s = Source(Constant(0.5f, 1.0f));
    s->outputAudioMixerGroup = sfx;
    s->Play();
    struct Case {
        float masterDb, sfxDb, heard;
    };
    // A level is the factor 10^(dB / 20), so -6.0206 dB halves. With both groups lowered, 0.5 *
    // 0.5 * 0.5 gives 0.125. At -80 dB the factor is exactly 0, which is why +20 dB on SFX cannot
    // bring the sound back.
    const Case cases[] = {
        {0.0f, 0.0f, 0.5f},           {-6.0206f, 0.0f, 0.25f}, {0.0f, -6.0206f, 0.25f},
        {-6.0206f, -6.0206f, 0.125f}, {6.0206f, 0.0f, 1.0f},   {-80.0f, 0.0f, 0.0f},
        {-80.0f, 20.0f, 0.0f},        {-200.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.masterDb << " dB / " << c.sfxDb << " dB");
        ASSERT_TRUE(mixer.SetFloat("Master_Volume", c.masterDb));
        ASSERT_TRUE(mixer.SetFloat("SFX_Volume", c.sfxDb));
        ExpectAll(Render(256), c.heard, 1e-5f);
    }
    float db = 1.0f;
    EXPECT_TRUE(mixer.GetFloat("Master_Volume", db));
    // The level reads back as it was set, although anything from -80 dB down sounds the same.
    EXPECT_EQ(db, -200.0f);
    EXPECT_EQ(master->VolumeDecibels(), -200.0f);
    EXPECT_FALSE(mixer.SetFloat("Music_Volume", 0.0f));
    EXPECT_FALSE(mixer.GetFloat("Music_Volume", db));
    // A failed GetFloat leaves the caller's variable alone.
    EXPECT_EQ(db, -200.0f);

    // A source routed past the mixer ignores it; groups are found by path.
    s->outputAudioMixerGroup = nullptr;
    ExpectAll(Render(64), 0.5f);
    ASSERT_EQ(mixer.FindMatchingGroups("SFX").size(), 1u);
    EXPECT_EQ(mixer.FindMatchingGroups("SFX")[0]->Path(), "Master/SFX");
    // The search text may match any part of the path, so "Master" also finds Master/SFX.
    EXPECT_EQ(mixer.FindMatchingGroups("Master").size(), 2u);
}

TEST_F(AudioTest, SourceAndListenerVolumesAreLimitedToZeroToOne) {
    AudioSource* s = Source(Constant(0.5f, 1.0f));
    s->Play();
    struct Case {
        float sourceVolume, listenerVolume, heard;
    };
    // Both factors are limited before they are multiplied: 1.7 and 4 count as 1, and negative
    // values count as 0 and do not invert the wave.
    const Case cases[] = {
        {1.7f, 1.0f, 0.5f}, {-0.3f, 1.0f, 0.0f}, {0.5f, 1.0f, 0.25f},
        {1.0f, 4.0f, 0.5f}, {1.0f, 0.5f, 0.25f}, {1.0f, -1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sourceVolume << " x " << c.listenerVolume);
        s->SetVolume(c.sourceVolume);
        AudioListener::SetVolume(c.listenerVolume);
        EXPECT_GE(s->volume(), 0.0f);
        EXPECT_LE(s->volume(), 1.0f);
        ExpectAll(Render(128), c.heard);
    }
    AudioListener::SetVolume(1.0f);
    s->SetVolume(1.0f);
    s->mute = true;
    ExpectAll(Render(64), 0.0f);
    // A muted source is silent but keeps playing.
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioTest, OneShotsOverlapEachOtherAndTheClip) {
    AudioSource* s = Source(Constant(0.5f, 1.0f));
    s->Play();
    auto click = Constant(0.125f, 0.01f);  // 480 frames
    s->PlayOneShot(click);
    // 240 frames are half of the click, so its second half is still to come when the next shot
    // starts.
    std::vector<float> out = Render(240);
    EXPECT_NEAR(out[0], 0.625f, 1e-6f);
    s->PlayOneShot(click, 0.5f);
    out = Render(240);  // first click's second half, second click's first half
    EXPECT_NEAR(out[0], 0.5f + 0.125f + 0.0625f, 1e-6f);
    EXPECT_NEAR(out[479], 0.5f + 0.125f + 0.0625f, 1e-6f);
    out = Render(240);
    EXPECT_NEAR(out[0], 0.5f + 0.0625f, 1e-6f);
    out = Render(240);
    EXPECT_NEAR(out[0], 0.5f, 1e-6f);

    // Without a clip of its own a source plays only as long as its shots.
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    s->PlayOneShot(click);
    s->PlayOneShot(click);
    EXPECT_TRUE(s->isPlaying());
    out = Render(100);
    EXPECT_NEAR(out[0], 0.25f, 1e-6f);
    EXPECT_TRUE(s->isPlaying());
    // Both shots have 380 of their 480 frames left, so this block runs past their end and the
    // source stops by itself.
    Render(480);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, PitchResamplesAndLoopsWrapAround) {
    struct Case {
        int clipRate;
        float pitch;
        double step;  // clip frames per output frame
    };
    const Case cases[] = {
        {kRate, 1.0f, 1.0},   {kRate, 2.0f, 2.0}, {kRate / 2, 1.0f, 0.5},
        {kRate, 0.25f, 0.25}, {kRate, 2.5f, 2.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.clipRate << " Hz at pitch " << c.pitch);
        const int frames = 100;
        AudioSource* s = Source(Ramp(frames, c.clipRate));
        s->pitch = c.pitch;
        s->Play();
        const std::vector<float> out = Render(300);
        for (int k = 0; k < 300; ++k) {
            // The expected position in the clip, wrapped at its end: at step 2.5, output frame 50
            // stands at 125, which is 25 in the second pass.
            double p = std::fmod(c.step * k, static_cast<double>(frames));
            // Between the last sample and the first the loop interpolates too.
            const int i0 = static_cast<int>(p);
            const double f = p - i0;
            // Frame 99 is followed by frame 0. At step 0.5, output frame 199 stands at 99.5,
            // half-way from 99 to 0, so 49.5 is expected.
            const double next = i0 + 1 < frames ? i0 + 1 : 0;
            const float expected = static_cast<float>(i0 + (next - i0) * f);
            ASSERT_NEAR(out[2 * k], expected, 1e-3f) << "frame " << k;
            ASSERT_EQ(out[2 * k], out[2 * k + 1]);
        }
        // Time is counted in seconds of the clip, hence the division by the clip's rate and not by
        // the output rate.
        EXPECT_NEAR(s->time(), std::fmod(c.step * 300, frames) / c.clipRate, 1e-6);
        // Removed at once, or this looping source would still be mixed into the next case.
        world.DestroyImmediate(s->gameObject());
    }
}

TEST_F(AudioTest, AClipThatDoesNotLoopEndsAndFallsSilent) {
    AudioSource* s = Source(Constant(0.5f, 0.01f), false);  // 480 frames
    s->Play();
    std::vector<float> out = Render(600);
    EXPECT_NEAR(out[2 * 479], 0.5f, 1e-6f);
    // The clip ends in the middle of the block, and the rest of the block has to be filled with
    // silence.
    EXPECT_EQ(out[2 * 480], 0.0f);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);
    ExpectAll(Render(64), 0.0f);

    s->Play();
    Render(100);
    s->Pause();
    ExpectAll(Render(100), 0.0f);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_NEAR(s->time(), 100.0f / kRate, 1e-6f);
    s->Play();  // resumes where it was
    out = Render(400);
    // 100 of 480 frames were played before the pause and none during it, so 380 remain: index 379
    // is the last one heard.
    EXPECT_NEAR(out[2 * 379], 0.5f, 1e-6f);
    EXPECT_EQ(out[2 * 380], 0.0f);

    // Disabling stops a source; a disabled one cannot start.
    s->loop = true;
    s->Play();
    s->SetEnabled(false);
    EXPECT_FALSE(s->isPlaying());
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    ExpectAll(Render(64), 0.0f);
}

TEST_F(AudioTest, PlacedSourcesFadeWithDistanceAndPanToTheirSide) {
    AudioSource* s = Source(Constant(1.0f, 1.0f));
    s->rolloffMode = AudioRolloffMode::Linear;
    s->minDistance = 1.0f;
    s->maxDistance = 25.0f;
    s->Play();
    struct Case {
        Vector3 at;
        float blend, left, right;
    };
    // Linear rolloff at 13 gives (25 - 13) / (25 - 1) = 0.5. The blend mixes that with the
    // unplaced level 1, so a blend of 0.5 gives 0.75. Straight to one side, the far channel gets
    // nothing and the near one keeps the full 0.5.
    const Case cases[] = {
        {{0, 0, 13}, 1.0f, 0.5f, 0.5f},    // half-way between min and max
        {{0, 0, 0.5f}, 1.0f, 1.0f, 1.0f},  // inside minDistance
        {{0, 0, 30}, 1.0f, 0.0f, 0.0f},    // beyond maxDistance
        {{0, 0, 30}, 0.5f, 0.5f, 0.5f},    // half 2D: never below half
        {{0, 0, 13}, 0.5f, 0.75f, 0.75f}, {{13, 0, 0}, 1.0f, 0.0f, 0.5f},  // straight to the right
        {{-13, 0, 0}, 1.0f, 0.5f, 0.0f},  {{13, 0, 0}, 0.0f, 1.0f, 1.0f},  // 2D ignores the place
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.z << " blend " << c.blend);
        s->transform()->SetPosition(c.at);
        s->spatialBlend = c.blend;
        const std::vector<float> out = Render(8);
        // The very first frame is checked, so a new place has to take effect without a fade from
        // the previous case.
        EXPECT_NEAR(out[0], c.left, 1e-5f);
        EXPECT_NEAR(out[1], c.right, 1e-5f);
    }
    // Nothing is heard without a listener, or while the listener is paused.
    s->spatialBlend = 0.0f;
    AudioListener::SetPause(true);
    ExpectAll(Render(64), 0.0f);
    AudioListener::SetPause(false);
    listener->SetEnabled(false);
    ExpectAll(Render(64), 0.0f);
}

TEST_F(AudioTest, AnotherThreadRendersWhatTheLastFrameHandedOver) {
    AudioSource* s = Source(Constant(0.5f, 1.0f));
    s->Play();
    world.Frame(1.0 / 60.0);
    // The thread is joined before the samples are returned, so these renders do not overlap with
    // the game's changes.
    auto renderElsewhere = [this](int frames) {
        std::vector<float> out(static_cast<std::size_t>(frames) * 2);
        std::thread device([&] { audio.Render(out.data(), frames); });
        device.join();
        return out;
    };
    ExpectAll(renderElsewhere(64), 0.5f);
    s->SetVolume(0.5f);
    ExpectAll(renderElsewhere(64), 0.5f);  // not handed over yet
    world.Frame(1.0 / 60.0);
    ExpectAll(renderElsewhere(64), 0.25f);

    // The game keeps changing things while a device thread pulls.
    std::atomic<bool> done{false};
    // The device thread notes its findings in this flag, and the test thread checks it after the
    // join.
    std::atomic<bool> finite{true};
    std::thread device([&] {
        std::vector<float> out(2 * 256);
        while (!done) {
            audio.Render(out.data(), 256);
            // At most the clip, eight shots and four short sources at 0.5 each.
            for (float v : out) finite = finite && std::isfinite(v) && std::fabs(v) <= 6.5f;
        }
    });
    auto click = Constant(0.5f, 0.005f);
    for (int frame = 0; frame < 200; ++frame) {
        s->SetVolume(static_cast<float>(frame % 10) / 10.0f);
        s->pitch = 0.5f + static_cast<float>(frame % 7) * 0.25f;
        s->PlayOneShot(click);
        // Runs at frames 0, 50, 100 and 150, which makes the four short sources that the limit
        // above allows for.
        if (frame % 50 == 0) Source(click, false)->Play();
        world.Frame(1.0 / 60.0);
    }
    done = true;
    // Joined before the result is read, and before the locals that the thread refers to go away.
    device.join();
    EXPECT_TRUE(finite);
}

TEST(AudioClipTest, ClipsMustHaveAPlayableShape) {
    LogCapture log;
    // Each call has one fault: six samples would divide evenly into three channels, so the channel
    // count itself is refused; then a rate of 0; then five samples, which leave half a stereo
    // frame.
    EXPECT_EQ(AudioClip::Create("bad", 3, kRate, std::vector<float>(6)), nullptr);
    EXPECT_EQ(AudioClip::Create("bad", 2, 0, std::vector<float>(6)), nullptr);
    EXPECT_EQ(AudioClip::Create("bad", 2, kRate, std::vector<float>(5)), nullptr);
    EXPECT_EQ(log.Count("AUDIO: clip 'bad'"), 3u);

    auto stereo = AudioClip::Create("Stereo", 2, 22050, {0.1f, 0.2f, 0.3f, 0.4f});
    ASSERT_NE(stereo, nullptr);
    // Frames are counted per channel: four values in two channels make 2, and the length follows
    // from that count.
    EXPECT_EQ(stereo->samples(), 2);
    EXPECT_FLOAT_EQ(stereo->length(), 2.0f / 22050.0f);

    auto tone = AudioClip::Generate("Tone", 0.5f, 8000, [](float t) { return t; });
    ASSERT_NE(tone, nullptr);
    EXPECT_EQ(tone->name, "Tone");
    EXPECT_EQ(tone->samples(), 4000);
    // Sample 2000 at 8000 per second lies at 0.25 seconds, and the generator returns its time.
    EXPECT_FLOAT_EQ(tone->data()[2000], 0.25f);

    // Registered as a resource, one clip serves every load.
    Resources::Register("Audio/Test", [] { return Constant(0.1f, 0.1f); });
    auto a = Resources::Load<AudioClip>("Audio/Test");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, Resources::Load<AudioClip>("Audio/Test"));
}

}  // namespace
