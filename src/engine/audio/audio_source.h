#pragma once
// A sound in the scene. The fields and calls below belong to the game
// thread; the audio engine takes their state at the end of every frame (and
// whenever it renders on the game thread), so the sound device's thread never
// reads a component. Without an AudioEngine on the world nothing is heard and
// no playback time passes.
//
// What a source sounds like: clip × volume × its mixer group's gain × the
// listener volume, resampled by pitch, and, by spatialBlend, attenuated with
// distance to the active AudioListener and panned to its side.

#include <array>
#include <memory>

#include "engine/core/component.h"

namespace engine {

class AudioClip;
class AudioEngine;
class AudioMixerGroup;

enum class AudioRolloffMode {
    Logarithmic,  // minDistance / distance beyond minDistance, held from maxDistance on
    Linear,       // full to minDistance, falling in a straight line to silence at maxDistance
};

class AudioSource final : public Component {
  public:
    static constexpr int kMaxOneShots = 8;

    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    // Playback speed and so pitch: 2 plays an octave up in half the time.
    // Negative plays backwards. Limited to -3..3.
    float pitch = 1.0f;
    // 0 = heard the same everywhere (2D), 1 = fully placed in the scene (3D).
    float spatialBlend = 0.0f;
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
    float minDistance = 1.0f;    // metres
    float maxDistance = 500.0f;  // metres
    // Silent but playing on: the clip keeps its place.
    bool mute = false;
    // Null plays straight to the listener, past every mixer.
    AudioMixerGroup* outputAudioMixerGroup = nullptr;
    // Start playing whenever the source becomes enabled.
    bool playOnAwake = false;

    float volume() const { return volume_; }
    void SetVolume(float volume);  // limited to 0..1

    // From the start (or from the place SetTime chose); resumes when paused.
    // A source that is not active and enabled cannot play: the call does
    // nothing, as disabling stops it.
    void Play();
    void Stop();  // also ends one-shots
    void Pause();
    void UnPause();
    // Plays `shot` once on top of whatever this source is playing, at
    // volume × volumeScale (0..1). Up to kMaxOneShots overlap; another one
    // replaces the oldest.
    void PlayOneShot(std::shared_ptr<AudioClip> shot, float volumeScale = 1.0f);

    // Playing its clip (it has one and is not paused) or any one-shot.
    bool isPlaying() const;
    // Seconds into the clip.
    float time() const;
    void SetTime(float seconds);

    void OnEnable() override;
    void OnDisable() override;
    const char* TypeName() const override { return "AudioSource"; }

  private:
    friend class AudioEngine;

    struct PendingShot {
        std::shared_ptr<AudioClip> clip;
        float volumeScale = 1.0f;
    };

    float volume_ = 1.0f;
    bool playing_ = false;
    bool paused_ = false;
    bool restart_ = false;    // Play() since the last hand-over
    bool seek_ = false;       // SetTime() since the last hand-over
    bool stopShots_ = false;  // Stop() since the last hand-over
    double position_ = 0.0;   // frames into the clip
    std::array<PendingShot, kMaxOneShots> pendingShots_{};
    int pendingShotCount_ = 0;
    int activeShots_ = 0;  // as the engine last reported

    AudioEngine* engine_ = nullptr;  // set while registered
    std::size_t voice_ = 0;
};

}  // namespace engine
