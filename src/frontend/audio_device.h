#pragma once
// The sound card: an SDL audio device at 48 kHz, stereo float, that pulls
// frames from a render function on SDL's audio thread, and bends anything
// louder than 0.9 softly towards full scale on its way to the card. Without a
// device the game runs silent; that is logged once and is never an error.

#include <SDL2/SDL_audio.h>

#include <functional>

namespace frontend {

class AudioDevice {
  public:
    static constexpr int kSampleRate = 48000;
    static constexpr int kChannels = 2;
    // 1024 frames are 21 ms at 48 kHz; with SDL's own double buffering the
    // sound leaves the speakers well inside 50 ms.
    static constexpr int kBufferFrames = 1024;

    // Fills `frames` interleaved stereo frames; called on the audio thread.
    using Render = std::function<void(float* interleaved, int frames)>;

    AudioDevice() = default;
    ~AudioDevice() { Close(); }
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Opens the default device at `sampleRate` and starts it; false (logged)
    // without one.
    bool Open(Render render, int sampleRate = kSampleRate);
    void Close();
    bool IsOpen() const { return device_ != 0; }
    // The device's buffer in seconds, as SDL granted it.
    double BufferSeconds() const;

  private:
    static void Callback(void* self, Uint8* stream, int bytes);

    Render render_;
    SDL_AudioDeviceID device_ = 0;
    SDL_AudioSpec spec_{};
};

}  // namespace frontend
