#include "content/sound_effects.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "content/sine_sum.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/resources.h"

namespace content {
namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr int kRate = kEffectSampleRate;

// A fixed sequence, so every run makes the same sounds.
class Noise {
  public:
    double Next() {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(state_ >> 11) / static_cast<double>(1ULL << 53);
    }
    double Signed() { return Next() * 2.0 - 1.0; }

  private:
    std::uint64_t state_ = 0x417e5eedULL;
};

std::vector<float> Silence(double seconds) {
    return std::vector<float>(static_cast<std::size_t>(seconds * kRate), 0.0f);
}

double Time(std::size_t i) { return static_cast<double>(i) / kRate; }

// Attack of `attack` seconds, then an exponential fall with time constant
// `decay`, and a short fade into the last sample so the clip ends at rest.
double Envelope(double t, double length, double attack, double decay) {
    const double rise = attack > 0.0 ? std::min(1.0, t / attack) : 1.0;
    const double fall = std::exp(-std::max(0.0, t - attack) / decay);
    const double tail = std::clamp((length - t) / 0.004, 0.0, 1.0);
    return rise * fall * tail;
}

void Normalise(std::vector<float>& samples, float peak) {
    float largest = 0.0f;
    for (float s : samples) largest = std::max(largest, std::fabs(s));
    if (largest <= 0.0f) return;
    for (float& s : samples) s *= peak / largest;
}

std::shared_ptr<engine::AudioClip> Clip(const char* name, std::vector<float> samples, float peak) {
    Normalise(samples, peak);
    return engine::AudioClip::Create(name, 1, kRate, std::move(samples));
}

// A note of a few partials with their own decay: bells and beeps alike.
struct Partial {
    double ratio;
    double amplitude;
    double decay;
};

void AddNote(std::vector<float>& out, double start, double hz, double length, double attack,
             const std::vector<Partial>& partials) {
    const auto first = static_cast<std::size_t>(start * kRate);
    const auto count = static_cast<std::size_t>(length * kRate);
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        const double t = Time(i);
        double s = 0.0;
        for (const Partial& p : partials) {
            s += p.amplitude * Envelope(t, length, attack, p.decay) *
                 std::sin(kTwoPi * hz * p.ratio * t);
        }
        out[first + i] += static_cast<float>(s);
    }
}

}  // namespace

std::shared_ptr<engine::AudioClip> GenerateNitroClip() {
    // One second of whole-hertz components, so the loop closes on itself.
    Noise noise;
    std::vector<Sine> bands;
    auto add = [&](double hz, double amplitude) {
        bands.push_back({hz, amplitude, kTwoPi * noise.Next()});
    };
    // The hiss: a broad band round 2.5 kHz, falling off to either side.
    for (int hz = 900; hz <= 6000; hz += 41) {
        const double octaves = std::log2(hz / 2500.0);
        add(hz, std::exp(-octaves * octaves * 1.2));
    }
    // The roar of the burn under it.
    for (int hz = 70; hz <= 320; hz += 11) add(hz, 0.55);
    const std::vector<double> sum = SumOfSines(bands, kNitroSampleRate, kNitroSampleRate);
    std::vector<float> samples(sum.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / kNitroSampleRate;
        // A slow flutter, four times a second, so it breathes like a flame.
        const double flutter = 0.85 + 0.15 * std::sin(kTwoPi * 4.0 * t);
        samples[i] = static_cast<float>(sum[i] * flutter);
    }
    Normalise(samples, kNitroPeak);
    return engine::AudioClip::Create("Nitro", 1, kNitroSampleRate, std::move(samples));
}

std::shared_ptr<engine::AudioClip> GenerateClickClip() {
    // A short tick: a high ping over a pinch of noise, gone in 40 ms.
    std::vector<float> out = Silence(0.04);
    AddNote(out, 0.0, 2200.0, 0.04, 0.0008, {{1.0, 1.0, 0.008}, {2.1, 0.3, 0.004}});
    Noise noise;
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] +=
            static_cast<float>(0.35 * noise.Signed() * Envelope(Time(i), 0.04, 0.0005, 0.003));
    }
    return Clip("Click", std::move(out), kEffectPeak * 0.8f);
}

std::shared_ptr<engine::AudioClip> GeneratePurchaseClip() {
    // A register's chime: two bright bell notes, a fifth apart, the second
    // ringing longer. Bell partials are not whole multiples.
    const std::vector<Partial> bell{{1.0, 1.0, 0.35}, {2.76, 0.45, 0.12}, {5.4, 0.2, 0.05}};
    std::vector<float> out = Silence(0.9);
    AddNote(out, 0.0, 1318.5, 0.5, 0.002, bell);
    AddNote(out, 0.09, 1975.5, 0.8, 0.002, bell);
    return Clip("Purchase", std::move(out), kEffectPeak);
}

std::shared_ptr<engine::AudioClip> GenerateKeyClickClip() {
    // A typewriter key: a dull knock with a dry snap on top.
    std::vector<float> out = Silence(0.03);
    AddNote(out, 0.0, 180.0, 0.03, 0.001, {{1.0, 0.8, 0.01}});
    Noise noise;
    double low = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Noise smoothed once, so the snap is a little dark.
        low += (noise.Signed() - low) * 0.45;
        out[i] += static_cast<float>(0.9 * low * Envelope(Time(i), 0.03, 0.0004, 0.004));
    }
    return Clip("KeyClick", std::move(out), kEffectPeak * 0.6f);
}

std::shared_ptr<engine::AudioClip> GenerateCountdownClip(bool go) {
    // A clear beep with a soft third harmonic; Go an octave up and longer.
    const double length = go ? 0.45 : 0.18;
    std::vector<float> out = Silence(length);
    const double decay = go ? 0.3 : 0.12;
    AddNote(out, 0.0, go ? kCountdownGoHz : kCountdownBeepHz, length, 0.005,
            {{1.0, 1.0, decay}, {3.0, 0.18, decay * 0.5}});
    return Clip(go ? "CountdownGo" : "CountdownBeep", std::move(out), kEffectPeak);
}

std::shared_ptr<engine::AudioClip> GenerateShiftBlipClip(bool perfect) {
    // Perfect: a bright chirp upwards. Late: a dull drop, no overtones.
    const double length = perfect ? 0.12 : 0.16;
    std::vector<float> out = Silence(length);
    const double from = perfect ? 1300.0 : 240.0, to = perfect ? 2600.0 : 150.0;
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        const double hz = from + (to - from) * (t / length);
        phase += kTwoPi * hz / kRate;
        double s = std::sin(phase);
        if (perfect) s += 0.35 * std::sin(2.0 * phase);
        out[i] = static_cast<float>(s * Envelope(t, length, 0.003, perfect ? 0.06 : 0.07));
    }
    return Clip(perfect ? "PerfectShift" : "LateShift", std::move(out),
                perfect ? kEffectPeak : kEffectPeak * 0.8f);
}

std::shared_ptr<engine::AudioClip> GenerateGearShiftClip() {
    // A knock low in the box and the dry clack of the lever, 90 ms in all.
    const double length = 0.09;
    std::vector<float> out = Silence(length);
    AddNote(out, 0.0, 95.0, length, 0.002, {{1.0, 1.0, 0.025}, {2.3, 0.5, 0.012}});
    AddNote(out, 0.004, 1450.0, 0.05, 0.0005, {{1.0, 0.35, 0.006}, {1.7, 0.25, 0.004}});
    Noise noise;
    double low = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        low += (noise.Signed() - low) * 0.3;
        out[i] += static_cast<float>(0.6 * low * Envelope(Time(i), length, 0.0005, 0.008));
    }
    return Clip("GearShift", std::move(out), kEffectPeak * 0.85f);
}

std::shared_ptr<engine::AudioClip> GenerateBlowOffClip() {
    // Air let out through a valve: a burst of noise that opens bright and
    // darkens as the pressure falls, with the valve chattering under it.
    const double length = 0.42;
    std::vector<float> out = Silence(length);
    Noise noise;
    double low = 0.0, band = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        const double fall = t / length;
        // The filter closes from about 6 kHz to 1.5 kHz.
        const double cut = 0.6 - 0.45 * fall;
        low += (noise.Signed() - low) * cut;
        band += (low - band) * 0.08;
        const double hiss = low - band;
        const double chatter = 0.75 + 0.25 * std::sin(kTwoPi * 38.0 * t);
        out[i] = static_cast<float>(hiss * chatter * Envelope(t, length, 0.006, 0.12));
    }
    return Clip("BlowOff", std::move(out), kEffectPeak * 0.7f);
}

std::shared_ptr<engine::AudioClip> GenerateResultClip(bool won) {
    // Won: a major arpeggio up to a ringing top. Lost: two notes falling a
    // minor third, darker and shorter.
    const std::vector<Partial> voice{{1.0, 1.0, 0.25}, {2.0, 0.35, 0.12}, {3.0, 0.12, 0.06}};
    std::vector<float> out = Silence(won ? 1.1 : 0.8);
    if (won) {
        AddNote(out, 0.00, 523.25, 0.3, 0.004, voice);
        AddNote(out, 0.11, 659.25, 0.3, 0.004, voice);
        AddNote(out, 0.22, 783.99, 0.3, 0.004, voice);
        AddNote(out, 0.33, 1046.5, 0.75, 0.004, {{1.0, 1.0, 0.4}, {2.0, 0.3, 0.2}});
    } else {
        const std::vector<Partial> dull{{1.0, 1.0, 0.3}, {2.0, 0.15, 0.1}};
        AddNote(out, 0.00, 392.0, 0.35, 0.006, dull);
        AddNote(out, 0.22, 329.63, 0.55, 0.006, dull);
    }
    return Clip(won ? "Won" : "Lost", std::move(out), kEffectPeak * 0.9f);
}

std::shared_ptr<engine::AudioClip> GenerateShiftReadyClip() {
    // Two quick ticks a fifth apart in pitch: heard over the engine, never
    // mistaken for the verdict's blips that follow the shift.
    const double length = 0.09;
    std::vector<float> out = Silence(length);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        const double hz = t < 0.04 ? 2093.0 : 3136.0;
        const double start = t < 0.04 ? 0.0 : 0.045;
        const double local = t - start;
        if (local < 0.0) continue;
        const double s = std::sin(kTwoPi * hz * local) + 0.2 * std::sin(kTwoPi * 2.0 * hz * local);
        out[i] = static_cast<float>(s * Envelope(local, length - start, 0.002, 0.012));
    }
    return Clip("ShiftReady", std::move(out), kEffectPeak * 0.55f);
}

void RegisterSoundEffects() {
    auto add = [](const char* path, auto make) {
        engine::Resources::Register(path,
                                    [make]() -> std::shared_ptr<engine::Asset> { return make(); });
    };
    add(kNitroSoundPath, [] { return GenerateNitroClip(); });
    add(kClickSoundPath, [] { return GenerateClickClip(); });
    add(kPurchaseSoundPath, [] { return GeneratePurchaseClip(); });
    add(kKeyClickSoundPath, [] { return GenerateKeyClickClip(); });
    add(kCountdownBeepPath, [] { return GenerateCountdownClip(false); });
    add(kCountdownGoPath, [] { return GenerateCountdownClip(true); });
    add(kPerfectShiftSoundPath, [] { return GenerateShiftBlipClip(true); });
    add(kLateShiftSoundPath, [] { return GenerateShiftBlipClip(false); });
    add(kGearShiftSoundPath, [] { return GenerateGearShiftClip(); });
    add(kBlowOffSoundPath, [] { return GenerateBlowOffClip(); });
    add(kWonSoundPath, [] { return GenerateResultClip(true); });
    add(kLostSoundPath, [] { return GenerateResultClip(false); });
    add(kShiftReadySoundPath, [] { return GenerateShiftReadyClip(); });
}

}  // namespace content
