#include "frontend/audio_device.h"

#include <SDL2/SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/log.h"

namespace frontend {

namespace {

// ALSA's library prints its own lines to standard error while SDL probes for
// a card, a dozen of them on a machine without one. The game says what
// happened in one line of its own, so the probe runs with standard error
// sent to /dev/null.
class QuietStandardError {
  public:
    QuietStandardError() {
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        int null = ::open("/dev/null", O_WRONLY);
        if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
        if (null >= 0) ::close(null);
    }
    ~QuietStandardError() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

  private:
    int saved_ = -1;
};

// Sounds that add up past full scale would be clipped hard where SDL turns
// the floats into the card's samples; above the knee the output bends
// smoothly towards full scale instead. Below it, where a mix levelled as it
// should be stays, nothing changes.
constexpr float kLimiterKnee = 0.9f;

float Limit(float x) {
    const float size = std::fabs(x);
    if (size <= kLimiterKnee) return x;
    constexpr float room = 1.0f - kLimiterKnee;
    const float bent = kLimiterKnee + room * std::tanh((size - kLimiterKnee) / room);
    return x < 0.0f ? -bent : bent;
}

}  // namespace

bool AudioDevice::Open(Render render, int sampleRate) {
    Close();
    render_ = std::move(render);
    SDL_AudioSpec want{};
    want.freq = sampleRate > 0 ? sampleRate : kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = kChannels;
    want.samples = kBufferFrames;
    want.callback = &AudioDevice::Callback;
    want.userdata = this;
    std::string failure;
    {
        QuietStandardError quiet;
        if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            failure = std::string("no sound system (") + SDL_GetError() + ")";
        } else {
            // Without "allowed changes" SDL converts whatever the card wants,
            // so the mixer always renders its own rate in stereo float.
            device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &spec_, 0);
            if (device_ == 0) {
                failure = std::string("no sound device (") + SDL_GetError() + ")";
                SDL_QuitSubSystem(SDL_INIT_AUDIO);
            }
        }
    }
    if (device_ == 0) {
        render_ = nullptr;
        engine::Log::Warning("AUDIO: " + failure + "; the game runs silent");
        return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void AudioDevice::Close() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    render_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

double AudioDevice::BufferSeconds() const {
    return device_ ? static_cast<double>(spec_.samples) / spec_.freq : 0.0;
}

void AudioDevice::Callback(void* self, Uint8* stream, int bytes) {
    auto* device = static_cast<AudioDevice*>(self);
    int frames = bytes / static_cast<int>(sizeof(float) * kChannels);
    auto* out = reinterpret_cast<float*>(stream);
    // Silence first: a render function that writes only what it plays must
    // not leave last buffer's samples behind.
    std::memset(stream, 0, static_cast<std::size_t>(bytes));
    if (!device->render_) return;
    device->render_(out, frames);
    for (int i = 0; i < frames * kChannels; ++i) out[i] = Limit(out[i]);
}

}  // namespace frontend
