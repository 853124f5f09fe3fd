#pragma once
// The mixing graph of a world: sources → mixer groups → listener volume →
// stereo out.
//
// A World makes sound only while an AudioEngine is attached to it. The
// launcher and tests create one right after the World and keep it for as
// long as the World lives:
//
//     engine::World world;
//     engine::AudioEngine audio(world);   // declared after: destroyed first
//
// Sources and listeners find the engine of the current world when they are
// enabled; those enabled earlier are picked up when it is created.
//
// Threads. The game thread owns every component and the mixer. At the end of
// each frame (FrameEnd) the engine takes their state under its lock: clips,
// gains (volume, mute, group and master levels, listener volume, distance and
// pan, all folded into one gain per channel), pitch, play and stop requests,
// and hands back how far each clip has played. Render may then run on any
// thread, a sound device's callback included; it reads only that state, under
// the same lock, and allocates nothing. Called on the game thread (headless
// runs and tests), Render takes the latest state itself before and hands the
// progress back after, so what it renders is what the scene holds at that
// moment and isPlaying and time are current when it returns.
//
// Whatever calls Render from another thread stops before the engine goes.

#include <array>
#include <cstddef>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/engine_system.h"

namespace engine {

class AudioClip;
class AudioListener;
class AudioSource;
class World;

class AudioEngine final : public EngineSystem {
  public:
    static constexpr int kDefaultSampleRate = 48000;

    explicit AudioEngine(World& world, int sampleRate = kDefaultSampleRate);
    ~AudioEngine() override;
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    // The AudioEngine attached to `world`, or null when it has none.
    static AudioEngine* Of(const World& world);
    static AudioEngine* Current();

    int sampleRate() const { return sampleRate_; }

    // Whether a sound device plays what this engine renders. Headless runs
    // and tests have none and are not told otherwise (Unknown); the window
    // says Open or Missing once it has tried, so the game can tell a player
    // who would otherwise only hear nothing.
    enum class Device { Unknown, Open, Missing };
    Device device() const { return device_; }
    void SetDevice(Device device) { device_ = device; }

    // Replaces `frames` frames of interleaved stereo (2 floats per frame) in
    // `out` with what the listener hears next, and moves playback on.
    void Render(float* out, int frames);
    // Game thread: hand the scene's sound state to the mixing side.
    void Sync();

    void FrameEnd(double unscaledDeltaTime) override;

  private:
    friend class AudioSource;
    friend class AudioListener;

    struct Shot {
        std::shared_ptr<const AudioClip> clip;
        double position = 0.0;
        float scale = 1.0f;
        bool active = false;
    };
    struct Voice {
        AudioSource* owner = nullptr;  // identity only: the mixing side never reads it
        std::shared_ptr<const AudioClip> clip;
        double position = 0.0;  // frames into the clip
        float pitch = 1.0f;
        float gainLeft = 0.0f;
        float gainRight = 0.0f;
        bool loop = false;
        bool playing = false;
        bool finished = false;  // ran out since the last hand-over
        std::array<Shot, 8> shots{};
    };

    void AddSource(AudioSource* source);
    void RemoveSource(AudioSource* source);
    void AddListener(AudioListener* listener);
    void RemoveListener(AudioListener* listener);
    void Adopt(World& world);
    void SyncLocked();
    void MixVoice(Voice& voice, float* out, int frames);

    World& world_;
    const int sampleRate_;
    const std::thread::id gameThread_;
    std::mutex mutex_;
    std::vector<Voice> voices_;
    std::vector<AudioListener*> listeners_;
    bool paused_ = false;
    Device device_ = Device::Unknown;
};

}  // namespace engine
