/*
 * Builds clips from ready samples or from a function of time. Both ways end in Create, which
 * refuses a shape that cannot be played, so a clip that exists has whole frames and a positive
 * rate.
 */
#include "engine/audio/audio_clip.h"

#include "engine/core/log.h"

namespace engine {

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int channels, int frequency,
                                             std::vector<float> interleaved) {
    if ((channels != 1 && channels != 2) || frequency <= 0 ||
        interleaved.size() % static_cast<std::size_t>(channels) != 0) {
        Log::Error("AUDIO: clip '" + name + "' has " + std::to_string(channels) + " channels, " +
                   std::to_string(frequency) + " Hz and " + std::to_string(interleaved.size()) +
                   " samples; it cannot be played");
        return nullptr;
    }
    // The constructor is private, which rules out std::make_shared.
    auto clip = std::shared_ptr<AudioClip>(new AudioClip());
    clip->name = std::move(name);
    clip->channels_ = channels;
    clip->frequency_ = frequency;
    // Six stereo samples make three frames.
    clip->frames_ = static_cast<int>(interleaved.size() / static_cast<std::size_t>(channels));
    clip->data_ = std::move(interleaved);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Generate(std::string name, float seconds, int frequency,
                                               const std::function<float(float)>& sample) {
    // Rounded to the nearest frame. A frequency of zero or less gives no frames here, and Create
    // then refuses it.
    const int frames = frequency > 0 && seconds > 0.0f
                           ? static_cast<int>(seconds * static_cast<float>(frequency) + 0.5f)
                           : 0;
    std::vector<float> data(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        data[static_cast<std::size_t>(i)] =
            sample(static_cast<float>(static_cast<double>(i) / frequency));
    }
    return Create(std::move(name), 1, frequency, std::move(data));
}

}  // namespace engine
