#include "content/sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "content/sine_sum.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "engine/core/resources.h"

namespace content {
namespace {

constexpr double kTwoPi = 6.283185307179586;
// One second: every component below is a whole number of hertz, so the
// clip ends exactly where it began.
constexpr int kLoopSeconds = 1;

// A fixed sequence, so every run generates the same clips.
class Noise {
  public:
    double Next() {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(state_ >> 11) / static_cast<double>(1ULL << 53);
    }

  private:
    std::uint64_t state_ = 0x5eed5eedULL;
};

void Normalise(std::vector<float>& samples, float peak) {
    float largest = 0.0f;
    for (float s : samples) largest = std::max(largest, std::fabs(s));
    if (largest <= 0.0f) return;
    for (float& s : samples) s *= peak / largest;
}

}  // namespace

std::shared_ptr<engine::AudioClip> GenerateEngineClip() {
    const int frames = kEngineSampleRate * kLoopSeconds;
    const int cycles = static_cast<int>(kEngineFiringHz) * kLoopSeconds;
    Noise noise;
    std::vector<Sine> partials;
    // The firing note and its harmonics, falling off with order, with a
    // lift around the intake and exhaust resonances (300 to 900 Hz).
    for (int k = 1; k <= 14; ++k) {
        const double hz = kEngineFiringHz * k;
        const double resonance = hz > 300.0 && hz < 900.0 ? 1.6 : 1.0;
        partials.push_back({hz, resonance / std::pow(k, 0.9), kTwoPi * noise.Next()});
    }
    // Half orders: cylinders that do not fire quite alike give the rumble.
    for (int k = 0; k < 8; ++k) {
        partials.push_back({kEngineFiringHz * (k + 0.5), 0.22 / (k + 1.0), kTwoPi * noise.Next()});
    }
    // Combustion hiss, loud at each firing and quiet between.
    std::vector<Sine> hiss;
    for (int hz = 400; hz <= 3000; hz += 43) {
        hiss.push_back({static_cast<double>(hz), 0.05, kTwoPi * noise.Next()});
    }
    // Each firing a little stronger or weaker than the last, wrapping round.
    std::vector<double> strength(static_cast<std::size_t>(cycles));
    for (double& s : strength) s = 0.8 + 0.4 * noise.Next();

    const std::vector<double> tones = SumOfSines(partials, kEngineSampleRate, frames);
    const std::vector<double> hisses = SumOfSines(hiss, kEngineSampleRate, frames);
    std::vector<float> samples(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / kEngineSampleRate;
        const double cycle = t * kEngineFiringHz;
        const auto n = static_cast<std::size_t>(cycle) % strength.size();
        const double f = cycle - std::floor(cycle);
        const double blend = 0.5 - 0.5 * std::cos(engine::kPi * f);
        const double envelope =
            strength[n] * (1.0 - blend) + strength[(n + 1) % strength.size()] * blend;
        const double tone = tones[static_cast<std::size_t>(i)];
        const double h = hisses[static_cast<std::size_t>(i)];
        const double pulse = std::pow(0.5 + 0.5 * std::cos(kTwoPi * cycle), 2.0);
        samples[static_cast<std::size_t>(i)] = static_cast<float>(envelope * (tone + h * pulse));
    }
    Normalise(samples, kEnginePeak);
    return engine::AudioClip::Create("Engine", 1, kEngineSampleRate, std::move(samples));
}

std::shared_ptr<engine::AudioClip> GenerateTurboClip() {
    const int frames = kTurboSampleRate * kLoopSeconds;
    Noise noise;
    // The whistle, wavering a little as the shaft speed hunts, an overtone,
    // and the rush of air round it.
    std::vector<Sine> air;
    for (int hz = 5000; hz <= 9000; hz += 97) {
        air.push_back({static_cast<double>(hz), 0.04, kTwoPi * noise.Next()});
    }
    const std::vector<double> airs = SumOfSines(air, kTurboSampleRate, frames);
    std::vector<float> samples(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / kTurboSampleRate;
        const double wobble = 0.8 * std::sin(kTwoPi * 5.0 * t);
        double s = std::sin(kTwoPi * kTurboWhineHz * t + wobble);
        s += 0.25 * std::sin(kTwoPi * kTurboWhineHz * 1.5 * t + 1.5 * wobble);
        s += airs[static_cast<std::size_t>(i)];
        samples[static_cast<std::size_t>(i)] = static_cast<float>(s);
    }
    Normalise(samples, 0.8f);
    return engine::AudioClip::Create("Turbo", 1, kTurboSampleRate, std::move(samples));
}

std::shared_ptr<engine::AudioClip> GenerateEngineLoadClip() {
    const int frames = kEngineSampleRate * kLoopSeconds;
    Noise noise;
    // Under load the exhaust pulses are sharp, so the harmonics fall off
    // slowly; odd ones a little stronger, the bark of a tuned four.
    std::vector<Sine> partials;
    for (int k = 1; k <= 18; ++k) {
        const double hz = kEngineFiringHz * k;
        const double odd = k % 2 == 1 ? 1.25 : 1.0;
        partials.push_back({hz, odd / std::pow(k, 0.7), kTwoPi * noise.Next()});
    }
    // The rasp of the intake: broad, whole-hertz, so it loops like the rest.
    std::vector<Sine> rasp;
    for (int hz = 600; hz <= 4200; hz += 37) {
        rasp.push_back({static_cast<double>(hz), 0.045, kTwoPi * noise.Next()});
    }
    const std::vector<double> tones = SumOfSines(partials, kEngineSampleRate, frames);
    const std::vector<double> rasps = SumOfSines(rasp, kEngineSampleRate, frames);
    double largest = 0.0;
    for (double v : tones) largest = std::max(largest, std::fabs(v));
    std::vector<float> samples(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / kEngineSampleRate;
        const double cycle = t * kEngineFiringHz;
        const double pulse = std::pow(0.5 + 0.5 * std::cos(kTwoPi * cycle), 3.0);
        const double tone = tones[static_cast<std::size_t>(i)] / largest;
        const double mixed = tone + rasps[static_cast<std::size_t>(i)] * (0.3 + pulse);
        // Driven into saturation, as a loaded exhaust note is.
        samples[static_cast<std::size_t>(i)] = static_cast<float>(std::tanh(2.0 * mixed));
    }
    Normalise(samples, kEnginePeak);
    return engine::AudioClip::Create("EngineLoad", 1, kEngineSampleRate, std::move(samples));
}

std::shared_ptr<engine::AudioClip> GenerateTurboSpoolClip() {
    const int frames = kTurboSampleRate * kLoopSeconds;
    Noise noise;
    std::vector<Sine> air;
    for (int hz = 1500; hz <= 6000; hz += 53) {
        const double octaves = std::log2(hz / 3000.0);
        air.push_back({static_cast<double>(hz), 0.05 * std::exp(-octaves * octaves * 2.0),
                       kTwoPi * noise.Next()});
    }
    const std::vector<double> airs = SumOfSines(air, kTurboSampleRate, frames);
    std::vector<float> samples(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / kTurboSampleRate;
        // The compressor's whistle, wavering three times a second.
        const double wobble = 0.6 * std::sin(kTwoPi * 3.0 * t);
        double s = std::sin(kTwoPi * kSpoolWhistleHz * t + wobble);
        s += 0.2 * std::sin(kTwoPi * 2.0 * kSpoolWhistleHz * t + 2.0 * wobble);
        s += airs[static_cast<std::size_t>(i)];
        samples[static_cast<std::size_t>(i)] = static_cast<float>(s);
    }
    Normalise(samples, 0.7f);
    return engine::AudioClip::Create("TurboSpool", 1, kTurboSampleRate, std::move(samples));
}

void RegisterCarSounds() {
    engine::Resources::Register(kEngineSoundPath, [] { return GenerateEngineClip(); });
    engine::Resources::Register(kTurboSoundPath, [] { return GenerateTurboClip(); });
    engine::Resources::Register(kEngineLoadSoundPath, [] { return GenerateEngineLoadClip(); });
    engine::Resources::Register(kTurboSpoolSoundPath, [] { return GenerateTurboSpoolClip(); });
}

}  // namespace content
