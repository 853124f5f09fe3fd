#pragma once
// How strongly a clip carries one frequency (the Goertzel filter over all of
// its samples), for the tests that hear a sound by its pitch.

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"

namespace support {

// The filter's power at `hz`: comparable between frequencies of one clip.
inline double TonePower(const engine::AudioClip& clip, double hz) {
    const double w = 2.0 * 3.141592653589793 * hz / clip.frequency();
    const double k = 2.0 * std::cos(w);
    double s1 = 0.0, s2 = 0.0;
    for (int i = 0; i < clip.samples(); ++i) {
        const double s0 = clip.data()[i] + k * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return s1 * s1 + s2 * s2 - k * s1 * s2;
}

// The same as the amplitude of a sine of that frequency.
inline double ToneStrength(const engine::AudioClip& clip, double hz) {
    return 2.0 * std::sqrt(std::max(TonePower(clip, hz), 0.0)) / clip.samples();
}

}  // namespace support
