// Mixing 10 ms of stereo at 48 kHz from 8 playing sources, as a race sounds:
// looping engine and turbo tones at changing pitch, placed half 3D, through
// the SFX group, with a few one-shots on top. Budget: 50 µs per 10 ms, and
// "allocs_per_render" must stay 0.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <thread>
#include <vector>

#include "alloc_counter.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_engine.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"

namespace {

using namespace engine;

constexpr int kFrames = AudioEngine::kDefaultSampleRate / 100;  // 10 ms

struct RaceSound {
    std::unique_ptr<World> world;
    std::unique_ptr<AudioEngine> audio;
    AudioMixer mixer;
    std::vector<AudioSource*> sources;

    // Builds the scene on the calling thread, which becomes the game thread.
    void Build() {
        world = std::make_unique<World>();
        audio = std::make_unique<AudioEngine>(*world);
        AudioMixerGroup* master = mixer.AddGroup("Master");
        AudioMixerGroup* sfx = mixer.AddGroup("SFX", master);
        mixer.ExposeParameter("Master_Volume", 0.0f, master);
        GameObject::Create("Camera")->AddComponent<AudioListener>();
        auto hum = AudioClip::Generate("Hum", 1.0f, 44100,
                                       [](float t) { return 0.3f * std::sin(2 * kPi * 110 * t); });
        std::vector<float> wide(2 * 22050);
        for (std::size_t i = 0; i < wide.size(); ++i) {
            wide[i] = 0.2f * std::sin(static_cast<float>(i) * 0.01f);
        }
        auto whine = AudioClip::Create("Whine", 2, 22050, std::move(wide));
        auto click = AudioClip::Generate("Click", 0.05f, 48000, [](float) { return 0.1f; });
        for (int i = 0; i < 8; ++i) {
            GameObject* car = GameObject::Create("Car");
            car->transform()->SetPosition(Vector3(i % 2 ? 4.8f : 0.0f, 0.0f, 3.0f * i));
            auto* s = car->AddComponent<AudioSource>();
            s->clip = i % 2 ? whine : hum;
            s->loop = true;
            s->outputAudioMixerGroup = sfx;
            s->spatialBlend = 0.5f;
            s->rolloffMode = AudioRolloffMode::Linear;
            s->maxDistance = 25.0f;
            s->pitch = 0.7f + 0.23f * static_cast<float>(i);
            s->SetVolume(0.6f);
            s->Play();
            if (i < 2) s->PlayOneShot(click);
            sources.push_back(s);
        }
        world->Frame(1.0 / 60.0);
    }
};

void Report(benchmark::State& state, long long allocs) {
    state.counters["allocs_per_render"] =
        static_cast<double>(allocs) / static_cast<double>(state.iterations());
}

// Renders 10 ms blocks of the scene after one warm-up block.
void MeasureMixing(benchmark::State& state, RaceSound& scene) {
    std::vector<float> out(2 * kFrames);
    scene.audio->Render(out.data(), kFrames);
    const long long before = bench::Allocations();
    for (auto _ : state) {
        scene.audio->Render(out.data(), kFrames);
        benchmark::DoNotOptimize(out.data());
    }
    Report(state, bench::Allocations() - before);
}

// The sound device's path: another thread pulls what the last frame handed over.
void BM_Mix8SourcesOnTheDeviceThread(benchmark::State& state) {
    RaceSound scene;
    std::thread game([&] { scene.Build(); });
    game.join();
    MeasureMixing(state, scene);
}
BENCHMARK(BM_Mix8SourcesOnTheDeviceThread)->Unit(benchmark::kMicrosecond);

// Headless: the game thread renders and so also hands the state over each time.
void BM_Mix8SourcesOnTheGameThread(benchmark::State& state) {
    RaceSound scene;
    scene.Build();
    MeasureMixing(state, scene);
}
BENCHMARK(BM_Mix8SourcesOnTheGameThread)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
