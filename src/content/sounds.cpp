#include "content/sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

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

struct Partial {
    double hz;
    double amplitude;
    double phase;
};

// A sum of sines at fixed frequencies, each stepped by a rotation instead of
// a sine per partial per sample: the clips are built on the first race's
// load, and a hundred partials over a second of samples took most of it.
// Every oscillator is set afresh from its exact phase at the start of each
// block, so rounding never builds up over the clip.
class PartialBank {
  public:
    PartialBank(const std::vector<Partial>& partials, int sampleRate)
        : partials_(partials), sampleRate_(sampleRate) {
        const std::size_t n = partials_.size();
        re_.resize(n);
        im_.resize(n);
        stepRe_.resize(n);
        stepIm_.resize(n);
        amplitude_.resize(n);
        for (std::size_t k = 0; k < n; ++k) {
            const double step = kTwoPi * partials_[k].hz / sampleRate_;
            stepRe_[k] = std::cos(step);
            stepIm_[k] = std::sin(step);
            amplitude_[k] = partials_[k].amplitude;
        }
    }

    // The sum at sample `i`; samples must be asked for in order from 0.
    double At(int i) {
        if (i % kBlock == 0) Reseed(i);
        const std::size_t n = partials_.size();
        double sum = 0.0;
        for (std::size_t k = 0; k < n; ++k) {
            const double re = re_[k];
            const double im = im_[k];
            sum += amplitude_[k] * im;
            re_[k] = re * stepRe_[k] - im * stepIm_[k];
            im_[k] = re * stepIm_[k] + im * stepRe_[k];
        }
        return sum;
    }

  private:
    static constexpr int kBlock = 256;

    void Reseed(int i) {
        const double t = static_cast<double>(i) / sampleRate_;
        for (std::size_t k = 0; k < partials_.size(); ++k) {
            const double angle = kTwoPi * partials_[k].hz * t + partials_[k].phase;
            re_[k] = std::cos(angle);
            im_[k] = std::sin(angle);
        }
    }

    std::vector<Partial> partials_;
    int sampleRate_;
    std::vector<double> re_, im_, stepRe_, stepIm_, amplitude_;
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
    std::vector<Partial> partials;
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
    std::vector<Partial> hiss;
    for (int hz = 400; hz <= 3000; hz += 43) {
        hiss.push_back({static_cast<double>(hz), 0.05, kTwoPi * noise.Next()});
    }
    // Each firing a little stronger or weaker than the last, wrapping round.
    std::vector<double> strength(static_cast<std::size_t>(cycles));
    for (double& s : strength) s = 0.8 + 0.4 * noise.Next();

    PartialBank toneBank(partials, kEngineSampleRate);
    PartialBank hissBank(hiss, kEngineSampleRate);
    std::vector<float> samples(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / kEngineSampleRate;
        const double cycle = t * kEngineFiringHz;
        const auto n = static_cast<std::size_t>(cycle) % strength.size();
        const double f = cycle - std::floor(cycle);
        const double blend = 0.5 - 0.5 * std::cos(engine::kPi * f);
        const double envelope =
            strength[n] * (1.0 - blend) + strength[(n + 1) % strength.size()] * blend;
        const double tone = toneBank.At(i);
        const double h = hissBank.At(i);
        const double pulse = std::pow(0.5 + 0.5 * std::cos(kTwoPi * cycle), 2.0);
        samples[static_cast<std::size_t>(i)] = static_cast<float>(envelope * (tone + h * pulse));
    }
    Normalise(samples, 0.9f);
    return engine::AudioClip::Create("Engine", 1, kEngineSampleRate, std::move(samples));
}

std::shared_ptr<engine::AudioClip> GenerateTurboClip() {
    const int frames = kTurboSampleRate * kLoopSeconds;
    Noise noise;
    // The whistle, wavering a little as the shaft speed hunts, an overtone,
    // and the rush of air round it.
    std::vector<Partial> air;
    for (int hz = 5000; hz <= 9000; hz += 97) {
        air.push_back({static_cast<double>(hz), 0.04, kTwoPi * noise.Next()});
    }
    PartialBank airBank(air, kTurboSampleRate);
    std::vector<float> samples(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / kTurboSampleRate;
        const double wobble = 0.8 * std::sin(kTwoPi * 5.0 * t);
        double s = std::sin(kTwoPi * kTurboWhineHz * t + wobble);
        s += 0.25 * std::sin(kTwoPi * kTurboWhineHz * 1.5 * t + 1.5 * wobble);
        s += airBank.At(i);
        samples[static_cast<std::size_t>(i)] = static_cast<float>(s);
    }
    Normalise(samples, 0.8f);
    return engine::AudioClip::Create("Turbo", 1, kTurboSampleRate, std::move(samples));
}

void RegisterCarSounds() {
    engine::Resources::Register(kEngineSoundPath, [] { return GenerateEngineClip(); });
    engine::Resources::Register(kTurboSoundPath, [] { return GenerateTurboClip(); });
}

}  // namespace content
