#pragma once
// Sums of many steady sines, as the generated sounds are built from: the
// engine's harmonics and hiss, the turbo's air, the nitro's hiss and roar.
// They are made while the first race scene loads, so the sum is worked out
// without a sine per component per sample: each component steps by the
// two-term recurrence sin(x + w) = 2 cos(w) sin(x) - sin(x - w), several
// components at a time along a run of samples so the steps do not wait on
// one another, and every component is set afresh from its exact phase at
// the start of each run, so rounding never builds up over a clip.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace content {

struct Sine {
    double hz;
    double amplitude;
    double phase;  // radians at t = 0
};

// sum of amplitude * sin(2 pi hz t + phase) at t = i / rate, i from 0 to
// frames - 1.
inline std::vector<double> SumOfSines(const std::vector<Sine>& sines, int rate, int frames) {
    constexpr double kTwoPi = 6.283185307179586;
    constexpr int kRun = 1024;
    constexpr std::size_t kLanes = 8;
    std::vector<double> out(static_cast<std::size_t>(std::max(frames, 0)), 0.0);
    for (std::size_t first = 0; first < sines.size(); first += kLanes) {
        const std::size_t lanes = std::min(kLanes, sines.size() - first);
        double twiceCos[kLanes] = {}, amplitude[kLanes] = {}, step[kLanes] = {};
        for (std::size_t k = 0; k < lanes; ++k) {
            const Sine& s = sines[first + k];
            step[k] = kTwoPi * s.hz / rate;
            twiceCos[k] = 2.0 * std::cos(step[k]);
            amplitude[k] = s.amplitude;
        }
        for (int start = 0; start < frames; start += kRun) {
            // Unused lanes stay at rest: nought now and a step before.
            double now[kLanes] = {}, before[kLanes] = {};
            const double t = static_cast<double>(start) / rate;
            for (std::size_t k = 0; k < lanes; ++k) {
                const Sine& s = sines[first + k];
                const double angle = kTwoPi * s.hz * t + s.phase;
                now[k] = std::sin(angle);
                before[k] = std::sin(angle - step[k]);
            }
            const int end = std::min(frames, start + kRun);
            for (int i = start; i < end; ++i) {
                double sum = 0.0;
                for (std::size_t k = 0; k < kLanes; ++k) {
                    sum += amplitude[k] * now[k];
                    const double next = twiceCos[k] * now[k] - before[k];
                    before[k] = now[k];
                    now[k] = next;
                }
                out[static_cast<std::size_t>(i)] += sum;
            }
        }
    }
    return out;
}

}  // namespace content
