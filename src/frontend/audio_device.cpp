#include "frontend/audio_device.h"

#include <SDL2/SDL.h>

#include <cstring>
#include <string>

#include "engine/core/log.h"

namespace frontend {

bool AudioDevice::Open(Render render, int sampleRate) {
    Close();
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Log::Warning(std::string("AUDIO: no sound system (") + SDL_GetError() +
                             "); the game runs silent");
        return false;
    }
    render_ = std::move(render);
    SDL_AudioSpec want{};
    want.freq = sampleRate > 0 ? sampleRate : kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = kChannels;
    want.samples = kBufferFrames;
    want.callback = &AudioDevice::Callback;
    want.userdata = this;
    // Without "allowed changes" SDL converts whatever the card wants, so the
    // mixer always renders 48 kHz stereo float.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &spec_, 0);
    if (device_ == 0) {
        engine::Log::Warning(std::string("AUDIO: no sound device (") + SDL_GetError() +
                             "); the game runs silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        render_ = nullptr;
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
    if (device->render_) device->render_(out, frames);
}

}  // namespace frontend
