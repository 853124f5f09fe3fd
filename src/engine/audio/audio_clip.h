#pragma once
// Sound samples: mono or stereo float frames at a sample rate. A clip is an
// asset, so a sound can be registered as a resource ("Audio/Engine") and
// shared by every source that plays it. Its samples never change once made,
// which is what lets the mixer read them from the audio thread.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/resources.h"

namespace engine {

class AudioClip final : public Asset {
  public:
    // From samples read elsewhere, interleaved when stereo. Null, and a log
    // line, for a shape the mixer cannot play (channels other than 1 or 2, no
    // sample rate, a partial last frame).
    static std::shared_ptr<AudioClip> Create(std::string name, int channels, int frequency,
                                             std::vector<float> interleaved);
    // A mono clip of `seconds`, sample i being sample(i / frequency).
    static std::shared_ptr<AudioClip> Generate(std::string name, float seconds, int frequency,
                                               const std::function<float(float seconds)>& sample);

    int channels() const { return channels_; }
    int frequency() const { return frequency_; }  // frames per second
    int samples() const { return frames_; }       // frames, whatever the channel count
    float length() const { return static_cast<float>(frames_) / static_cast<float>(frequency_); }
    const float* data() const { return data_.data(); }

  private:
    AudioClip() = default;
    int channels_ = 1;
    int frequency_ = 48000;
    int frames_ = 0;
    std::vector<float> data_;
};

}  // namespace engine
