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
    constexpr std::size_t kLanes = 8;  // four pairs, below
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
            // Two components to a register: the compiler keeps the eight
            // lanes in registers and steps them in pairs only when told so.
            using Pair = double __attribute__((vector_size(16)));
            auto pair = [](const double* v, int k) { return Pair{v[2 * k], v[2 * k + 1]}; };
            Pair n0 = pair(now, 0), n1 = pair(now, 1), n2 = pair(now, 2), n3 = pair(now, 3);
            Pair b0 = pair(before, 0), b1 = pair(before, 1), b2 = pair(before, 2),
                 b3 = pair(before, 3);
            const Pair c0 = pair(twiceCos, 0), c1 = pair(twiceCos, 1), c2 = pair(twiceCos, 2),
                       c3 = pair(twiceCos, 3);
            const Pair a0 = pair(amplitude, 0), a1 = pair(amplitude, 1), a2 = pair(amplitude, 2),
                       a3 = pair(amplitude, 3);
            auto advance = [](Pair& current, Pair& previous, Pair twice) {
                const Pair next = twice * current - previous;
                previous = current;
                current = next;
            };
            for (int i = start; i < end; ++i) {
                const Pair sum = (a0 * n0 + a1 * n1) + (a2 * n2 + a3 * n3);
                advance(n0, b0, c0);
                advance(n1, b1, c1);
                advance(n2, b2, c2);
                advance(n3, b3, c3);
                out[static_cast<std::size_t>(i)] += sum[0] + sum[1];
            }
        }
    }
    return out;
}

}  // namespace content
